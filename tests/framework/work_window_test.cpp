// The progress window: its size from the text, its place over the owner, the sunken frame, the
// modal use and the Cancel button.
#include "framework/work_window.h"

#include <gtest/gtest.h>

#include "tests/framework/framework_test_support.h"

namespace framework {

namespace {

constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;

// Reads the font metrics a fresh display context starts with, so expected sizes come from the
// machine's own font instead of fixed pixel numbers. The metrics start zeroed, and the context is
// deleted before returning because the copied numbers no longer need it.
TEXTMETRICA DisplayMetrics() {
  HDC display = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  TEXTMETRICA metrics{};
  GetTextMetricsA(display, &metrics);
  DeleteDC(display);
  return metrics;
}

class WorkWindowTest : public FrameworkTest {
 protected:
  void TearDown() override {
    // A test may have destroyed the window already or never shown it, and IsWindow is false for a
    // null handle, so Destroy runs only on a live window. The progress window goes before its
    // owner, and the base fixture is torn down last.
    if (IsWindow(work.hwnd)) work.Destroy();
    owner.Destroy();
    FrameworkTest::TearDown();
  }
  // True if some pixel of the window's text rectangle (inside the frame) is `color`.
  bool TextAreaHas(COLORREF color) {
    const RECT& t = work.textRect;
    // The scan starts one pixel in because the frame's black lines lie on t.left and t.top
    // themselves; including them would make a search for black succeed even without text.
    for (int y = t.top + 1; y < t.bottom; ++y) {
      for (int x = t.left + 1; x < t.right; ++x) {
        if (ClientPixel(work.hwnd, x, y) == color) return true;
      }
    }
    return false;
  }

  CountingWindow owner{WS_POPUP | WS_VISIBLE};
  WorkWindow work;
};

TEST_F(WorkWindowTest, ScanningIsTwentyThreeCharactersByFiveLinesCentredOverTheOwner) {
  work.SetColors(kBlack, kGreen);
  ASSERT_EQ(work.Show(owner.hwnd, "Scanning...", 0), 1);
  const TEXTMETRICA metrics = DisplayMetrics();
  const int width = 23 * metrics.tmAveCharWidth;
  const int height = 5 * (metrics.tmHeight + metrics.tmExternalLeading);
  const RECT placed = ScreenRect(work.hwnd);
  EXPECT_EQ(placed.right - placed.left, width);
  EXPECT_EQ(placed.bottom - placed.top, height);
  const RECT ownerRect = ScreenRect(owner.hwnd);  // 600 x 200 at the origin
  EXPECT_EQ(placed.left, ownerRect.left + 300 - width / 2);
  EXPECT_EQ(placed.top, ownerRect.top + 100 - height / 2);
  // Not modal: the owner stays usable.
  EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
}

TEST_F(WorkWindowTest, DrawsItsTextInASunkenFrame) {
  work.SetColors(kBlack, kGreen);
  ASSERT_EQ(work.Show(owner.hwnd, "Scanning...", 0), 1);
  SnapshotWindow(work.hwnd, "progress_window");
  const SIZE client = ClientSize(work.hwnd);
  const int charWidth = work.charWidth;
  const int lineHeight = work.lineHeight;
  const RECT& t = work.textRect;
  EXPECT_EQ(t,
            (RECT{3 * charWidth, lineHeight, client.cx - 3 * charWidth, client.cy - lineHeight}));
  const int midX = (t.left + t.right) / 2;
  const int midY = (t.top + t.bottom) / 2;
  EXPECT_EQ(ClientPixel(work.hwnd, t.left, midY), kBlack);
  EXPECT_EQ(ClientPixel(work.hwnd, midX, t.top), kBlack);
  EXPECT_EQ(ClientPixel(work.hwnd, t.right, midY), kWhite);
  EXPECT_EQ(ClientPixel(work.hwnd, midX, t.bottom), kWhite);
  EXPECT_EQ(ClientPixel(work.hwnd, 1, 1), kGreen);
  EXPECT_EQ(ClientPixel(work.hwnd, t.left + 1, t.top + 1), kGreen);
  EXPECT_TRUE(TextAreaHas(kBlack));
}

TEST_F(WorkWindowTest, AnEmptyTextGivesTwelveCharactersAndOnlyTheFrame) {
  work.SetColors(kBlack, kGreen);
  ASSERT_EQ(work.Show(owner.hwnd, "", 0), 1);
  const RECT placed = ScreenRect(work.hwnd);
  EXPECT_EQ(placed.right - placed.left, 12 * DisplayMetrics().tmAveCharWidth);
  EXPECT_FALSE(TextAreaHas(kBlack));
}

TEST_F(WorkWindowTest, ATextWiderThanItsRectangleIsClippedToIt) {
  work.SetColors(kBlack, kGreen);
  // Capital Ws are far wider than the average character the window is sized by.
  ASSERT_EQ(work.Show(owner.hwnd, "WWWWWWWWWWWWWWWWWWWWWWWW", 0), 1);
  const RECT& t = work.textRect;
  const SIZE client = ClientSize(work.hwnd);
  for (int y = t.top + 1; y < t.bottom; ++y) {
    for (int x : {1, t.left - 1, t.right + 1, static_cast<int>(client.cx) - 2}) {
      EXPECT_EQ(ClientPixel(work.hwnd, x, y), kGreen) << x << ", " << y;
    }
  }
  EXPECT_TRUE(TextAreaHas(kBlack));
}

TEST_F(WorkWindowTest, ModalUseDisablesTheOwnerUntilTheWindowGoes) {
  ASSERT_EQ(work.Show(owner.hwnd, "Busy", 1), 1);
  EXPECT_FALSE(IsWindowEnabled(owner.hwnd));
  HWND first = work.hwnd;
  // A second Show while the window exists makes no second window.
  EXPECT_EQ(work.Show(owner.hwnd, "Busy", 1), 1);
  EXPECT_EQ(work.hwnd, first);
  // Destroy has to clear the stored handle and enable the owner again; an owner left disabled
  // would take no more mouse or keyboard input.
  EXPECT_EQ(work.Destroy(), 1);
  EXPECT_EQ(work.hwnd, nullptr);
  EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
}

TEST_F(WorkWindowTest, ColoursChangedAfterShowAppearAtTheNextPaint) {
  ASSERT_EQ(work.Show(owner.hwnd, "Scanning...", 0), 1);
  EXPECT_EQ(ClientPixel(work.hwnd, 1, 1), 0xC0C0C0u);
  work.SetColors(kBlack, kGreen);
  UpdateWindow(work.hwnd);
  EXPECT_EQ(ClientPixel(work.hwnd, 1, 1), 0xC0C0C0u);
  InvalidateRect(work.hwnd, nullptr, TRUE);
  UpdateWindow(work.hwnd);
  EXPECT_EQ(ClientPixel(work.hwnd, 1, 1), kGreen);
}

// Alt+F4 and a window manager's close reach the window as WM_SYSCOMMAND SC_CLOSE or WM_CLOSE:
// the progress window stays, and one destroyed behind its back is made again by the next Show.
TEST_F(WorkWindowTest, SurvivesCloseRequestsAndShowsAgainAfterAForeignDestroy) {
  ASSERT_EQ(work.Show(owner.hwnd, "Scanning...", 0), 1);
  HWND first = work.hwnd;
  SendMessageA(first, WM_SYSCOMMAND, SC_CLOSE, 0);
  // This message is only queued, unlike the sent one above, so the queue has to be drained before
  // the checks mean anything.
  PostMessageA(first, WM_CLOSE, 0, 0);
  DrainMessages();
  EXPECT_TRUE(IsWindow(first));
  EXPECT_TRUE(IsWindowVisible(first));
  EXPECT_EQ(work.hwnd, first);

  // This bypasses work.Destroy, so the stored handle can only become null if the object notices
  // the window's own destruction. A stale handle would make the next Show believe the window still
  // exists.
  DestroyWindow(first);
  EXPECT_EQ(work.hwnd, nullptr);
  ASSERT_EQ(work.Show(owner.hwnd, "Scanning...", 0), 1);
  ASSERT_NE(work.hwnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(work.hwnd));
}

void CountCancel(void* target) { ++*static_cast<int*>(target); }

TEST_F(WorkWindowTest, ACancelHandlerAddsTwoLinesAndAButton) {
  int cancels = 0;
  // The handler is registered before Show, whose layout then makes room for the button. The
  // counter's address comes back to CountCancel as an untyped pointer, so it must really point to
  // an int that is alive when the click arrives.
  work.SetCancelHandler(&cancels, CountCancel);
  ASSERT_EQ(work.Show(owner.hwnd, "Copying...", 0), 1);
  const int lineHeight = work.lineHeight;
  EXPECT_EQ(ScreenRect(work.hwnd).bottom - ScreenRect(work.hwnd).top, 7 * lineHeight);
  ASSERT_NE(work.cancelButton, nullptr);
  const RECT button = RectInParent(work.cancelButton);
  const int width = 10 * work.charWidth;
  EXPECT_EQ(button.left, ClientSize(work.hwnd).cx / 2 - width / 2);
  EXPECT_EQ(button.top, 5 * lineHeight);
  EXPECT_EQ(button.right - button.left, width);
  EXPECT_EQ(button.bottom - button.top, lineHeight + lineHeight / 2);
  // The text rectangle ends where it would in the five-line window, at 5 - 1 = 4 lines, so the
  // button's space is added below the text and not taken from it.
  EXPECT_EQ(work.textRect.bottom, 4 * lineHeight);
  ClickClient(work.cancelButton, 5, 5);
  DrainMessages();
  EXPECT_EQ(cancels, 1);
}

}  // namespace

}  // namespace framework
