// Ids of the dialog templates of the program's resource script that the views run, and of their
// controls.
#pragma once

namespace views::dialog_ids {

constexpr int kChooseDrive = 103;
constexpr int kData = 104;
constexpr int kMiscInfo = 105;
constexpr int kSlackSpace = 107;
constexpr int kGraphRange = 108;
constexpr int kStatistics = 109;
constexpr int kSaveSurvey = 110;

constexpr int kOk = 1;      // IDOK: "OK", or "Scan drive" in the drive chooser
constexpr int kCancel = 2;  // IDCANCEL: "Cancel", Esc and the close box

constexpr int kRange1024k = 1001;
constexpr int kRange512k = 1002;
constexpr int kRange256k = 1003;
constexpr int kDriveList = 1005;
constexpr int kDataList = 1006;
constexpr int kSave = 1007;  // "Save..." of the Statistics dialog
constexpr int kSaveFolder = 1008;
constexpr int kSaveName = 1009;

}  // namespace views::dialog_ids
