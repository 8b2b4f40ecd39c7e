#include "tests/e2e/status_bar_picture.h"

#include "framework/status_bar.h"
#include "platform/testing.h"
#include "platform/user/program.h"
#include "tests/e2e/headless_display.h"

namespace e2e {

namespace {

// The program's status bar: one part, 80 average characters wide, drawn plain.
constexpr int kStatusPartWidth = 80;
constexpr int kStatusPartStyle = 0;
constexpr const char* kFrameClass = "E2eStatusFrame";

void RegisterFrameClass() {
  static const bool registered = [] {
    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = DefWindowProcA;
    frameClass.hInstance = platform::ProgramInstance();
    frameClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    frameClass.lpszClassName = kFrameClass;
    return RegisterClassA(&frameClass) != 0;
  }();
  (void)registered;
}

}  // namespace

StatusBarPicture DrawStatusBar(int frameWidth, int frameHeight, const std::string& text) {
  UseHeadlessDisplayOnce();
  RegisterFrameClass();
  StatusBarPicture picture;
  HWND frame = CreateWindowExA(0, kFrameClass, "Status bar", WS_OVERLAPPEDWINDOW, 0, 0, frameWidth,
                               frameHeight, nullptr, nullptr, platform::ProgramInstance(), nullptr);
  if (frame == nullptr) return picture;
  framework::StatusBar statusBar;
  RECT client;
  GetClientRect(frame, &client);
  if (statusBar.ReserveParts(1) == 1) {
    statusBar.AddPart(kStatusPartWidth, kStatusPartStyle);
  }
  if (statusBar.CreateStatus(frame) == 1) {
    ShowWindow(frame, SW_SHOWNOACTIVATE);
    statusBar.OnParentSize(SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    statusBar.SetPartText(0, text.c_str());
    RECT frameRect;
    RECT statusRect;
    GetWindowRect(frame, &frameRect);
    GetWindowRect(statusBar.hwnd, &statusRect);
    picture.window = Box{statusRect.left - frameRect.left, statusRect.top - frameRect.top,
                         statusRect.right - frameRect.left, statusRect.bottom - frameRect.top};
    const platform::testing::Snapshot shot = platform::testing::CaptureWindow(statusBar.hwnd);
    picture.pixels.width = shot.width;
    picture.pixels.height = shot.height;
    for (COLORREF colour : shot.pixels) {
      picture.pixels.pixels.push_back(Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)});
    }
  }
  DestroyWindow(frame);
  return picture;
}

}  // namespace e2e
