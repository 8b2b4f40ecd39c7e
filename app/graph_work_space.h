// The application's workspace: adds the seven command buttons when it is created, sizes and
// centres the frame, prepares the chart and paints it. It holds the program's DriveSurvey.
#pragma once

#include "app/work_space.h"
#include "survey/drive_survey.h"

namespace app {

class GraphWorkSpace : public WorkSpace {
 public:
  // The workspace's client area at start-up: room for the whole chart.
  static constexpr int kChartAreaWidth = 598;
  static constexpr int kChartAreaHeight = 382;

  GraphWorkSpace() = default;

  // Handles WM_CREATE, WM_DESTROY and WM_PAINT; every other message goes to DefWindowProcA.
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  survey::DriveSurvey driveSurvey;

 private:
  LRESULT OnWorkSpaceCreate();
  void PaintWorkSpace();
};

}  // namespace app
