// The scaled display over the headless one: framebuffers enlarged by whole pixels, geometry
// multiplied on the way down, input divided on the way back; and how the scale is chosen.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/display_scale.h"
#include "platform/display/headless_display.h"
#include "platform/display/scaled_display.h"

namespace platform::display {
namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

// The device pointer does not own anything: the headless display was moved into the scaling call,
// so it may be used only while display lives.
struct Scaled {
  HeadlessDisplay* device;
  std::unique_ptr<Display> display;
};

// The raw pointer is taken before the move, because the moved-from unique_ptr is null afterwards.
Scaled MakeScaled(int scale) {
  auto inner = std::make_unique<HeadlessDisplay>(2048, 1536);
  HeadlessDisplay* device = inner.get();
  return Scaled{device, ScaleDisplay(std::move(inner), scale)};
}

TEST(ScaledDisplay, ScaleOneIsTheDisplayItself) {
  auto inner = std::make_unique<HeadlessDisplay>(800, 600);
  Display* raw = inner.get();
  // Only addresses are compared: a scale of 1 must hand back the very object passed in, with no
  // wrapper around it.
  EXPECT_EQ(ScaleDisplay(std::move(inner), 1).get(), raw);
}

TEST(ScaledDisplay, FramebuffersAreEnlargedByWholePixelsWhereTheyArePresented) {
  Scaled scaled = MakeScaled(2);
  EXPECT_EQ(scaled.display->ScreenSize().cx, 1024);
  EXPECT_EQ(scaled.display->ScreenSize().cy, 768);
  const NativeId id = scaled.display->CreateWindow(RECT{10, 20, 30, 35}, {});
  ASSERT_NE(id, 0u);
  const Surface layer = scaled.display->WindowSurface(id);
  ASSERT_EQ(layer.width, 20);
  ASSERT_EQ(layer.height, 15);
  const Surface device = scaled.device->WindowSurface(id);
  ASSERT_EQ(device.width, 40);
  ASSERT_EQ(device.height, 30);

  layer.Row(4)[3] = kRed;
  layer.Row(10)[15] = kBlue;
  // Only the presented part reaches the device: the blue pixel lies outside it.
  scaled.display->Present(id, RECT{0, 0, 8, 8});
  for (int y = 0; y < device.height; ++y) {
    for (int x = 0; x < device.width; ++x) {
      const uint32_t expected = (x / 2 == 3 && y / 2 == 4) ? kRed : 0;
      ASSERT_EQ(device.Row(y)[x], expected) << x << "," << y;
    }
  }
  // A rectangle reaching past the window is cut to it.
  scaled.display->Present(id, RECT{-5, -5, 100, 100});
  EXPECT_EQ(device.Row(20)[30], kBlue);
  EXPECT_EQ(device.Row(21)[31], kBlue);
  EXPECT_EQ(device.Row(21)[32], 0u);
}

TEST(ScaledDisplay, ANewSizeGivesBothFramebuffersTheirNewSize) {
  Scaled scaled = MakeScaled(3);
  const NativeId id = scaled.display->CreateWindow(RECT{0, 0, 10, 10}, {});
  // The new rectangle is 20 x 7 in layer pixels, so 60 x 21 on the device at scale 3. The surfaces
  // are asked for after this call instead of being kept from before it.
  scaled.display->SetGeometry(id, RECT{5, 5, 25, 12});
  EXPECT_EQ(scaled.display->WindowSurface(id).width, 20);
  EXPECT_EQ(scaled.display->WindowSurface(id).height, 7);
  EXPECT_EQ(scaled.device->WindowSurface(id).width, 60);
  EXPECT_EQ(scaled.device->WindowSurface(id).height, 21);
}

TEST(ScaledDisplay, InputComesBackInTheLayersPixels) {
  Scaled scaled = MakeScaled(2);
  const NativeId id = scaled.display->CreateWindow(RECT{100, 100, 200, 200}, {});
  // The device coordinates go in and the layer coordinates are expected back. The negative cases
  // tell rounding down from truncation: -1 / 2 would truncate to 0, inside the window, but must
  // give -1, and -3 must give -2.
  struct Case {
    EventKind kind;
    int deviceX, deviceY;
    int x, y;
  };
  // Both device pixels of a layer pixel give that pixel; left of the window is negative.
  const Case cases[] = {
      {EventKind::ButtonDown, 21, 41, 10, 20}, {EventKind::ButtonUp, 20, 40, 10, 20},
      {EventKind::MouseMove, -1, -2, -1, -1},  {EventKind::MouseMove, -3, 0, -2, 0},
      {EventKind::Wheel, 199, 1, 99, 0},
  };
  for (const Case& c : cases) {
    Event event;
    event.kind = c.kind;
    event.window = id;
    event.x = c.deviceX;
    event.y = c.deviceY;
    // The window's layer origin (100, 100) is (200, 200) on the device. For deviceX -3 the screen
    // position is 197, which rounds down to 98, the same as 100 + -2, so window and screen
    // coordinates stay consistent.
    event.screenX = 200 + c.deviceX;
    event.screenY = 200 + c.deviceY;
    scaled.device->Inject(event);
    std::vector<Event> events;
    scaled.display->ReadEvents(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].x, c.x) << c.deviceX;
    EXPECT_EQ(events[0].y, c.y) << c.deviceY;
    EXPECT_EQ(events[0].screenX, 100 + c.x) << c.deviceX;
    EXPECT_EQ(events[0].screenY, 100 + c.y) << c.deviceY;
  }
}

// A window manager's resize arrives in device pixels: the layer gets its own, and the
// framebuffer it draws into takes the new size.
TEST(ScaledDisplay, AWindowManagersResizeComesBackInTheLayersPixels) {
  Scaled scaled = MakeScaled(2);
  const NativeId id = scaled.display->CreateWindow(RECT{10, 10, 60, 60}, {});
  Event event;
  event.kind = EventKind::Resized;
  event.window = id;
  event.x = 40;
  event.y = 60;
  event.width = 301;  // an odd device size keeps the whole layer pixels it covers
  event.height = 200;
  scaled.device->Inject(event);
  std::vector<Event> events;
  // The surface size is checked after this read, which is what delivers the resize to the layer.
  // The window started at 50 x 50, so an unchanged framebuffer would be noticed.
  scaled.display->ReadEvents(events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].x, 20);
  EXPECT_EQ(events[0].y, 30);
  EXPECT_EQ(events[0].width, 150);
  EXPECT_EQ(events[0].height, 100);
  EXPECT_EQ(scaled.display->WindowSurface(id).width, 150);
  EXPECT_EQ(scaled.display->WindowSurface(id).height, 100);
}

TEST(ScaledDisplay, ThePointerIsWhereItsDevicePixelLies) {
  Scaled scaled = MakeScaled(2);
  Event move;
  move.kind = EventKind::MouseMove;
  move.x = 301;  // the headless pointer is where the last injected move put it
  move.y = 450;
  scaled.device->Inject(move);
  std::vector<Event> events;
  scaled.display->ReadEvents(events);
  // The odd 301 rounds down to 150, the same rule as for event coordinates.
  EXPECT_EQ(scaled.display->PointerPosition().x, 150);
  EXPECT_EQ(scaled.display->PointerPosition().y, 225);
}

// Records what reaches the display below.
class RecordingDisplay : public HeadlessDisplay {
 public:
  RecordingDisplay() : HeadlessDisplay(2048, 1536) {}
  // "show" is recorded only when the window is both visible and activated; every other combination
  // is recorded as "hide". Like most overrides here it records without forwarding, so the headless
  // window's own state does not change.
  void SetVisible(NativeId, bool visible, bool activate) override { calls.push_back(visible && activate ? "show" : "hide"); }
  void Raise(NativeId) override { calls.push_back("raise"); }
  void SetTitle(NativeId, std::string_view title) override { calls.push_back("title " + std::string(title)); }
  // Only the size is recorded; the pixel pointer is ignored.
  void SetIcon(NativeId, int width, int height, const uint32_t*) override {
    calls.push_back("icon " + std::to_string(width) + "x" + std::to_string(height));
  }
  // A null list and an empty one stay distinguishable: null gives "shape none", an empty list just
  // "shape".
  void SetShape(NativeId, const std::vector<RECT>* rects) override {
    std::string call = "shape";
    if (rects) {
      for (const RECT& r : *rects) {
        call += " " + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                std::to_string(r.bottom);
      }
    } else {
      call += " none";
    }
    calls.push_back(call);
  }
  void SetKeyboardFocus(NativeId) override { calls.push_back("focus"); }
  void SetPopupGrab(NativeId, bool grab) override { calls.push_back(grab ? "grab" : "ungrab"); }
  // Returns true so that the test can see the result travel back up through the scaled display.
  bool BeginWindowManagerMove(NativeId, POINT at, int button) override {
    calls.push_back("move " + std::to_string(at.x) + "," + std::to_string(at.y) + " " + std::to_string(button));
    return true;
  }
  void Bell() override { calls.push_back("bell"); }
  // Unlike the other overrides this one also forwards, so the headless window really takes the
  // geometry after it is recorded.
  void SetGeometry(NativeId window, const RECT& r) override {
    calls.push_back("geometry " + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
                    "," + std::to_string(r.bottom));
    HeadlessDisplay::SetGeometry(window, r);
  }
  std::vector<std::string> calls;
};

TEST(ScaledDisplay, EveryOtherCallReachesTheDisplayBelowWithItsPointsMultiplied) {
  auto inner = std::make_unique<RecordingDisplay>();
  RecordingDisplay* device = inner.get();
  const std::unique_ptr<Display> display = ScaleDisplay(std::move(inner), 2);
  // Window creation is not overridden by the recorder. The expected list below has no "geometry"
  // entry, so creating a window must not go through SetGeometry on the device.
  const NativeId id = display->CreateWindow(RECT{0, 0, 50, 50}, {});
  display->SetVisible(id, true, true);
  display->Raise(id);
  display->SetTitle(id, "Sizorama");
  const uint32_t icon[4] = {};
  // The icon size is not a position on the screen and must arrive as 2 x 2, not multiplied.
  display->SetIcon(id, 2, 2, icon);
  const std::vector<RECT> shape{RECT{1, 2, 3, 4}, RECT{0, 5, 10, 6}};
  display->SetShape(id, &shape);
  display->SetShape(id, nullptr);
  display->SetKeyboardFocus(id);
  display->SetPopupGrab(id, true);
  display->SetPopupGrab(id, false);
  EXPECT_TRUE(display->BeginWindowManagerMove(id, POINT{7, 9}, 1));
  display->Bell();
  display->SetVisible(id, false, false);
  // The whole list is compared, so a missing, extra or reordered call fails. Shape edges and the
  // move point are doubled, (7, 9) becoming (14, 18), while the button number 1 passes unchanged.
  EXPECT_EQ(device->calls, (std::vector<std::string>{"show", "raise", "title Sizorama", "icon 2x2",
                                                     "shape 2,4,6,8 0,10,20,12", "shape none", "focus", "grab",
                                                     "ungrab", "move 14,18 1", "bell", "hide"}));
}

TEST(ScaledDisplay, AWindowManagersPlacementBetweenTwoPixelsIsKeptUntilTheLayerMovesTheWindow) {
  auto inner = std::make_unique<RecordingDisplay>();
  RecordingDisplay* device = inner.get();
  const std::unique_ptr<Display> display = ScaleDisplay(std::move(inner), 2);
  const NativeId id = display->CreateWindow(RECT{10, 10, 60, 40}, {});
  Event moved;
  moved.kind = EventKind::Moved;
  moved.window = id;
  // An odd device position has no exact layer equivalent: 31 and 41 are reported as 15 and 20,
  // which multiplied back would give 30 and 40.
  moved.x = 31;
  moved.y = 41;
  device->Inject(moved);
  std::vector<Event> events;
  display->ReadEvents(events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].x, 15);
  EXPECT_EQ(events[0].y, 20);
  // The position equals the one last reported, so the device keeps 31,41 and only the size is
  // scaled: 60 x 30 becomes 120 x 60, ending at 151,101. Multiplying the position would make the
  // window jump by a pixel on a mere resize.
  display->SetGeometry(id, RECT{15, 20, 75, 50});  // the new size, where the layer now has it
  // A different left edge counts as a move, so both coordinates are now multiplied: 32,40, and the
  // odd device offset is dropped in y as well.
  display->SetGeometry(id, RECT{16, 20, 76, 50});  // moved by the layer
  EXPECT_EQ(device->calls, (std::vector<std::string>{"geometry 31,41,151,101", "geometry 32,40,152,100"}));
}

TEST(DisplayScale, SettingIsAWholeNumberFromOneToTheLargestScale) {
  // Surrounding blanks are accepted, but anything else than a whole number in range gives no value
  // instead of being clamped or cut short: "5" is not 4 and "2.0" is not 2.
  const std::pair<std::string_view, std::optional<int>> cases[] = {
      {"1", 1}, {"2", 2}, {" 2 ", 2}, {"4", 4}, {"0", std::nullopt}, {"5", std::nullopt},
      {"2.0", std::nullopt}, {"-1", std::nullopt}, {"two", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseScaleSetting(text), expected) << "'" << text << "'";
}

TEST(DisplayScale, XftDpiIsReadFromTheResourceDatabase) {
  // The resource name must match exactly, so neither a longer name nor a wildcard counts. The
  // final newline is optional, and a value that is zero or not a number gives no result.
  const std::pair<std::string_view, std::optional<double>> cases[] = {
      {"Xft.dpi:\t192\n", 192.0},
      {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144.0},
      {"Xft.dpi: 96\nXft.dpi: 192\n", 192.0},  // the last one wins
      {"Xft.dpi:192", 192.0},
      {"Xft.dpiX: 5\n", std::nullopt},
      {"*dpi: 100\n", std::nullopt},
      {"Xft.dpi:\tlarge\n", std::nullopt},
      {"Xft.dpi: 0\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(XftDpiOf(text), expected) << "'" << text << "'";
}

TEST(DisplayScale, DensityGivesTheScaleFromAQuarterBelowEachStep) {
  // The steps lie at 1.75 and 2.75 times 96: 168 is the first density with scale 2 and 264 the
  // first with scale 3. Zero, negative and NaN densities fall back to 1, and large ones stop at
  // kMaxScale.
  const std::pair<double, int> cases[] = {
      {0, 1}, {-5, 1}, {NAN, 1}, {96, 1}, {144, 1}, {167.9, 1}, {168, 2}, {192, 2}, {263, 2}, {264, 3},
      {1000, kMaxScale},
  };
  for (const auto& [dpi, expected] : cases) EXPECT_EQ(ScaleForDpi(dpi), expected) << dpi;
}

}  // namespace
}  // namespace platform::display
