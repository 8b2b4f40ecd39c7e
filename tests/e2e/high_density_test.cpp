// The desktop program on a screen of twice the usual pixel density: every window is shown at
// twice its size, pixel for pixel the 96-dpi picture enlarged, and a click at the doubled
// position of a button presses it.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "framework/button_bar.h"
#include "tests/e2e/screen_reading.h"
#include "tests/e2e/x_session.h"
#include "tests/support/temp_tree.h"

namespace e2e {
namespace {

constexpr double kWindowSeconds = 20;
constexpr double kPaintSeconds = 10;  // a window shows its first full picture
constexpr double kExitSeconds = 20;
constexpr double kPollSeconds = 0.1;
constexpr int kClientEdge = 2;  // the workspace's sunken edge below the button bar

constexpr XScreen kNormal{1024, 768, 96};
constexpr XScreen kDense{2048, 1536, 192};

// The part of `screen` that `window` covers.
Image Crop(const Image& screen, const WindowGeometry& window) {
  Image part{window.width, window.height, {}};
  part.pixels.reserve(static_cast<size_t>(window.width) * window.height);
  for (int y = window.y; y < window.y + window.height; ++y) {
    for (int x = window.x; x < window.x + window.width; ++x) {
      part.pixels.push_back(screen.Contains(x, y) ? screen.At(x, y) : Rgb{});
    }
  }
  return part;
}

// `image` with every pixel made a square of `factor` pixels.
Image Enlarge(const Image& image, int factor) {
  Image large{image.width * factor, image.height * factor, {}};
  large.pixels.reserve(static_cast<size_t>(large.width) * large.height);
  for (int y = 0; y < large.height; ++y) {
    for (int x = 0; x < large.width; ++x) large.pixels.push_back(image.At(x / factor, y / factor));
  }
  return large;
}

bool WriteImage(const Image& image, const std::string& path) {
  return WritePng(image, Box{0, 0, image.width, image.height}, path);
}

struct Started {
  Child program;
  WindowGeometry main;
};

// Starts the program on `x` with `extraEnv` and waits for its main window.
std::optional<Started> StartProgram(XSession& x, const test_support::TempTree& tree,
                                    std::map<std::string, std::string> extraEnv) {
  extraEnv.emplace("SIZORAMA_DRIVES", "D=" + tree.Root() + ",fixed");
  extraEnv.emplace("SIZORAMA_SCALE", "");
  Started started{x.Start(SIZORAMA_PROGRAM, extraEnv), {}};
  const auto id = x.WaitForWindow("^Sizorama$", kWindowSeconds);
  if (!id) return std::nullopt;
  const auto geometry = x.Geometry(*id);
  if (!geometry) return std::nullopt;
  started.main = *geometry;
  return started;
}

TEST(HighDensityScreen, ShowsTheWindowEnlargedTwiceAndTakesClicksAtDoubledPositions) {
  test_support::TempTree tree;
  tree.AddFile("a/small", 100);

  // The picture at 96 dpi, once the chart's axes are drawn, and the Start button's place in it.
  XSession normal(kNormal);
  ASSERT_TRUE(normal.Ready());
  auto first = StartProgram(normal, tree, {});
  ASSERT_TRUE(first.has_value()) << "no main window at 96 dpi";
  std::optional<Box> chart;
  std::optional<Image> screen;
  const auto paintDeadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPaintSeconds);
  while (!chart && std::chrono::steady_clock::now() < paintDeadline) {
    screen = normal.Screenshot();
    if (screen) chart = FindChart(*screen, first->main);
    if (!chart) Pause(kPollSeconds);
  }
  ASSERT_TRUE(chart.has_value()) << "no chart axes at 96 dpi";
  const Image expected = Enlarge(Crop(*screen, first->main), 2);
  // Inside the Start button: the first of the bar, which ends at the workspace's edge.
  const int startX =
      chart->left - kClientEdge + framework::ButtonBar::kFirstButtonX + 10 - first->main.x;
  const int startY =
      chart->top - kClientEdge - framework::ButtonBar::kButtonMargin - 6 - first->main.y;
  normal.Key("alt+x");
  EXPECT_EQ(first->program.WaitExit(kExitSeconds), std::optional<int>(0));

  // At 192 dpi: twice the size, and the same picture enlarged.
  XSession dense(kDense);
  ASSERT_TRUE(dense.Ready());
  auto second = StartProgram(dense, tree, {});
  ASSERT_TRUE(second.has_value()) << "no main window at 192 dpi";
  EXPECT_EQ(second->main.width, 2 * first->main.width);
  EXPECT_EQ(second->main.height, 2 * first->main.height);
  EXPECT_EQ(second->main.x, 2 * first->main.x);
  EXPECT_EQ(second->main.y, 2 * first->main.y);
  std::optional<Image> shown;
  bool same = false;
  const auto denseDeadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPaintSeconds);
  while (!same && std::chrono::steady_clock::now() < denseDeadline) {
    if (const auto full = dense.Screenshot()) {
      shown = Crop(*full, second->main);
      same = shown->width == expected.width && shown->height == expected.height && shown->pixels == expected.pixels;
    }
    if (!same) Pause(kPollSeconds);
  }
  if (!same && shown) {
    WriteImage(expected, "high-density-expected.png");
    WriteImage(*shown, "high-density-shown.png");
  }
  EXPECT_TRUE(same) << "the 192-dpi window is not the 96-dpi one enlarged twice "
                       "(see high-density-expected.png and high-density-shown.png in the test's folder)";

  // A click at the doubled position of the Start button opens the drive chooser, doubled too.
  dense.Click(second->main.x + 2 * startX, second->main.y + 2 * startY);
  const auto chooser = dense.WaitForWindow("^Choose drive$", kWindowSeconds);
  ASSERT_TRUE(chooser.has_value()) << "the click at the doubled position did not press Start";
  dense.Key("Escape");
  EXPECT_TRUE(dense.WaitForNoWindow("^Choose drive$", kWindowSeconds));
  dense.Key("alt+x");
  EXPECT_EQ(second->program.WaitExit(kExitSeconds), std::optional<int>(0));
}

// The scale each way of asking for it gives: the main window's width against 96 dpi's.
struct ScaleCase {
  const char* name;
  XScreen screen;
  const char* scaleSetting;   // SIZORAMA_SCALE
  const char* xftDpi;         // the Xft.dpi resource on the root window, or null
  int expectedScale;
};

class ScaleChoice : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleChoice, MainWindowWidthFollowsTheScale) {
  const ScaleCase& c = GetParam();
  test_support::TempTree tree;
  XSession reference(kNormal);
  ASSERT_TRUE(reference.Ready());
  auto normal = StartProgram(reference, tree, {});
  ASSERT_TRUE(normal.has_value());
  reference.Key("alt+x");
  EXPECT_EQ(normal->program.WaitExit(kExitSeconds), std::optional<int>(0));

  XSession x(c.screen);
  ASSERT_TRUE(x.Ready());
  if (c.xftDpi) {
    ASSERT_TRUE(RunCommand({"xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                            std::string("Xft.dpi:\t") + c.xftDpi + "\n"},
                           {{"DISPLAY", x.display()}}));
  }
  auto started = StartProgram(x, tree, {{"SIZORAMA_SCALE", c.scaleSetting}});
  ASSERT_TRUE(started.has_value());
  EXPECT_EQ(started->main.width, c.expectedScale * normal->main.width);
  EXPECT_EQ(started->main.height, c.expectedScale * normal->main.height);
  x.Key("alt+x");
  EXPECT_EQ(started->program.WaitExit(kExitSeconds), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ScaleChoice,
    ::testing::Values(ScaleCase{"TurnedOffOnADenseScreen", kDense, "1", nullptr, 1},
                      ScaleCase{"AskedForOnANormalScreen", kNormal, "2", nullptr, 2},
                      ScaleCase{"FromXftDpi", kNormal, "", "192", 2},
                      ScaleCase{"XftDpiOverTheScreenSize", kDense, "", "96", 1}),
    [](const ::testing::TestParamInfo<ScaleCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace e2e
