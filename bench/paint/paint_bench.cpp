// Times a full repaint of a 600 x 400 window drawn like the histogram chart: a white erase,
// axes, ten dotted grid lines, nine dotted ticks, 512 one-pixel red bars and some forty texts.
// Beside it, the erase alone and the bars alone, so the report shows what each part costs
// relative to the whole.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/surface_dc.h"
#include "platform/win32_gdi.h"

namespace {

// The plot spans x 62 to 574 and y 24 to 344, which leaves room for the labels to the left and
// below. With one bar per pixel column, kPlotWidth is also the number of bins.
constexpr int kWidth = 600;
constexpr int kHeight = 400;
constexpr int kPlotLeft = 62;
constexpr int kBaseline = 344;
constexpr int kPlotWidth = 512;
constexpr int kPlotHeight = 320;

// The order of the fields matters: surface points into pixels and dc is made from surface, so each
// must be built after the one before it. The destructor frees dc while the pixels still exist.
struct Window {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight);
  platform::Surface surface{pixels.data(), kWidth, kHeight, kWidth};
  HDC dc = platform::CreateSurfaceDC(surface, POINT{0, 0}, platform::Region(RECT{0, 0, kWidth, kHeight}));
  std::vector<int> bins = std::vector<int>(kPlotWidth);

  Window() {
    // A seeded, chart-like distribution: many small files, a long tail.
    unsigned state = 20261218;
    for (int& bin : bins) {
      state = state * 1103515245u + 12345u;
      // The dividend is at most 299000 and the divisor grows with the index: bin 0 can reach
      // 299000, bin 511 only 583.
      bin = static_cast<int>((state >> 16) % 300) * 1000 / (1 + static_cast<int>(&bin - bins.data()));
    }
  }
  ~Window() { platform::DestroySurfaceDC(dc); }

  void Erase() {
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }

  void Bars() {
    // A COLORREF keeps red in its low byte, so 0x0000FF is pure red.
    HPEN red = CreatePen(PS_SOLID, 1, 0x0000FF);
    HGDIOBJ previous = SelectObject(dc, red);
    double scale = 300000.0 / kPlotHeight;
    for (int i = 0; i < kPlotWidth; ++i) {
      // One pixel stands for 937.5 files: a bin of 299000 gives 318 pixels and y 26.
      int y = kBaseline - static_cast<int>(bins[i] / scale);
      if (y < 0) y = 1;
      MoveToEx(dc, kPlotLeft + i, y, nullptr);
      // LineTo leaves out its end point, so the + 1 paints the baseline row too, and an empty bin
      // still draws one pixel.
      LineTo(dc, kPlotLeft + i, kBaseline + 1);
    }
    // GDI wants a pen out of the DC before it is deleted.
    SelectObject(dc, previous);
    DeleteObject(red);
  }

  void Repaint() {
    Erase();
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
    TextOutA(dc, 180, 2, "AMOUNT OF FILES BY SIZE - Drive C:", 34);
    TextOutA(dc, 250, 368, "File Sizes", 10);
    const char* caption = "Number of Files";
    // Writes the caption downwards, one letter every 15 pixels; the loop's 15 is the caption's
    // length.
    for (int k = 0; k < 15; ++k) TextOutA(dc, 8, 82 + k * 15, caption + k, 1);
    MoveToEx(dc, kPlotLeft - 1, kBaseline - kPlotHeight, nullptr);
    LineTo(dc, kPlotLeft - 1, kBaseline + 1);
    LineTo(dc, kPlotLeft + kPlotWidth + 1, kBaseline + 1);
    HPEN dotted = CreatePen(PS_DOT, 1, 0);
    HGDIOBJ oldPen = SelectObject(dc, dotted);
    for (int i = 1; i <= 10; ++i) {
      // The lines lie 32 pixels apart, from y 312 up to 24, which matches the labels' steps of
      // 30000 at the scale in Bars (30000 / 937.5 = 32).
      int y = kBaseline - i * kPlotHeight / 10;
      MoveToEx(dc, kPlotLeft, y, nullptr);
      LineTo(dc, kPlotLeft + kPlotWidth, y);
    }
    char label[16];
    for (int k = 0; k <= 8; ++k) {
      int x = kPlotLeft + k * 64;
      MoveToEx(dc, x, kBaseline + 4, nullptr);
      LineTo(dc, x, kBaseline - 4);
      int length = std::snprintf(label, sizeof label, "%dk", k * 64);
      // Four pixels to each side per character allow 8 for a glyph: "64k" gets a box 24 pixels
      // wide, centred on its tick.
      RECT r{x - length * 4, kBaseline + 8, x + length * 4, kBaseline + 23};
      DrawTextA(dc, label, length, &r, DT_SINGLELINE | DT_CENTER);
    }
    SelectObject(dc, oldPen);
    DeleteObject(dotted);
    Bars();
    for (int k = 0; k <= 10; ++k) {
      int length = std::snprintf(label, sizeof label, "%d", k * 30000);
      RECT r{0, kBaseline - 7 - k * 32 + 1, kPlotLeft - 3, kBaseline - 7 - k * 32 + 16};
      DrawTextA(dc, label, length, &r, DT_SINGLELINE | DT_RIGHT);
    }
    SelectObject(dc, oldFont);
  }
};

void BM_ChartRepaint(benchmark::State& state) {
  Window window;
  window.Repaint();  // the first paint loads the font and its glyphs
  for (auto _ : state) {
    window.Repaint();
    benchmark::DoNotOptimize(window.pixels.data());
  }
}
BENCHMARK(BM_ChartRepaint)->Unit(benchmark::kMillisecond);

void BM_EraseOnly(benchmark::State& state) {
  Window window;
  for (auto _ : state) {
    window.Erase();
    benchmark::DoNotOptimize(window.pixels.data());
  }
}
BENCHMARK(BM_EraseOnly)->Unit(benchmark::kMillisecond);

void BM_BarsOnly(benchmark::State& state) {
  Window window;
  for (auto _ : state) {
    window.Bars();
    benchmark::DoNotOptimize(window.pixels.data());
  }
}
BENCHMARK(BM_BarsOnly)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // The base call keeps the usual console output. The times kept are milliseconds, because each
  // benchmark here is registered with that unit.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      times_.emplace_back(run.benchmark_name(), run.GetAdjustedRealTime());
    }
  }
  double TimeOf(const std::string& name) const {
    for (const auto& [n, t] : times_)
      if (n == name) return t;
    // 0 stands for a benchmark that did not run, for example one left out by a filter; main then
    // prints no summary and divides by nothing.
    return 0;
  }

 private:
  std::vector<std::pair<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double repaint = reporter.TimeOf("BM_ChartRepaint");
  double erase = reporter.TimeOf("BM_EraseOnly");
  double bars = reporter.TimeOf("BM_BarsOnly");
  if (repaint > 0 && erase > 0 && bars > 0) {
    std::printf("paint: %.3f ms per full repaint of %d x %d; %.2f x the erase alone, %.2f x the 512 bars alone\n",
                repaint, kWidth, kHeight, repaint / erase, repaint / bars);
  }
  benchmark::Shutdown();
  return 0;
}
