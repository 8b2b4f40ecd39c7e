#include "app/globals.h"

#include "app/exit_handlers.h"

namespace {

// Registers a clean-up action where it is defined, so that the actions follow the order of
// construction of the objects they belong to.
struct ExitHandler {
  explicit ExitHandler(void (*handler)()) { AddExitHandler(handler); }
};

void ReleaseButtonArray() {
  app::buttonBar.buttons.reset();
  app::buttonBar.commandIds.reset();
  app::buttonBar.capacity = 0;
  app::buttonBar.count = 0;
}

void ReleaseLinkFont() { app::aboutBox.linkFont.ReleaseFont(); }

void ReleaseChartBins() { FreeChart(app::chart); }

}  // namespace

namespace app {

ButtonBar buttonBar;
const ExitHandler buttonBarCleanUp{ReleaseButtonArray};
AboutWindow aboutBox;
const ExitHandler aboutBoxCleanUp{ReleaseLinkFont};
HistogramChart chart;
const ExitHandler chartCleanUp{ReleaseChartBins};
SurveyFrame mainFrame;
StatusBar statusBar;
ScanProgressWindow progressWindow;
GraphWorkSpace workSpace;

}  // namespace app
