// The common-controls status window along the bottom of the frame, divided into parts whose widths
// are given in average character widths.
#pragma once

#include <memory>

#include "framework/control.h"

namespace framework {

class StatusBar : public Control {
 public:
  // The status window's style: a visible child without a sizing grip.
  static constexpr DWORD kStatusStyle = WS_CHILD | WS_VISIBLE;

  StatusBar() = default;

  // Call in this order: ReserveParts, AddPart once per part, CreateStatus, then OnParentSize on
  // every WM_SIZE of the parent; VisibleHeight and SetPartText at any time after creation.

  // Reserves `count` parts. Answers 1 if the arrays exist; on failure no part can be added.
  int ReserveParts(int count);
  // Adds a part `width` average characters wide with the SB_SETTEXT drawing-style bits `style`;
  // calls beyond the reserved number are ignored.
  void AddPart(int width, int style);
  // Creates the status window in `parentWindow`: 1 if it exists, else 0.
  int CreateStatus(HWND parentWindow);
  // Lets the status window place itself along the parent's bottom and recomputes the part edges
  // from the right: the last part ends partCapacity average characters short of the right edge.
  void OnParentSize(WPARAM wParam, LPARAM lParam);
  // The status window's height in pixels, or 0 while it (or a parent) is hidden.
  int VisibleHeight() const;
  // Shows `text` in part `index`; an index outside the reserved parts is ignored.
  void SetPartText(int index, LPCSTR text);

  HWND parent = nullptr;
  int partCapacity = 0;
  std::unique_ptr<int[]> partWidths;
  std::unique_ptr<DWORD[]> partStyles;
  std::unique_ptr<int[]> partEdges;
  int partCount = 0;
};

}  // namespace framework
