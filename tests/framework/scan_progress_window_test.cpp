// The progress window of a walk: the work window's framed line kept as it is, the detail line
// under it, and the room and place the larger window takes.
#include "framework/scan_progress_window.h"

#include <gtest/gtest.h>

#include "platform/testing.h"
#include "tests/framework/framework_test_support.h"

namespace framework {

namespace {

constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;

class ScanProgressWindowTest : public FrameworkTest {
 protected:
  void TearDown() override {
    if (IsWindow(progress.hwnd)) progress.Destroy();
    owner.Destroy();
    FrameworkTest::TearDown();
  }
  // Pixels of `color` in `area` of the client, from one snapshot.
  int CountPixels(const RECT& area, COLORREF color) {
    const platform::testing::Snapshot shot = platform::testing::CaptureWindow(progress.hwnd);
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) count += shot.At(x, y) == color;
    }
    return count;
  }

  CountingWindow owner{WS_POPUP | WS_VISIBLE};
  ScanProgressWindow progress;
};

TEST_F(ScanProgressWindowTest, KeepsTheFramedLineAndAddsTheDetailUnderItCentredOverTheOwner) {
  progress.SetColors(kBlack, kGreen);
  progress.SetDetail("1,234 files  56 folders  0:07");
  ASSERT_EQ(progress.Show(owner.hwnd, "Scanning...", 0), 1);
  SnapshotWindow(progress.hwnd, "scan_progress_window");
  const int charWidth = progress.charWidth;
  const int lineHeight = progress.lineHeight;
  const RECT placed = ScreenRect(progress.hwnd);
  const int width = (ScanProgressWindow::kDetailChars + WorkWindow::kExtraChars) * charWidth;
  const int height = (WorkWindow::kPlainLines + 1) * lineHeight;
  EXPECT_EQ(placed.right - placed.left, width);
  EXPECT_EQ(placed.bottom - placed.top, height);
  const RECT ownerRect = ScreenRect(owner.hwnd);
  EXPECT_EQ(placed.left, ownerRect.left + (ownerRect.right - ownerRect.left) / 2 - width / 2);
  EXPECT_EQ(placed.top, ownerRect.top + (ownerRect.bottom - ownerRect.top) / 2 - height / 2);

  // The frame is where the work window has it: one line down, three lines high.
  const SIZE client = ClientSize(progress.hwnd);
  const RECT& t = progress.textRect;
  EXPECT_EQ(t, (RECT{3 * charWidth, lineHeight, client.cx - 3 * charWidth, 4 * lineHeight}));
  const int midX = (t.left + t.right) / 2;
  EXPECT_EQ(ClientPixel(progress.hwnd, midX, t.top), kBlack);
  EXPECT_EQ(ClientPixel(progress.hwnd, midX, t.bottom), kWhite);
  EXPECT_GT(CountPixels(RECT{t.left + 1, t.top + 1, t.right, t.bottom}, kBlack), 0) << "no Scanning...";

  // The detail: black on green below the frame, and nothing else there.
  const RECT below{1, t.bottom + 1, client.cx - 1, client.cy - 1};
  const int detailPixels = CountPixels(below, kBlack);
  EXPECT_GT(detailPixels, 0) << "no detail line";
  EXPECT_EQ(detailPixels + CountPixels(below, kGreen),
            (below.right - below.left) * (below.bottom - below.top));

  // A new detail is drawn in place of the old one.
  progress.SetDetail("");
  UpdateWindow(progress.hwnd);
  EXPECT_EQ(CountPixels(below, kBlack), 0);
  progress.SetDetail("1,234,567 files  8,901 folders  1:02:03");
  UpdateWindow(progress.hwnd);
  EXPECT_GT(CountPixels(below, kBlack), detailPixels);
}

TEST_F(ScanProgressWindowTest, CanBeShownAgainAfterItWasDestroyed) {
  const std::size_t drawingObjects = platform::testing::LiveDrawingObjects();
  ASSERT_EQ(progress.Show(owner.hwnd, "Scanning...", 0), 1);
  ASSERT_NE(progress.DetailLine(), nullptr);
  progress.Destroy();
  EXPECT_EQ(progress.DetailLine(), nullptr);
  // The detail's brush goes with the window, not with the object.
  EXPECT_EQ(platform::testing::LiveDrawingObjects(), drawingObjects);
  progress.SetDetail("2 files  1 folder  0:00");  // while not shown: kept for the next Show
  ASSERT_EQ(progress.Show(owner.hwnd, "Scanning...", 0), 1);
  char text[64] = {};
  GetWindowTextA(progress.DetailLine(), text, sizeof text);
  EXPECT_STREQ(text, "2 files  1 folder  0:00");
}

}  // namespace

}  // namespace framework
