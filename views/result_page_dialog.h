// The one dialog procedure body of the result pages that paint a record anew at every paint:
// Misc info and Slack Space (a DriveSurvey) and Statistics (its StatisticsSource). Each keeps the
// record it was opened with in a slot of its own while it is open, centres itself, ends with 0 on
// OK or Cancel, paints with its own painter and copies its page's text on Ctrl+C.
#pragma once

#include "framework/button_bar.h"
#include "framework/center_window.h"
#include "platform/win32.h"
#include "views/page_copy.h"

namespace views {

// What one result page adds to the shared body.
template <typename Shown>
struct ResultPageParts {
  ResultPage page;                                 // what Ctrl+C copies
  void (*paint)(HWND dialog, const Shown& shown);  // the whole WM_PAINT; nothing kept between paints
  // A command of the page's own, neither OK nor Cancel: true when it took it. None takes none.
  bool (*command)(HWND dialog, int id, const Shown& shown) = nullptr;
};

// A result page's command: runs dialog `templateId` with `proc` and `param` over `workspace`
// when the bar's button of `command` is enabled (so never before a scan), else does nothing.
void ShowResultPage(const framework::ButtonBar& bar, int command, HWND workspace, int templateId,
                    DLGPROC proc, const void* param);

// OK and Cancel (Esc, the close box) end a result dialog with 0: true when the WM_COMMAND's id
// in `wParam` was one of them.
bool EndOnOkOrCancel(HWND dialog, WPARAM wParam);

// `shown` is the dialog's own slot for the record (the creation parameter) while it is open.
template <typename Shown>
INT_PTR ResultPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                       const Shown*& shown, const ResultPageParts<Shown>& parts) {
  switch (message) {
    case WM_INITDIALOG:
      shown = reinterpret_cast<const Shown*>(lParam);
      framework::CenterWindow(dialog);
      return TRUE;
    case WM_COMMAND:
      if (EndOnOkOrCancel(dialog, wParam)) return TRUE;
      return parts.command != nullptr && parts.command(dialog, LOWORD(wParam), *shown) ? TRUE
                                                                                       : FALSE;
    case WM_PAINT:
      parts.paint(dialog, *shown);
      return FALSE;
    case WM_COPY:
      CopyPageText(dialog, parts.page);
      return TRUE;
    case WM_DESTROY:
      shown = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace views
