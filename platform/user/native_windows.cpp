// Keeps each top-level window's native window on the display in step with it.
#include <algorithm>

#include "platform/gdi/icon_store.h"
#include "platform/user/window_operations.h"

namespace platform::user {

namespace {

// Pushes a window record's place, visibility, shape, title and icon to its native window, and
// shows finished drawing on the display. CreateNativeWindow stores the handle in window.native;
// the sync functions do nothing while that is 0 or there is no display, so they may be called at
// either time. Drawing is gathered first: NoteDrawn grows one rectangle per top-level window, and
// PresentAll shows it and starts afresh.
display::Display* CurrentBackend() { return display::CurrentDisplay(); }

bool IsTransientPopup(const WindowRecord& window) {
  // WS_POPUP alone is not enough: a popup without the topmost or tool-window style gets an
  // ordinary managed window.
  return (window.style & WS_POPUP) && (window.exStyle & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
}

}  // namespace

void CreateNativeWindow(WindowRecord& window) {
  display::Display* display = CurrentBackend();
  if (!display || window.native) return;
  display::NativeWindowOptions options;
  if (window.owner) {
    // The link is read once, at creation; an owner that has no native window yet passes 0.
    if (WindowRecord* owner = Windows().Find(window.owner)) options.transientFor = owner->native;
  }
  // Dropped lists and other tool popups stay outside window management, as menus do.
  options.overrideRedirect = IsTransientPopup(window);
  options.resizable = (window.style & WS_THICKFRAME) != 0;
  options.minimumSize = SIZE{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  window.native = display->CreateWindow(window.rect, options);
  // Must follow the assignment above, because SyncNativeIcon returns early while window.native is
  // 0.
  SyncNativeIcon(window);
}

void SyncNativeIcon(WindowRecord& window) {
  display::Display* display = CurrentBackend();
  if (!display || !window.native || !window.windowClass || !window.windowClass->icon) return;
  int width = 0, height = 0;
  const uint32_t* argb = nullptr;
  if (GetIconPixels(window.windowClass->icon, &width, &height, &argb)) {
    display->SetIcon(window.native, width, height, argb);
  }
}

void DestroyNativeWindow(WindowRecord& window) {
  display::Display* display = CurrentBackend();
  if (display && window.native) display->DestroyWindow(window.native);
  // Cleared even without a display, so later sync calls do nothing and CreateNativeWindow can make
  // a new one.
  window.native = 0;
}

void SyncNativeGeometry(WindowRecord& window, bool) {
  display::Display* display = CurrentBackend();
  if (display && window.native) display->SetGeometry(window.native, window.rect);
}

void SyncNativeVisibility(WindowRecord& window, bool activate) {
  display::Display* display = CurrentBackend();
  if (!display || !window.native) return;
  bool visible = window.style & WS_VISIBLE;
  display->SetVisible(window.native, visible, activate);
  // A dropped list closes at a press anywhere, its own program's windows or not.
  if (IsTransientPopup(window)) display->SetPopupGrab(window.native, visible);
}

void SyncNativeShape(WindowRecord& window) {
  display::Display* display = CurrentBackend();
  if (!display || !window.native) return;
  // A null pointer means the window has no shape of its own, which differs from a shape whose
  // rectangle list is empty.
  display->SetShape(window.native, window.shape ? &window.shape->Rects() : nullptr);
}

void SyncNativeTitle(WindowRecord& window) {
  display::Display* display = CurrentBackend();
  if (display && window.native) display->SetTitle(window.native, window.text);
}

void NoteDrawn(WindowRecord& topLevel, const RECT& rect) {
  RECT& drawn = topLevel.drawn;
  // Empty rectangles must stay out, since their coordinates would still stretch the union below.
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  if (drawn.right <= drawn.left || drawn.bottom <= drawn.top) {
    drawn = rect;
  } else {
    // Keeps a bounding box, not a region: (0,0,10,10) and (90,90,100,100) become (0,0,100,100), so
    // pixels between them are presented too.
    drawn = RECT{std::min(drawn.left, rect.left), std::min(drawn.top, rect.top),
                 std::max(drawn.right, rect.right), std::max(drawn.bottom, rect.bottom)};
  }
}

void PresentAll() {
  display::Display* display = CurrentBackend();
  if (!display) return;
  for (HWND top : Windows().TopLevels()) {
    WindowRecord* window = Windows().Find(top);
    if (!window || !window->native) continue;
    RECT& drawn = window->drawn;
    if (drawn.right <= drawn.left || drawn.bottom <= drawn.top) continue;
    RECT bounds{0, 0, Width(window->rect), Height(window->rect)};
    // The noted rectangle can reach outside the window, for instance from a child that overhangs
    // its edge, so it is cut to the window's size.
    RECT area{std::max(drawn.left, bounds.left), std::max(drawn.top, bounds.top),
              std::min(drawn.right, bounds.right), std::min(drawn.bottom, bounds.bottom)};
    // `drawn` refers to the record itself, so it is reset after `area` is computed. A hidden
    // window's rectangle is dropped here as well and not presented later.
    drawn = RECT{};
    if (area.right > area.left && area.bottom > area.top && (window->style & WS_VISIBLE)) {
      display->Present(window->native, area);
    }
  }
}

}  // namespace platform::user
