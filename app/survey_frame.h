// The application's main frame: the program's icon and title, and the dispatch of the seven
// commands of the button bar and the accelerator table.
#pragma once

#include "framework/frame_window.h"

namespace app {

class SurveyFrame : public framework::FrameWindow {
 public:
  static constexpr LPCSTR kTitle = "Sizorama";

  SurveyFrame() = default;

  void AdjustClass(WNDCLASSA& windowClass) override;
  void AdjustCreate(CREATESTRUCTA& createParams) override;
  // Looks only at the command id, the low word of wParam; unknown ids do nothing.
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
};

}  // namespace app
