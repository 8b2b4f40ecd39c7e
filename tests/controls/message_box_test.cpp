// MessageBoxA: its keys, its answers and its owner.
#include <gtest/gtest.h>

#include "dialog_test_support.h"

namespace controls_test {
namespace {

using platform::testing::PressKey;

TEST(MessageBox, EnterEscAndSpaceCloseAnOkBoxWithOk) {
  // Each key needs its own harness and box, because the key closes the box.
  for (unsigned key : {VK_RETURN, VK_ESCAPE, VK_SPACE}) {
    DialogHarness harness;
    // Starts as true so that the check below fails if the step never runs.
    bool ownerEnabled = true;
    std::string caption;
    int result = harness.RunBox(
        [](HWND owner) { return MessageBoxA(owner, "Too many files", "Sizorama", MB_OK | MB_ICONWARNING); },
        {[&, key](HWND box) {
          // Read while the box is open: the owner must be disabled now and enabled again once the
          // call has returned.
          ownerEnabled = IsWindowEnabled(harness.Owner());
          caption = WindowText(box);
          PressKey(key);
        }});
    EXPECT_EQ(result, IDOK) << key;
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(harness.Owner()));
    EXPECT_EQ(caption, "Sizorama");
  }
}

TEST(MessageBox, TheWarningIconStandsLeftOfTheText) {
  DialogHarness harness;
  int iconPixels = 0, textPixelsLeftOfIcon = 0;
  harness.RunBox([](HWND owner) { return MessageBoxA(owner, "Not enough memory", "Sizorama", MB_OK | MB_ICONWARNING); },
                 {[&](HWND box) {
                   auto shot = platform::testing::CaptureWindow(box);
                   HICON icon = LoadIconA(nullptr, IDI_EXCLAMATION);
                   ASSERT_NE(icon, nullptr);
                   // The icon's pixels: whatever is neither the face nor black text, in the
                   // first 56 columns; no text reaches into them.
                   for (int y = 0; y < shot.height; ++y) {
                     for (int x = 0; x < 56 && x < shot.width; ++x) {
                       COLORREF pixel = shot.At(x, y);
                       // The comparison adds 0 or 1, so this counts pixels that are neither face
                       // colour nor black.
                       iconPixels += pixel != GetSysColor(COLOR_BTNFACE) && pixel != RGB(0, 0, 0);
                     }
                     // Black in the ten leftmost columns would be text standing where only margin
                     // or icon belongs.
                     for (int x = 0; x < 10; ++x) textPixelsLeftOfIcon += shot.At(x, y) == RGB(0, 0, 0);
                   }
                   PressKey(VK_RETURN);
                 }});
  EXPECT_GT(iconPixels, 100);
  EXPECT_EQ(textPixelsLeftOfIcon, 0);
}

TEST(MessageBox, ButtonSetsAnswerTheirIds) {
  // The keys are pressed in order, one harness step for each, and result is the id the box must
  // return after the last one.
  struct Case {
    UINT type;
    std::vector<unsigned> keys;
    int result;
  };
  // Tab moves the focus from OK to Cancel, so Return then answers IDCANCEL. 'N' picks No by its
  // letter alone, without Alt. MB_DEFBUTTON3 puts the focus on the third button, Cancel, and
  // MB_DEFBUTTON2 on the second, No.
  const Case cases[] = {
      {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
      {MB_OKCANCEL, {VK_TAB, VK_RETURN}, IDCANCEL},
      {MB_YESNO, {'N'}, IDNO},
      {MB_YESNO, {VK_ESCAPE, VK_RETURN}, IDYES},  // Esc does nothing without Cancel
      {MB_YESNOCANCEL | MB_DEFBUTTON3, {VK_RETURN}, IDCANCEL},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, {VK_SPACE}, IDNO},
  };
  for (const Case& c : cases) {
    DialogHarness harness;
    std::vector<DialogHarness::Step> steps;
    // The key is captured by value because the step runs after this loop has ended and its
    // variable is gone.
    for (unsigned key : c.keys) steps.push_back([key](HWND) { PressKey(key); });
    int result = harness.RunBox([&](HWND owner) { return MessageBoxA(owner, "Go on?", "Question", c.type); }, steps);
    EXPECT_EQ(result, c.result) << "type " << c.type;
  }
}

TEST(MessageBox, ShowsEveryLineAndTheCloseBoxAnswersOk) {
  DialogHarness harness;
  int boxHeightTwoLines = 0, boxHeightOneLine = 0;
  int result = harness.RunBox(
      [](HWND owner) { return MessageBoxA(owner, "first line\nsecond line", "Two", MB_OK); },
      {[&](HWND box) {
        RECT client;
        GetClientRect(box, &client);
        // A client rectangle starts at 0, 0, so its bottom is the height.
        boxHeightTwoLines = client.bottom;
        platform::testing::Click(CloseBoxOf(box));
      }});
  // With only an OK button there is no Cancel to report, so the close box gives IDOK.
  EXPECT_EQ(result, IDOK);
  harness.RunBox([](HWND owner) { return MessageBoxA(owner, "one line", "One", MB_OK); },
                 {[&](HWND box) {
                   RECT client;
                   GetClientRect(box, &client);
                   boxHeightOneLine = client.bottom;
                   PressKey(VK_RETURN);
                 }});
  // Only the order of the two heights is checked, since the exact values depend on the font.
  EXPECT_GT(boxHeightTwoLines, boxHeightOneLine);
}

}  // namespace
}  // namespace controls_test
