// sizorama-report --png: the picture the tool writes, read back from the PNG file, against the
// chart the window paints for the same survey and against the picture its fields call for.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "report_process.h"
#include "tests/support/temp_tree.h"
#include "tests/views/chart_picture.h"
#include "views/workspace_chart.h"

namespace report {
namespace {

using chart_test::Expected;
using chart_test::TestPicture;

// The pixels of an 8-bit RGB or RGBA PNG file as COLORREF values; empty when it cannot be read.
std::vector<COLORREF> ReadPng(const std::string& path, int& width, int& height) {
  std::vector<COLORREF> pixels;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return pixels;
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return pixels;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    pixels.push_back(RGB(rgb[i], rgb[i + 1], rgb[i + 2]));
  }
  return pixels;
}

class ChartPictureTest : public ::testing::Test {
 protected:
  // 37 files in the first range, 12 in the fourth, 5 at 400 KB, 3 past the axis' ranges at
  // 1,034,240 bytes, one of 2 MB in no range: the count axis tops at 40.
  void MakeFixture() {
    for (int i = 0; i < 37; ++i) tree.AddFile("small/f" + std::to_string(i), i * 50);
    for (int i = 0; i < 12; ++i) tree.AddFile("f" + std::to_string(i), 6144 + i);
    for (int i = 0; i < 5; ++i) tree.AddFile("mid/f" + std::to_string(i), 409600 + i);
    for (int i = 0; i < 3; ++i) tree.AddFile("late/f" + std::to_string(i), 1034240 + i);
    tree.AddFile("large", 2 << 20);
    bins.fill(0);
    bins[0] = 37;
    bins[3] = 12;
    bins[200] = 5;
    bins[505] = 3;
  }

  test_support::TempTree tree;
  test_support::TempTree scratch;
  std::array<int32_t, 512> bins{};
};

TEST_F(ChartPictureTest, IsTheWindowsChartAtEachRange) {
  MakeFixture();
  char title[] = "AMOUNT OF FILES BY SIZE - Drive E:";
  for (int rangeKb : {1024, 512, 256}) {
    const std::string png = scratch.PathOf("chart-" + std::to_string(rangeKb) + ".png");
    const testing::ProcessResult run = testing::RunReport(
        {"--png", png, "--range", std::to_string(rangeKb), "E:"}, scratch.Root(),
        {{"SIZORAMA_DRIVES=E=" + tree.Root()}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int width = 0, height = 0;
    const std::vector<COLORREF> pixels = ReadPng(png, width, height);
    ASSERT_EQ(width, views::kWorkspaceChartWidth) << rangeKb;
    ASSERT_EQ(height, views::kWorkspaceChartHeight) << rangeKb;
    TestPicture written(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) written.Set(x, y, pixels[static_cast<std::size_t>(y) * width + x]);
    }

    // The chart as the window holds it after a survey of the same tree.
    TestPicture window(width, height);
    views::HistogramChart chart = chart_test::StartupChart(window.dc(), bins.data());
    chart.binsShown = rangeKb / 2;
    chart.hasData = 1;
    chart.axisBottom = 0;
    chart.axisTop = 40;
    chart.title = title;
    chart.titleX = 180;
    chart.titleY = 2;
    views::PaintChart(chart, window.dc());
    int differing = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) differing += written.At(x, y) != window.At(x, y);
    }
    EXPECT_EQ(differing, 0) << rangeKb << " KB";

    Expected expected;
    chart_test::DrawExpected(chart, expected);
    EXPECT_EQ(chart_test::Compare(written, expected), "") << rangeKb << " KB";
  }
}

TEST_F(ChartPictureTest, AFolderTargetIsNamedInTheTitleAndAFailedPictureIsSaid) {
  MakeFixture();
  const std::string png = scratch.PathOf("folder.png");
  const testing::ProcessResult run =
      testing::RunReport({"--json", "--png", png, tree.Root()}, scratch.Root(), {{"SIZORAMA_DRIVES="}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  int width = 0, height = 0;
  const std::vector<COLORREF> pixels = ReadPng(png, width, height);
  ASSERT_FALSE(pixels.empty());
  // The title row holds text beyond where a drive's title would end.
  TestPicture written(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) written.Set(x, y, pixels[static_cast<std::size_t>(y) * width + x]);
  }
  views::HistogramChart chart = chart_test::StartupChart(written.dc(), bins.data());
  const int driveTitleEnd = 180 + 34 * chart.charWidth;
  bool inkPastDriveTitle = false;
  for (int y = 2; y < 2 + chart.lineHeight; ++y) {
    for (int x = driveTitleEnd; x < width; ++x) inkPastDriveTitle |= written.At(x, y) == chart_test::kBlack;
  }
  EXPECT_TRUE(inkPastDriveTitle);
  EXPECT_NE(run.out.find("\"fileCount\": 58"), std::string::npos);

  const testing::ProcessResult failed = testing::RunReport(
      {"--png", scratch.PathOf("missing/chart.png"), tree.Root()}, scratch.Root(), {{"SIZORAMA_DRIVES="}});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.err.find("missing/chart.png"), std::string::npos) << failed.err;
  EXPECT_NE(failed.out.find("Distribution"), std::string::npos);  // the report is still written
}

}  // namespace
}  // namespace report
