// The progress window of a long walk: the work window's one line in its sunken frame, and below
// the frame a second line that the walk keeps up to date (what it has counted, how long it runs).
#pragma once

#include <string>
#include <string_view>

#include "framework/owned_handle.h"
#include "framework/work_window.h"

namespace framework {

// Shown and destroyed as a WorkWindow. The window is one line taller than the work window and
// wide enough for kDetailChars average characters of detail; a longer detail is clipped.
class ScanProgressWindow : public WorkWindow {
 public:
  // Room kept for the detail line, in average characters.
  static constexpr int kDetailChars = 40;

  // Handles its own creation, colours and destruction; everything else is the work window's.
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Replaces the detail line; only that line is drawn again, at the next paint.
  void SetDetail(std::string_view detail);
  // The detail line's control, or none while the window is not shown.
  HWND DetailLine() const { return detailLine_; }

 private:
  LRESULT OnProgressCreate(WPARAM wParam, LPARAM lParam);

  HWND detailLine_ = nullptr;
  OwnedBrush detailBrush_;  // the detail's background, from creation to destruction
  std::string detail_;
};

}  // namespace framework
