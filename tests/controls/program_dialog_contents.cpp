#include "program_dialog_contents.h"
#include "views/dialog_ids.h"

#include <string>

namespace controls_test {

void FillProgramDialog(HWND dialog) {
  if (HWND combo = GetDlgItem(dialog, views::dialog_ids::kDriveList)) {
    for (const char* drive : {"A:", "C:", "D:"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive));
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
  }
  if (HWND list = GetDlgItem(dialog, views::dialog_ids::kDataList)) {
    int stops[] = {64, 120};
    SendMessageA(list, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
    for (int j = 0; j < 512; ++j) {
      std::string line = std::to_string(2 * j) + "k - " + std::to_string(2 * j + 2) + "k\t" + std::to_string((j * 7919) % 1000);
      SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
  }
  if (GetDlgItem(dialog, views::dialog_ids::kRange512k)) {
    CheckRadioButton(dialog, views::dialog_ids::kRange1024k, views::dialog_ids::kRange256k,
                     views::dialog_ids::kRange512k);
  }
}

}  // namespace controls_test
