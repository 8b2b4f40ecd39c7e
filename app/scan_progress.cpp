#include "app/scan_progress.h"

#include <cstdio>

#include "framework/status_bar.h"
#include "survey/digit_string.h"

namespace app {
namespace {

// Negative counts are shown as 0.
std::string Grouped(std::int64_t count) {
  survey::DigitString digits;
  survey::FromDecimalText(std::to_string(count < 0 ? 0 : count), digits);
  return survey::GroupThousands(digits);
}

}  // namespace

std::string ProgressDetail(std::int64_t files, std::int64_t folders, std::chrono::seconds elapsed) {
  const long long total = elapsed.count() < 0 ? 0 : elapsed.count();
  char clock[32];
  // From an hour on the clock has three parts: 3725 seconds give "1:02:05", while 125 give "2:05".
  if (total >= 3600) {
    std::snprintf(clock, sizeof clock, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  } else {
    std::snprintf(clock, sizeof clock, "%lld:%02lld", total / 60, total % 60);
  }
  // Only a count of exactly 1 takes the singular, so 0 reads "0 files".
  return Grouped(files) + (files == 1 ? " file  " : " files  ") + Grouped(folders) +
         (folders == 1 ? " folder  " : " folders  ") + clock;
}

void WalkStatusLine::Keep(std::string_view text) {
  pending_.assign(text);
  if (showNext_) {
    showNext_ = false;
    Flush();
  }
}

void WalkStatusLine::ShowNow(std::string_view text) {
  pending_.assign(text);
  Flush();
}

void WalkStatusLine::Flush() {
  if (pending_.empty()) return;
  bar_.SetPartText(part_, pending_.c_str());
  shown_.swap(pending_);
  pending_.clear();
}

}  // namespace app
