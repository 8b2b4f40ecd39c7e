#include "app/globals.h"

#include "app/exit_handlers.h"

namespace {

// Registers a clean-up action where it is defined, so that the actions follow the order of
// construction of the objects they belong to.
struct ExitHandler {
  explicit ExitHandler(void (*handler)()) { app::AddExitHandler(handler); }
};

void ReleaseButtonArray() {
  app::buttonBar.buttons.reset();
  app::buttonBar.commandIds.reset();
  app::buttonBar.capacity = 0;
  app::buttonBar.count = 0;
}

void ReleaseLinkFont() { app::aboutBox.linkFont.ReleaseFont(); }

void ReleaseChartBins() { views::FreeChart(app::chart); }

}  // namespace

namespace app {

framework::ButtonBar buttonBar;
const ExitHandler buttonBarCleanUp{ReleaseButtonArray};
framework::AboutWindow aboutBox;
const ExitHandler aboutBoxCleanUp{ReleaseLinkFont};
views::HistogramChart chart;
const ExitHandler chartCleanUp{ReleaseChartBins};
SurveyFrame mainFrame;
framework::StatusBar statusBar;
framework::ScanProgressWindow progressWindow;
GraphWorkSpace workSpace;

}  // namespace app
