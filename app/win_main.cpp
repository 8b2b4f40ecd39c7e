#include "app/win_main.h"

#include "app/globals.h"
#include "app/desktop_report.h"
#include "app/program_resources.h"
#include "app/remembered_choices.h"
#include "framework/app_instance.h"

namespace {

constexpr int kButtonCount = 8;
constexpr int kStatusPartCount = 1;
constexpr int kStatusPartWidth = 80;  // average characters
constexpr int kStatusPartStyle = 0;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  framework::AppInstance = instance;
  app::buttonBar.ReserveButtons(kButtonCount);
  app::statusBar.ReserveParts(kStatusPartCount);
  app::statusBar.AddPart(kStatusPartWidth, kStatusPartStyle);
  if (app::mainFrame.CreateFrame(&app::workSpace, &app::buttonBar, &app::statusBar) == 0) {
    // Nothing is shown and no loop runs; the windows that were made go again, so that no
    // window outlives the run.
    if (app::mainFrame.hwnd != nullptr) {
      app::mainFrame.Destroy();
    }
    return 0;
  }
  app::LoadRememberedChoices();
  views::SetPageTextSource(app::DesktopPageText);
  app::mainFrame.ShowFrame(showCommand);
  app::mainFrame.UseAccelerators(MAKEINTRESOURCEA(app::program_resources::kAccelerators));
  const int exitCode = app::mainFrame.RunMessageLoop();
  app::SaveRememberedChoices();
  return exitCode;
}
