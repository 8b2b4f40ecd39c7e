#include "tests/framework/framework_test_support.h"

#include <filesystem>
#include <string>

#include "platform/testing.h"
#include "platform/user/program.h"

// RECT and SIZE have no comparison of their own. This operator and those below stand in the global
// namespace, beside the types, so that GoogleTest finds them for EXPECT_EQ and its failure output.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
std::ostream& operator<<(std::ostream& out, const SIZE& s) {
  return out << "{" << s.cx << " x " << s.cy << "}";
}

namespace framework {

namespace {

constexpr LPCSTR kPlainClass = "FrameworkPlainClass";
constexpr LPCSTR kCountingClass = "FrameworkCountingClass";

void RegisterPlainClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kPlainClass;
  registered = RegisterClassA(&windowClass) != 0;
}

}  // namespace

FrameworkTest::FrameworkTest() {
  platform::testing::UseHeadlessDisplay();
  AppInstance = platform::ProgramInstance();
  drawingObjectsAtStart_ = platform::testing::LiveDrawingObjects();
  contextsAtStart_ = platform::testing::LiveDeviceContexts();
}

FrameworkTest::~FrameworkTest() {
  EXPECT_EQ(platform::testing::LiveDrawingObjects(), drawingObjectsAtStart_)
      << "drawing objects were made during the test and not deleted";
  EXPECT_EQ(platform::testing::LiveDeviceContexts(), contextsAtStart_)
      << "contexts were taken during the test and not released";
}

void FrameworkTest::TearDown() { DrainMessages(); }

void DrainMessages() {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    // A quit belongs to no window, so it is dropped and not dispatched. The loop then goes on,
    // since dispatching can queue further messages.
    if (message.message == WM_QUIT) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

HWND MakePopup(const RECT& screenRect, HWND owner, DWORD extraStyle) {
  RegisterPlainClass();
  return CreateWindowExA(0, kPlainClass, "", WS_POPUP | extraStyle, screenRect.left, screenRect.top,
                         screenRect.right - screenRect.left, screenRect.bottom - screenRect.top,
                         owner, nullptr, AppInstance, nullptr);
}

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

SIZE ClientSize(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
  return SIZE{rect.right, rect.bottom};
}

RECT RectInParent(HWND child) {
  RECT rect = ScreenRect(child);
  POINT origin{0, 0};
  ClientToScreen(GetParent(child), &origin);
  // Both points are on the screen, so their difference is relative to the parent's client area. A
  // child whose top is at 158 under a client area starting at 130 gets 28.
  return RECT{rect.left - origin.x, rect.top - origin.y, rect.right - origin.x,
              rect.bottom - origin.y};
}

CountingWindow::CountingWindow(DWORD style) {
  RegisterWindowClass();
  windowStyle = style;
  CreateWindowHandle(kCountingClass, nullptr, nullptr, "counting", 0, 0, 600, 200);
}

CountingWindow::~CountingWindow() {
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
}

int CountingWindow::RegisterWindowClass() {
  static bool registered = false;
  return RegisterClassOnce(registered, ClassOf(kCountingClass, 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
}

void CountingWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  ++commands;
  lastCommandWParam = wParam;
  lastCommandLParam = lParam;
}

int CountingWindow::OnOtherMessage(UINT message, WPARAM, LPARAM) {
  // Has to come before the range check below, which WM_USER + 1 would pass too and so be recorded
  // as relayed. Answering 1 marks a message as handled; 0 leaves it to the default procedure.
  if (message == WM_USER + 1) {
    ++userMessages;
    return 1;
  }
  if (message >= WM_USER) {
    lastRelayed = message;
    return 1;
  }
  return 0;
}

void ClickClient(HWND window, int x, int y) { platform::testing::ClickClient(window, x, y); }

void PressKey(UINT virtualKey) { platform::testing::PressKey(virtualKey); }

void DragClient(HWND window, int x, int y, int dx, int dy) {
  // The start is fixed in screen coordinates once, so the distance holds even when the window
  // moves along with the pointer.
  const POINT from = platform::testing::ScreenPointOf(window, x, y);
  platform::testing::Drag(from, POINT{from.x + dx, from.y + dy});
}

COLORREF ClientPixel(HWND window, int x, int y) { return platform::testing::PixelAt(window, x, y); }

void SnapshotWindow(HWND window, const char* name) {
  const auto folder = std::filesystem::temp_directory_path() / "sizorama-framework-snapshots";
  std::filesystem::create_directories(folder);
  platform::testing::WritePng(window, (folder / (std::string(name) + ".png")).string(), false);
}

}  // namespace framework
