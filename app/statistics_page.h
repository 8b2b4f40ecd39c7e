// The Statistics page's lines and chart, made from the survey's figures.
#pragma once

#include "report/survey_run.h"
#include "survey/survey_figures.h"
#include "views/statistics_dialog.h"

namespace app {

views::StatisticsView StatisticsPageOf(const report::SurveyResult& result,
                                       const survey::SurveyFigures& figures);

// The page of the desktop's last survey (the dialog's builder).
views::StatisticsView DesktopStatisticsPage();

}  // namespace app
