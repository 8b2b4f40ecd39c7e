#include "app/desktop_report.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "app/globals.h"
#include "app/scan_command.h"
#include "report/chart_picture.h"
#include "report/csv_tables.h"
#include "report/distribution_text.h"
#include "report/output_file.h"
#include "report/report_writers.h"
#include "survey/size_list.h"
#include "survey/slack_estimate.h"

namespace app {
namespace {

enum class SaveForm { None, Text, Json, Csv, Png };

SaveForm FormOf(const std::string& path) {
  // A dot before the last slash belongs to a folder, so "/a.csv/list" has no form, while
  // "/a/b.CSV" gives "csv" after lowering.
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return SaveForm::None;
  std::string extension = path.substr(dot + 1);
  // The lambda takes an unsigned char because tolower is undefined for negative values, which
  // bytes above 127 can be in a plain char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "txt" || extension == "text") return SaveForm::Text;
  if (extension == "json") return SaveForm::Json;
  if (extension == "csv") return SaveForm::Csv;
  if (extension == "png") return SaveForm::Png;
  return SaveForm::None;
}

report::ReportSubject DesktopSubject(const report::SurveyResult& result) {
  const std::string drive{result.drive.rootPath[0], ':'};
  return report::ReportSubject{drive, result.drive.rootPath};
}

// The chart as the workspace shows it, read back from the window's own pixels after a paint.
std::string SaveChartPicture(const std::string& path) {
  HWND workspace = workSpace.hwnd;
  // RDW_UPDATENOW has the paint done before the call returns, so the picture does not catch stale
  // pixels. The null test matters because RedrawWindow takes a null handle as the desktop window.
  if (workspace != nullptr) RedrawWindow(workspace, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  std::string error;
  return report::WriteWindowPicture(workspace, path, error) ? std::string() : error;
}

}  // namespace

report::SurveyResult DesktopSurveyResult() {
  report::SurveyResult result;
  result.drive = workSpace.driveSurvey;
  result.summary = LastScanResult().summary;
  // Bins are copied only when the chart holds at least kBinCount of them, so the copy cannot read
  // past its array; otherwise the result keeps its initial bins.
  if (chart.bins != nullptr && chart.binCount >= survey::kBinCount) {
    std::copy(chart.bins, chart.bins + survey::kBinCount, result.bins.begin());
  }
  result.axisTop = chart.axisTop;
  // The slack estimate reads result.drive, so the drive must have been copied by now.
  result.slack = survey::EstimateSlack(result.drive, survey::sizeList);
  result.allocation = LastScanResult().allocation;
  return result;
}

survey::SurveyFigures DesktopFigures(const report::SurveyResult& result) {
  return survey::ComputeFigures(result.drive, survey::sizeList, survey::kDefaultUnitShifts, result.allocation);
}

std::string DesktopPageText(views::ResultPage page) {
  if (chart.hasData == 0) return {};
  const report::SurveyResult result = DesktopSurveyResult();
  std::ostringstream out;
  switch (page) {
    case views::ResultPage::Data:
      report::WriteDataText(out, result.bins);
      break;
    case views::ResultPage::MiscInfo:
      report::WriteMiscInfoText(out, result.drive);
      break;
    case views::ResultPage::SlackSpace:
      report::WriteSlackSpaceText(out, result.drive, result.slack);
      break;
    case views::ResultPage::Statistics:
      report::WriteDistribution(out, DesktopFigures(result), false);
      break;
  }
  return out.str();
}

bool IsSaveableName(const std::string& path) { return FormOf(path) != SaveForm::None; }

// An empty answer means success. The PNG form leaves early because it needs only the window, not
// the gathered figures.
std::string SaveDesktopSurvey(const std::string& path) {
  const SaveForm form = FormOf(path);
  if (form == SaveForm::None) return "the name does not end in .txt, .json, .csv or .png";
  if (form == SaveForm::Png) return SaveChartPicture(path);
  const report::SurveyResult result = DesktopSurveyResult();
  const survey::SurveyFigures figures = DesktopFigures(result);
  std::ostringstream out;
  if (form == SaveForm::Text) {
    report::WriteTextReport(out, DesktopSubject(result), result, &figures);
  } else if (form == SaveForm::Json) {
    report::WriteJsonReport(out, DesktopSubject(result), result, &figures);
  } else {
    report::WriteCsvTable(out, figures, report::CsvTable::Bins);
  }
  // Only a complete text reaches the file, since the writers have finished with the stream by this
  // point.
  std::string error;
  if (!report::ReplaceFileContents(path, out.str(), error)) return error;
  return {};
}

}  // namespace app
