// Ids of the program's resources as the application uses them. The views name the dialog,
// control and command ids they need themselves (they sit below the application); the checks
// here keep both in step with the resource script's own ids.
#pragma once

#include "app/resource.h"
#include "views/command_ids.h"
#include "views/dialog_ids.h"

namespace program_resources {

constexpr int kIcon = IDI_SIZORAMA;
constexpr int kAccelerators = IDR_ACCELERATORS;

}  // namespace program_resources

static_assert(views::dialog_ids::ChooseDrive == IDD_CHOOSE_DRIVE &&
              views::dialog_ids::Data == IDD_DATA && views::dialog_ids::MiscInfo == IDD_MISC_INFO &&
              views::dialog_ids::SlackSpace == IDD_SLACK_SPACE &&
              views::dialog_ids::GraphRange == IDD_GRAPH_RANGE);
static_assert(views::dialog_ids::Range1024k == IDC_RANGE_1024K &&
              views::dialog_ids::Range512k == IDC_RANGE_512K &&
              views::dialog_ids::Range256k == IDC_RANGE_256K &&
              views::dialog_ids::DriveList == IDC_DRIVE_LIST &&
              views::dialog_ids::DataList == IDC_BIN_LIST);
static_assert(views::command_ids::Start == IDM_START && views::command_ids::Graph == IDM_GRAPH &&
              views::command_ids::Data == IDM_DATA &&
              views::command_ids::MiscInfo == IDM_MISC_INFO &&
              views::command_ids::SlackSpace == IDM_SLACK_SPACE &&
              views::command_ids::About == IDM_ABOUT && views::command_ids::Exit == IDM_EXIT);
