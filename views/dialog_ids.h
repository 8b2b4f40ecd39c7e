// Ids of the dialog templates of the program's resource script that the views run, and of their
// controls.
#pragma once

namespace views::dialog_ids {

constexpr int ChooseDrive = 103;
constexpr int Data = 104;
constexpr int MiscInfo = 105;
constexpr int SlackSpace = 107;
constexpr int GraphRange = 108;
constexpr int Statistics = 109;
constexpr int SaveSurvey = 110;

constexpr int Ok = 1;      // IDOK: "OK", or "Scan drive" in the drive chooser
constexpr int Cancel = 2;  // IDCANCEL: "Cancel", Esc and the close box

constexpr int Range1024k = 1001;
constexpr int Range512k = 1002;
constexpr int Range256k = 1003;
constexpr int DriveList = 1005;
constexpr int DataList = 1006;
constexpr int Save = 1007;  // "Save..." of the Statistics dialog
constexpr int SaveFolder = 1008;
constexpr int SaveName = 1009;

}  // namespace views::dialog_ids
