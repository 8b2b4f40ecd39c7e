#include "report/chart_picture.h"

#include <algorithm>
#include <vector>

#include "platform/display/display.h"
#include "platform/display/png_file.h"
#include "platform/gdi/surface.h"
#include "platform/win32.h"
#include "report/output_file.h"
#include "report/terminal_text.h"
#include "views/histogram_chart.h"
#include "views/workspace_chart.h"

namespace report {
namespace {

constexpr char kPictureClass[] = "SizoramaChartPicture";
constexpr int kHeadlessScreenWidth = 1024;
constexpr int kHeadlessScreenHeight = 768;

// The chart the picture window paints; set only while a picture is drawn.
const views::HistogramChart* paintedChart = nullptr;

LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    // The same steps as the workspace's paint.
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (paintedChart != nullptr) views::PaintChart(*paintedChart, dc);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterPictureClass() {
  // A class name can be registered only once per process, so success is remembered, while a failed
  // attempt is tried again on the next call.
  static bool registered = false;
  if (registered) return true;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = PictureProc;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kPictureClass;
  registered = RegisterClassA(&windowClass) != 0;
  return registered;
}

}  // namespace

bool WriteWindowPicture(HWND window, const std::string& path, std::string& error) {
  RECT client{};
  // A client rectangle starts at 0,0, so right and bottom are its width and height.
  if (window == nullptr || !GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) {
    error = "the chart is not shown";
    return false;
  }
  const int width = client.right;
  const int height = client.bottom;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  HDC dc = GetDC(window);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[static_cast<std::size_t>(y) * width + x] = platform::PixelFromColor(GetPixel(dc, x, y));
    }
  }
  ReleaseDC(window, dc);

  ReplacingFile file(path);
  if (!file.Ok()) {
    error = file.Error();
    return false;
  }
  // The rows were stored without padding, so the stride equals the width. The image goes to the
  // temporary path, and Commit is reached only after a full write.
  if (!platform::display::WritePngFile(file.TemporaryPath(), pixels.data(), width, height, width)) {
    error = "cannot write '" + path + "'";
    return false;
  }
  if (!file.Commit()) {
    error = file.Error();
    return false;
  }
  return true;
}

std::string ChartPictureTitle(const std::string& target, char driveLetter, bool targetIsDrive) {
  std::string title = views::ChartTitle;
  if (targetIsDrive) {
    title[views::kChartTitleLetter] = driveLetter;
    return title;
  }
  title.resize(title.find("Drive"));
  AppendShownOnTerminal(title, target);
  return title;
}

bool WriteChartPicture(const std::string& path, const ChartPictureContent& content, std::string& error) {
  namespace display = platform::display;
  // Asking for the current display would open the X display first; the headless one is chosen
  // outright, once.
  static bool headlessChosen = false;
  if (!headlessChosen) {
    display::UseDisplay(display::CreateHeadlessDisplay(kHeadlessScreenWidth, kHeadlessScreenHeight));
    headlessChosen = true;
  }
  if (!RegisterPictureClass()) {
    error = "cannot draw the chart picture";
    return false;
  }
  HWND window = CreateWindowExA(0, kPictureClass, "", WS_POPUP, 0, 0, views::kWorkspaceChartWidth,
                                views::kWorkspaceChartHeight, nullptr, nullptr, nullptr, nullptr);
  if (window == nullptr) {
    error = "cannot draw the chart picture";
    return false;
  }

  views::HistogramChart chart;
  if (!views::InitChart(chart, survey::kBinCount, window,
                        static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT)))) {
    DestroyWindow(window);
    error = "not enough memory for the chart picture";
    return false;
  }
  std::copy(content.bins.begin(), content.bins.end(), chart.bins);
  chart.binsShown = content.rangeKb / 2;  // 2 KB a bin
  views::SetWorkspaceCaptions(chart);
  views::ShowSurveyOnChart(chart, content.axisTop, content.title.c_str());

  paintedChart = &chart;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  paintedChart = nullptr;

  const bool written = WriteWindowPicture(window, path, error);
  views::FreeChart(chart);
  DestroyWindow(window);
  return written;
}

}  // namespace report
