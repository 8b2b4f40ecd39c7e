// Ids of the program's resources as the application uses them. The views name the dialog,
// control and command ids they need themselves (they sit below the application); the checks
// here keep both in step with the resource script's own ids.
#pragma once

#include "app/resource.h"
#include "views/command_ids.h"
#include "views/dialog_ids.h"

namespace program_resources {

constexpr int Icon = IDI_SIZORAMA;
constexpr int Accelerators = IDR_ACCELERATORS;

}  // namespace program_resources

static_assert(dialog_ids::ChooseDrive == IDD_CHOOSE_DRIVE && dialog_ids::Data == IDD_DATA &&
              dialog_ids::MiscInfo == IDD_MISC_INFO && dialog_ids::SlackSpace == IDD_SLACK_SPACE &&
              dialog_ids::GraphRange == IDD_GRAPH_RANGE);
static_assert(dialog_ids::Range1024k == IDC_RANGE_1024K && dialog_ids::Range512k == IDC_RANGE_512K &&
              dialog_ids::Range256k == IDC_RANGE_256K && dialog_ids::DriveList == IDC_DRIVE_LIST &&
              dialog_ids::DataList == IDC_BIN_LIST);
static_assert(command_ids::Start == IDM_START && command_ids::Graph == IDM_GRAPH &&
              command_ids::Data == IDM_DATA && command_ids::MiscInfo == IDM_MISC_INFO &&
              command_ids::SlackSpace == IDM_SLACK_SPACE && command_ids::About == IDM_ABOUT &&
              command_ids::Exit == IDM_EXIT);
