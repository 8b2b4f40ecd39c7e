/*
 * Wraps another Display so that its callers work in layer pixels while the wrapped one works in
 * device pixels. Each window made here gets a Frame under the id the inner display gave it, so ids
 * pass both ways untranslated. Drawing lands in the Frame's own buffer through WindowSurface and
 * reaches the device in Present, which copies the given rectangle enlarged. Events come back
 * through ReadEvents or WaitEvents and then Down, which also updates the Frames when a window is
 * moved, resized or destroyed from outside.
 */
#include "platform/display/scaled_display.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "platform/display/display_scale.h"

namespace platform::display {
namespace {

// An inverted rectangle counts as empty, so sizes computed from it are zero and not negative.
int Width(const RECT& r) { return r.right > r.left ? r.right - r.left : 0; }
int Height(const RECT& r) { return r.bottom > r.top ? r.bottom - r.top : 0; }

// Division that rounds towards minus infinity, so that device pixels -1 and -2 at scale 2 are
// the layer's pixel -1, as 0 and 1 are its pixel 0.
int FloorDiv(int value, int scale) { return value >= 0 ? value / scale : -((-value + scale - 1) / scale); }

// Every call of Display passes through here: one added to Display with a default body has to be
// forwarded too, or the scaled display would quietly drop it.
class ScaledDisplay : public Display {
 public:
  ScaledDisplay(std::unique_ptr<Display> inner, int scale) : inner_(std::move(inner)), scale_(scale) {}

  bool IsHeadless() const override { return inner_->IsHeadless(); }
  SIZE ScreenSize() const override {
    const SIZE size = inner_->ScreenSize();
    // Rounded down so that the layer's screen fits the device: 1367 device pixels at scale 2 give
    // 683.
    return SIZE{size.cx / scale_, size.cy / scale_};
  }

  NativeId CreateWindow(const RECT& screenRect, const NativeWindowOptions& options) override {
    const NativeId id = inner_->CreateWindow(Up(screenRect), options);
    // An id of 0 means that no window was made, so no Frame is kept for it.
    if (id != 0) {
      Frame& frame = frames_[id];
      frame.rect = screenRect;
      frame.deviceOrigin = POINT{screenRect.left * scale_, screenRect.top * scale_};
      Allocate(frame);
    }
    return id;
  }

  void DestroyWindow(NativeId window) override {
    frames_.erase(window);
    inner_->DestroyWindow(window);
  }

  // The returned pointer lasts until the next Allocate for this window or its destruction, so
  // callers should fetch the surface again after handling events or changing the geometry.
  Surface WindowSurface(NativeId window) override {
    auto it = frames_.find(window);
    if (it == frames_.end()) return Surface{};
    Frame& frame = it->second;
    return Surface{frame.pixels.data(), Width(frame.rect), Height(frame.rect), Width(frame.rect)};
  }

  void SetGeometry(NativeId window, const RECT& screenRect) override {
    auto it = frames_.find(window);
    if (it == frames_.end()) return;
    Frame& frame = it->second;
    const bool resized = Width(frame.rect) != Width(screenRect) || Height(frame.rect) != Height(screenRect);
    // A window manager may have put the window on a device pixel between two of the layer's:
    // while the layer keeps the position it was told, the window stays exactly there.
    if (screenRect.left != frame.rect.left || screenRect.top != frame.rect.top) {
      // At scale 2, a window put on device pixel 101 is at 50 for the layer. SetGeometry with left
      // still 50 keeps 101; with left 51 it moves to 102.
      frame.deviceOrigin = POINT{screenRect.left * scale_, screenRect.top * scale_};
    }
    frame.rect = screenRect;
    // Allocate sizes the buffer from frame.rect, so it has to come after the assignment. The old
    // picture is gone and the layer must draw again.
    if (resized) Allocate(frame);
    // Built from deviceOrigin instead of Up(screenRect), which would pull the window back to a
    // multiple of the scale on a mere resize.
    inner_->SetGeometry(window, RECT{frame.deviceOrigin.x, frame.deviceOrigin.y,
                                     frame.deviceOrigin.x + Width(screenRect) * scale_,
                                     frame.deviceOrigin.y + Height(screenRect) * scale_});
  }

  void SetVisible(NativeId window, bool visible, bool activate) override {
    inner_->SetVisible(window, visible, activate);
  }
  void Raise(NativeId window) override { inner_->Raise(window); }
  void SetTitle(NativeId window, std::string_view utf8Title) override { inner_->SetTitle(window, utf8Title); }
  // The icon goes down at its own size; enlarging applies to window contents.
  void SetIcon(NativeId window, int width, int height, const uint32_t* argb) override {
    inner_->SetIcon(window, width, height, argb);
  }

  void SetShape(NativeId window, const std::vector<RECT>* rects) override {
    // Null and an empty list are different requests: the X11 backend drops the shape for null, but
    // leaves nothing of the window visible for an empty list.
    if (!rects) {
      inner_->SetShape(window, nullptr);
      return;
    }
    std::vector<RECT> device;
    device.reserve(rects->size());
    for (const RECT& r : *rects) device.push_back(Up(r));
    inner_->SetShape(window, &device);
  }

  void SetKeyboardFocus(NativeId window) override { inner_->SetKeyboardFocus(window); }
  void SetPopupGrab(NativeId window, bool grab) override { inner_->SetPopupGrab(window, grab); }

  void Present(NativeId window, const RECT& rect) override {
    auto it = frames_.find(window);
    if (it == frames_.end()) return;
    const Frame& frame = it->second;
    // Clipped to the frame, because the loops below index its buffer without further checks.
    const int left = std::max(0, static_cast<int>(rect.left)), top = std::max(0, static_cast<int>(rect.top));
    const int right = std::min(static_cast<int>(rect.right), Width(frame.rect));
    const int bottom = std::min(static_cast<int>(rect.bottom), Height(frame.rect));
    if (left >= right || top >= bottom) return;
    // Fetched on each call, since the inner display may replace its framebuffer when the window is
    // resized.
    const Surface device = inner_->WindowSurface(window);
    if (!device.pixels) return;
    const int stride = Width(frame.rect);
    // The device surface can be smaller than the enlarged frame: one device pixel at scale 2 is
    // still one layer pixel, which needs two. Layer pixels that do not fit whole are skipped,
    // which keeps the writes inside the surface.
    for (int y = top; y < bottom && (y + 1) * scale_ <= device.height; ++y) {
      const uint32_t* source = frame.pixels.data() + static_cast<size_t>(y) * stride;
      for (int copy = 0; copy < scale_; ++copy) {
        uint32_t* target = device.Row(y * scale_ + copy);
        for (int x = left; x < right && (x + 1) * scale_ <= device.width; ++x) {
          // At scale 3, layer pixel (2, 1) fills device columns 6 to 8 in rows 3 to 5.
          std::fill_n(target + x * scale_, scale_, source[x]);
        }
      }
    }
    inner_->Present(window, Up(RECT{left, top, right, bottom}));
  }

  bool BeginWindowManagerMove(NativeId window, POINT screenPoint, int button) override {
    return inner_->BeginWindowManagerMove(window, POINT{screenPoint.x * scale_, screenPoint.y * scale_}, button);
  }
  bool BeginWindowManagerResize(NativeId window, POINT screenPoint, int button, int edge) override {
    return inner_->BeginWindowManagerResize(window, POINT{screenPoint.x * scale_, screenPoint.y * scale_}, button,
                                            edge);
  }
  bool RequestState(NativeId window, NativeState state) override { return inner_->RequestState(window, state); }
  void Bell() override { inner_->Bell(); }
  bool OfferClipboard(std::string_view utf8Text) override { return inner_->OfferClipboard(utf8Text); }
  POINT PointerPosition() override {
    const POINT device = inner_->PointerPosition();
    return POINT{FloorDiv(device.x, scale_), FloorDiv(device.y, scale_)};
  }

  void ReadEvents(std::vector<Event>& events) override {
    // Events already in the vector are in layer coordinates; dividing them a second time would
    // misplace them.
    const size_t first = events.size();
    inner_->ReadEvents(events);
    Down(events, first);
  }
  bool WaitEvents(std::vector<Event>& events, int timeoutMs) override {
    const size_t first = events.size();
    const bool answered = inner_->WaitEvents(events, timeoutMs);
    Down(events, first);
    return answered;
  }

 private:
  // Invariant: FloorDiv of deviceOrigin by the scale gives the top left of rect. The remainder is
  // lost in rect, so deviceOrigin cannot be computed back from it.
  struct Frame {
    RECT rect{};              // where the layer has the window, in its pixels
    POINT deviceOrigin{};     // where the window is on the device
    std::vector<uint32_t> pixels;  // what the layer draws, Width(rect) pixels a row
  };

  // Keeps at least one pixel, so the buffer's data pointer stays usable for an empty window.
  // Everything is cleared to 0, and pointers handed out earlier become invalid.
  void Allocate(Frame& frame) {
    frame.pixels.assign(static_cast<size_t>(std::max(1, Width(frame.rect))) * std::max(1, Height(frame.rect)), 0);
  }

  // Right and bottom are exclusive edges, so multiplying them scales the size too: 3 to 5 at scale
  // 2 becomes 6 to 10.
  RECT Up(const RECT& r) const {
    return RECT{r.left * scale_, r.top * scale_, r.right * scale_, r.bottom * scale_};
  }

  // Turns the device coordinates of the events from `first` on into the layer's.
  void Down(std::vector<Event>& events, size_t first) {
    for (size_t i = first; i < events.size(); ++i) {
      Event& event = events[i];
      switch (event.kind) {
        case EventKind::MouseMove:
        case EventKind::ButtonDown:
        case EventKind::ButtonUp:
        case EventKind::Wheel:
          event.x = FloorDiv(event.x, scale_);
          event.y = FloorDiv(event.y, scale_);
          event.screenX = FloorDiv(event.screenX, scale_);
          event.screenY = FloorDiv(event.screenY, scale_);
          break;
        case EventKind::Moved:
          if (auto it = frames_.find(event.window); it != frames_.end()) {
            // Stored before the division below, which would lose the exact device position. A
            // later SetGeometry relies on it.
            it->second.deviceOrigin = POINT{event.x, event.y};
            event.x = FloorDiv(event.x, scale_);
            event.y = FloorDiv(event.y, scale_);
            it->second.rect = RECT{event.x, event.y, event.x + Width(it->second.rect),
                                   event.y + Height(it->second.rect)};
          } else {
            // Even without a Frame the event leaves in layer coordinates, so callers do not have
            // to tell the two cases apart.
            event.x = FloorDiv(event.x, scale_);
            event.y = FloorDiv(event.y, scale_);
          }
          break;
        case EventKind::Resized:
          // The window manager's new size, in whole pixels of the layer; the framebuffer follows.
          event.width = std::max(1, event.width / scale_);
          // Rounded down but kept at 1 or more: 101 by 61 at scale 2 becomes 50 by 30, and a
          // height of 1 stays 1 instead of becoming 0.
          event.height = std::max(1, event.height / scale_);
          if (auto it = frames_.find(event.window); it != frames_.end()) {
            it->second.deviceOrigin = POINT{event.x, event.y};
            event.x = FloorDiv(event.x, scale_);
            event.y = FloorDiv(event.y, scale_);
            it->second.rect = RECT{event.x, event.y, event.x + event.width, event.y + event.height};
            // Runs even when the rounded size is unchanged, as from 100 to 101 at scale 2, so a
            // Resized event means that the window has to be drawn again.
            Allocate(it->second);
          } else {
            event.x = FloorDiv(event.x, scale_);
            event.y = FloorDiv(event.y, scale_);
          }
          break;
        case EventKind::Destroyed:
          // The window is already gone below; later surface, geometry and present calls with this
          // id find no Frame and do nothing.
          frames_.erase(event.window);
          break;
        default:
          break;
      }
    }
  }

  std::unique_ptr<Display> inner_;
  int scale_;
  // Holds the windows created through this object and not yet destroyed, by the inner display's
  // id.
  std::map<NativeId, Frame> frames_;
};

}  // namespace

// Takes ownership of `inner`. A null display comes back as null, and scale 1 avoids the second
// framebuffer and the copy in Present.
std::unique_ptr<Display> ScaleDisplay(std::unique_ptr<Display> inner, int scale) {
  assert(scale >= 1 && scale <= kMaxScale);
  if (!inner || scale == 1) return inner;
  return std::make_unique<ScaledDisplay>(std::move(inner), scale);
}

}  // namespace platform::display
