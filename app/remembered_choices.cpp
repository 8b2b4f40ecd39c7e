#include "app/remembered_choices.h"

#include <cstdio>

#include "app/globals.h"
#include "app/settings_file.h"
#include "views/drive_chooser.h"
#include "views/graph_range_dialog.h"

namespace app {
namespace {

constexpr int kFullRangeKb = 1024;  // RangeChoice 0; each next choice halves it

Settings remembered;

int RangeChoiceOf(int rangeKb) {
  int choice = 0;
  while (choice < 2 && (kFullRangeKb >> choice) != rangeKb) ++choice;
  return choice;
}

}  // namespace

std::string& LastSaveFolder() { return remembered.saveFolder; }

void LoadRememberedChoices() {
  const SettingsRead read = ReadSettings(SettingsPath());
  if (!read.problem.empty()) {
    std::fprintf(stderr, "sizorama: settings not used (%s); starting with the defaults\n", read.problem.c_str());
  }
  remembered = read.settings;
  // A target named on the command line comes before the remembered one.
  if (views::DriveTyped.empty()) views::DriveTyped = remembered.drive;
  views::RangeChoice = RangeChoiceOf(remembered.rangeKb);
  chart.binsShown = views::BinsForRangeChoice(views::RangeChoice);
}

void SaveRememberedChoices() {
  // What the chooser took last: typed text, or the letter of the list item scanned.
  if (!views::DriveTyped.empty()) {
    remembered.drive = views::DriveTyped;
  } else if (views::DriveChoice != views::kNoDriveChoice) {
    remembered.drive = std::string{workSpace.driveSurvey.rootPath[0], ':'};
  }
  remembered.rangeKb = kFullRangeKb >> views::RangeChoice;
  const std::string path = SettingsPath();
  const std::string error = path.empty() ? "no folder for them" : WriteSettings(path, remembered);
  if (!error.empty()) std::fprintf(stderr, "sizorama: the settings were not saved: %s\n", error.c_str());
}

}  // namespace app
