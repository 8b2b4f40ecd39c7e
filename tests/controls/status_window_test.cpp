// The status window: its place along the parent's bottom, its parts and texts, its notices.
#include <gtest/gtest.h>

#include "dialog_test_support.h"

namespace controls_test {
namespace {

// Holds a copy of the header of the latest WM_NOTIFY, because the sender's structure need not
// outlive the message.
NMHDR lastNotice{};
LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) lastNotice = *reinterpret_cast<const NMHDR*>(lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

// The caller destroys the returned window, and the status window goes with it as its child.
HWND MakeParent() {
  WNDCLASSA parentClass{};
  parentClass.lpfnWndProc = ParentProc;
  parentClass.lpszClassName = "StatusTestParent";
  RegisterClassA(&parentClass);
  return CreateWindowExA(0, "StatusTestParent", "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500,
                         300, nullptr, nullptr, TestInstance(), nullptr);
}

TEST(StatusWindow, PlacesItselfAlongTheParentsBottom) {
  DialogHarness harness;
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  EXPECT_TRUE(InitCommonControlsEx(&init));
  HWND parent = MakeParent();
  HWND status = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", parent, 900);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(GetDlgCtrlID(status), 900);
  RECT client, strip;
  GetClientRect(parent, &client);
  GetWindowRect(status, &strip);
  // GetWindowRect answers in screen coordinates, so the parent's bottom left corner is converted
  // before the two are compared.
  POINT bottomLeft{0, client.bottom};
  ClientToScreen(parent, &bottomLeft);
  EXPECT_EQ(strip.bottom, bottomLeft.y);
  EXPECT_EQ(strip.left, bottomLeft.x);
  EXPECT_EQ(strip.right - strip.left, client.right);
  int height = strip.bottom - strip.top;
  EXPECT_GT(height, 10);

  // After the parent grows, its WM_SIZE passed on puts the strip at the new bottom.
  SetWindowPos(parent, nullptr, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER);
  GetClientRect(parent, &client);
  // ParentProc does not forward WM_SIZE, so the test sends it to the strip itself, as a parent's
  // window procedure would.
  SendMessageA(status, WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
  GetWindowRect(status, &strip);
  bottomLeft = POINT{0, client.bottom};
  ClientToScreen(parent, &bottomLeft);
  EXPECT_EQ(strip.bottom, bottomLeft.y);
  // Only the place and the width follow the parent; the height stays.
  EXPECT_EQ(strip.bottom - strip.top, height);
  EXPECT_EQ(strip.right - strip.left, client.right);
  DestroyWindow(parent);
}

TEST(StatusWindow, PartsTextsAndClicks) {
  DialogHarness harness;
  HWND parent = MakeParent();
  HWND status = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", parent, 901);
  // These are right edges: part 0 ends at 100, part 1 at 250, and -1 lets part 2 run to the
  // window's right edge.
  int edges[] = {100, 250, -1};
  EXPECT_TRUE(SendMessageA(status, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges)));
  int back[3] = {};
  // SB_GETPARTS returns the number of parts besides filling in the edges.
  EXPECT_EQ(SendMessageA(status, SB_GETPARTS, 3, reinterpret_cast<LPARAM>(back)), 3);
  EXPECT_EQ(back[1], 250);
  EXPECT_TRUE(SendMessageA(status, SB_SETTEXT, 1, reinterpret_cast<LPARAM>("C:\\data")));
  // There are only parts 0 to 2, so index 5 is refused.
  EXPECT_FALSE(SendMessageA(status, SB_SETTEXT, 5, reinterpret_cast<LPARAM>("none")));
  char text[32] = {};
  LRESULT answer = SendMessageA(status, SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(text));
  // The low word is the text's length: C:\data has 7 characters, as the doubled backslash in the
  // source is one.
  EXPECT_EQ(LOWORD(static_cast<uintptr_t>(answer)), 7);
  EXPECT_STREQ(text, "C:\\data");
  EXPECT_EQ(SendMessageA(status, WM_GETFONT, 0, 0), 0);  // no font given: the parent measures its own

  // Cleared so that a notice from the earlier calls cannot satisfy the checks below.
  lastNotice = NMHDR{};
  // x = 150 lies in part 1. The notice is looked at only after the pending messages are
  // dispatched, and it must carry the strip's handle and its id, 901.
  platform::testing::ClickClient(status, 150, 5);
  platform::testing::DispatchPending();
  EXPECT_EQ(lastNotice.code, NM_CLICK);
  EXPECT_EQ(lastNotice.hwndFrom, status);
  EXPECT_EQ(lastNotice.idFrom, 901u);
  DestroyWindow(parent);
}

}  // namespace
}  // namespace controls_test
