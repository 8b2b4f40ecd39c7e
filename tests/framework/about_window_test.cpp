// The About box: its oval, the link's font and place, and the shell call on a click of the link.
#include "framework/about_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/framework/framework_test_support.h"
#include "tests/support/stand_in_opener.h"

namespace framework {

namespace {

using test_support::StandInOpener;

constexpr LPCSTR kAboutText = "Sizorama - Version 1.06\n(c) 2026 the Sizorama developers";
constexpr LPCSTR kLinkAddress = "https://sizorama.example.org/";
constexpr COLORREF kGrey = 0xC0C0C0;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kNavy = 0x800000;

// An About box whose test looks at it during its wait, once it has been painted.
class TestAbout : public AboutWindow {
 public:
  // Both rectangles are taken here because the windows are gone once Run returns. They are stored
  // before the hook runs, so a hook that ends the box cannot spoil them.
  void AfterCreate() override {
    createdRect = ScreenRect(hwnd);
    okRect = RectInParent(BoxButtons[0].hwnd);
    if (afterCreate) afterCreate(*this);
  }
  // The hook runs before the base class handles the command, while the box and its link still
  // exist and can be painted and measured.
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (onCommand) onCommand(*this);
    AboutWindow::OnCommand(wParam, lParam);
  }
  std::function<void(TestAbout&)> afterCreate;
  std::function<void(TestAbout&)> onCommand;
  RECT createdRect{};
  RECT okRect{};
};

class AboutWindowTest : public FrameworkTest {
 protected:
  void TearDown() override {
    if (IsWindow(about.hwnd)) DestroyWindow(about.hwnd);
    about.linkFont.ReleaseFont();
    owner.Destroy();
    FrameworkTest::TearDown();
  }
  int Run(LPCSTR link = kLinkAddress) {
    return about.Run(owner.hwnd, kAboutText, link, 0, MAKEINTRESOURCEA(101), 0x000000, kGrey,
                     0x808080);
  }

  CountingWindow owner{WS_POPUP | WS_VISIBLE};
  TestAbout about;
};

TEST_F(AboutWindowTest, IsAnOvalSizedFromItsTextAndCentredOverItsOwner) {
  COLORREF rimTop = 0, face = 0;
  bool iconDrawn = false;
  about.afterCreate = [](TestAbout&) { PressKey(VK_RETURN); };
  about.onCommand = [&](TestAbout& a) {
    UpdateWindow(a.hwnd);
    // The 32 x 32 icon at the top, centred: something other than the face shows there.
    for (int y = AboutWindow::kIconTop; y < AboutWindow::kIconTop + 32 && !iconDrawn; ++y) {
      for (int x = a.ovalWidth / 2 - 16; x < a.ovalWidth / 2 + 16 && !iconDrawn; ++x) {
        iconDrawn = ClientPixel(a.hwnd, x, y) != kGrey;
      }
    }
    rimTop = ClientPixel(a.hwnd, a.ovalWidth / 2, 2);
    face = ClientPixel(a.hwnd, 8, a.ovalHeight / 2);
    SnapshotWindow(a.hwnd, "about_box");
  };
  EXPECT_EQ(Run(), IDOK);
  const int width = about.widest + 4 * about.charWidth;
  const int height = (2 + 10) * about.lineHeight;
  // One pixel larger for the oval, one more from centring.
  EXPECT_EQ(about.ovalWidth, width + 1);
  EXPECT_EQ(about.ovalHeight, height + 1);
  EXPECT_EQ(about.createdRect.right - about.createdRect.left, width + 2);
  EXPECT_EQ(about.createdRect.bottom - about.createdRect.top, height + 2);
  const RECT ownerRect = ScreenRect(owner.hwnd);
  EXPECT_NEAR((about.createdRect.left + about.createdRect.right) / 2,
              (ownerRect.left + ownerRect.right) / 2, 1);
  EXPECT_NEAR((about.createdRect.top + about.createdRect.bottom) / 2,
              (ownerRect.top + ownerRect.bottom) / 2, 1);
  EXPECT_EQ(rimTop, kRed);
  EXPECT_EQ(face, kGrey);
  EXPECT_NE(about.icon, nullptr);
  EXPECT_TRUE(iconDrawn);
  // "&Ok" three lines above the bottom, centred.
  EXPECT_EQ(about.okRect, (RECT{width / 2 - 30, height - 3 * about.lineHeight, width / 2 + 30,
                                height - 3 * about.lineHeight + 30}));
}

TEST_F(AboutWindowTest, TheLinkSitsOneLineBelowTheTextInAnUnderlinedNavyFont) {
  RECT buttonRect{};
  bool navySeen = false;
  about.afterCreate = [](TestAbout&) { PressKey(VK_RETURN); };
  about.onCommand = [&](TestAbout& a) {
    UpdateWindow(a.hwnd);
    buttonRect = RectInParent(a.linkButton.hwnd);
    for (int y = a.linkRect.top; y < a.linkRect.bottom && !navySeen; ++y) {
      for (int x = a.linkRect.left; x < a.linkRect.right && !navySeen; ++x) {
        navySeen = ClientPixel(a.hwnd, x, y) == kNavy;
      }
    }
  };
  EXPECT_EQ(Run(), IDOK);
  ASSERT_EQ(about.linkPlaced, 1);
  // Two text lines from 2 lines + 32 pixels, then one empty line.
  EXPECT_EQ(about.linkRect.top,
            2 * about.lineHeight + 32 + 2 * about.lineHeight + about.lineHeight);
  EXPECT_EQ(buttonRect, about.linkRect);
  EXPECT_EQ((about.linkRect.left + about.linkRect.right) / 2, about.ovalWidth / 2);
  EXPECT_EQ(about.linkFont.logFont.lfUnderline, 1);
  EXPECT_STREQ(about.linkFont.logFont.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(about.linkFont.logFont.lfHeight, -16);
  EXPECT_TRUE(navySeen);
}

TEST_F(AboutWindowTest, AClickOnTheLinkOpensItAndEndsTheBox) {
  StandInOpener opener;
  about.afterCreate = [](TestAbout& a) {
    UpdateWindow(a.hwnd);  // places the link button
    ClickClient(a.linkButton.hwnd, 3, 3);
  };
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(opener.WaitForStart(), std::vector<std::string>{kLinkAddress});
  EXPECT_FALSE(IsWindow(about.hwnd));
}

TEST_F(AboutWindowTest, OkAndTheKeyboardCloseWithoutOpeningAnything) {
  // One opener covers all three showings, and the single check at the end answers for each of
  // them.
  StandInOpener opener;
  about.afterCreate = [](TestAbout& a) {
    UpdateWindow(a.hwnd);
    // Tab cannot reach the link: the focus stays on "&Ok".
    PressKey(VK_TAB);
    PressKey(VK_RETURN);
  };
  EXPECT_EQ(Run(), IDOK);
  // The plain letter is enough to press "&Ok", without the Alt key.
  about.afterCreate = [](TestAbout&) { PressKey('O'); };
  EXPECT_EQ(Run(), IDOK);
  about.afterCreate = [](TestAbout&) { ClickClient(BoxButtons[0].hwnd, 10, 10); };
  EXPECT_EQ(Run(), IDOK);
  std::string seen;
  EXPECT_TRUE(opener.NothingElseStarted(&seen)) << seen;
}

TEST_F(AboutWindowTest, WithoutALinkTheBoxIsShorterAndMakesNoFont) {
  about.afterCreate = [](TestAbout& a) {
    UpdateWindow(a.hwnd);
    PressKey(VK_RETURN);
  };
  EXPECT_EQ(Run(""), IDOK);
  EXPECT_EQ(about.ovalHeight, (2 + 8) * about.lineHeight + 1);
  EXPECT_EQ(about.linkPlaced, 0);
  EXPECT_EQ(about.linkButton.hwnd, nullptr);
  EXPECT_EQ(about.linkFont.font.Get(), nullptr);
}

TEST_F(AboutWindowTest, RepaintsKeepTheLinkAndEachShowingMakesItAnew) {
  HWND firstLink = nullptr, repaintedLink = nullptr;
  HFONT firstFont = nullptr, repaintedFont = nullptr;
  about.afterCreate = [](TestAbout& a) {
    UpdateWindow(a.hwnd);
    PressKey(VK_RETURN);
  };
  about.onCommand = [&](TestAbout& a) {
    firstLink = a.linkButton.hwnd;
    firstFont = a.linkFont.font.Get();
    InvalidateRect(a.hwnd, nullptr, TRUE);
    UpdateWindow(a.hwnd);
    repaintedLink = a.linkButton.hwnd;
    repaintedFont = a.linkFont.font.Get();
  };
  EXPECT_EQ(Run(), IDOK);
  ASSERT_NE(firstLink, nullptr);
  EXPECT_EQ(repaintedLink, firstLink);
  EXPECT_EQ(repaintedFont, firstFont);
  const int firstLinkId = about.linkButton.id;

  about.onCommand = nullptr;
  EXPECT_EQ(Run(), IDOK);
  EXPECT_NE(about.linkButton.hwnd, firstLink);
  EXPECT_GT(about.linkButton.id, firstLinkId);
  EXPECT_NE(about.linkFont.font.Get(), nullptr);
  // The first showing's font was released when the second was made.
  EXPECT_FALSE(DeleteObject(firstFont));
}

}  // namespace

}  // namespace framework
