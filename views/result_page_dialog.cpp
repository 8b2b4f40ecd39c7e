#include "views/result_page_dialog.h"

#include "framework/app_instance.h"
#include "views/dialog_ids.h"

namespace views {

void ShowResultPage(const framework::ButtonBar& bar, int command, HWND workspace, int templateId,
                    DLGPROC proc, const void* param) {
  if (bar.IsCommandEnabled(command) == 0) {
    return;
  }
  DialogBoxParamA(framework::AppInstance, MAKEINTRESOURCEA(templateId), workspace, proc,
                  reinterpret_cast<LPARAM>(param));
}

bool EndOnOkOrCancel(HWND dialog, WPARAM wParam) {
  const int id = LOWORD(wParam);
  if (id != dialog_ids::kOk && id != dialog_ids::kCancel) return false;
  EndDialog(dialog, 0);
  return true;
}

}  // namespace views
