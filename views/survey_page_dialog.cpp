#include "views/survey_page_dialog.h"

#include "framework/center_window.h"
#include "views/dialog_ids.h"
#include "views/page_painter.h"

namespace views {

INT_PTR SurveyPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                       const survey::DriveSurvey*& shownSurvey, SurveyPageBuilder buildPage,
                       ResultPage page) {
  switch (message) {
    case WM_INITDIALOG:
      shownSurvey = reinterpret_cast<const survey::DriveSurvey*>(lParam);
      framework::CenterWindow(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case dialog_ids::Ok:
        case dialog_ids::Cancel:
          EndDialog(dialog, 0);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_PAINT:
      // Every paint builds the page anew: nothing is kept between paints.
      PaintPage(dialog, buildPage(*shownSurvey));
      return FALSE;
    case WM_COPY:
      CopyPageText(dialog, page);
      return TRUE;
    case WM_DESTROY:
      shownSurvey = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace views
