// What long work paints reaches the display while it pumps, without ever waiting in
// GetMessageA: the backend here reads as seldom as the X display does and records presents.
#include <gtest/gtest.h>

#include <chrono>

#include "message_log.h"
#include "platform/display/headless_display.h"

namespace user_tests {
namespace {

class RecordingDisplay : public platform::display::HeadlessDisplay {
 public:
  RecordingDisplay() : HeadlessDisplay(1024, 768) {}
  bool IsHeadless() const override { return false; }
  void Present(platform::display::NativeId, const RECT& rect) override { presented.push_back(rect); }
  std::vector<RECT> presented;
};

// One step of long work: dispatch whatever is pending, never wait.
void PumpPendingOnce() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE) && message.message != WM_QUIT) {
    GetMessageA(&message, nullptr, 0, 0);
    DispatchMessageA(&message);
  }
}

TEST_F(UserTest, PaintsOfPumpingWorkAreShownWithoutWaiting) {
  auto owned = std::make_unique<RecordingDisplay>();
  RecordingDisplay* display = owned.get();
  platform::display::UseDisplay(std::move(owned));
  HWND window = CreateWindowExA(0, LoggingClassWithBackground(), "", WS_POPUP | WS_VISIBLE, 10, 10, 100, 50,
                                nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  RECT part{20, 10, 40, 30};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (int round = 0; round < 3; ++round) {
    display->presented.clear();
    InvalidateRect(window, &part, TRUE);
    // The work goes on between pumps; the display is read (and shown) every few milliseconds.
    while (display->presented.empty() && std::chrono::steady_clock::now() < deadline) PumpPendingOnce();
    ASSERT_FALSE(display->presented.empty()) << "round " << round;
    const RECT& shown = display->presented.back();
    EXPECT_LE(shown.left, part.left);
    EXPECT_LE(shown.top, part.top);
    EXPECT_GE(shown.right, part.right);
    EXPECT_GE(shown.bottom, part.bottom);
  }
}

}  // namespace
}  // namespace user_tests
