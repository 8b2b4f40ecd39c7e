// Ids of the program's resources as the application uses them. The views name the dialog,
// control and command ids they need themselves (they sit below the application); the checks
// here keep both in step with the resource script's own ids.
#pragma once

#include "app/resource.h"
#include "views/command_ids.h"
#include "views/dialog_ids.h"

namespace app::program_resources {

constexpr int kIcon = IDI_SIZORAMA;
constexpr int kAccelerators = IDR_ACCELERATORS;

}  // namespace app::program_resources

static_assert(views::dialog_ids::kChooseDrive == IDD_CHOOSE_DRIVE &&
              views::dialog_ids::kData == IDD_DATA &&
              views::dialog_ids::kMiscInfo == IDD_MISC_INFO &&
              views::dialog_ids::kSlackSpace == IDD_SLACK_SPACE &&
              views::dialog_ids::kGraphRange == IDD_GRAPH_RANGE &&
              views::dialog_ids::kStatistics == IDD_STATISTICS &&
              views::dialog_ids::kSaveSurvey == IDD_SAVE_SURVEY);
static_assert(views::dialog_ids::kRange1024k == IDC_RANGE_1024K &&
              views::dialog_ids::kRange512k == IDC_RANGE_512K &&
              views::dialog_ids::kRange256k == IDC_RANGE_256K &&
              views::dialog_ids::kDriveList == IDC_DRIVE_LIST &&
              views::dialog_ids::kDataList == IDC_BIN_LIST && views::dialog_ids::kSave == IDC_SAVE &&
              views::dialog_ids::kSaveFolder == IDC_SAVE_FOLDER &&
              views::dialog_ids::kSaveName == IDC_SAVE_NAME);
static_assert(views::command_ids::kStart == IDM_START && views::command_ids::kGraph == IDM_GRAPH &&
              views::command_ids::kData == IDM_DATA &&
              views::command_ids::kMiscInfo == IDM_MISC_INFO &&
              views::command_ids::kSlackSpace == IDM_SLACK_SPACE &&
              views::command_ids::kAbout == IDM_ABOUT && views::command_ids::kExit == IDM_EXIT &&
              views::command_ids::kStatistics == IDM_STATISTICS);
