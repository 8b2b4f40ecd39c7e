/*
 * Turns a finished survey into text pages or a JSON object on a stream. The text form takes lines
 * placed in pixels, lays them on a character grid, and then adds the walk's counts and the
 * distribution. The JSON form writes its keys in a fixed order, and its pieces share one
 * convention: the histogram ends without comma or newline, so whatever follows must open with a
 * comma. Strings that come from outside go through one quoting function, which replaces malformed
 * bytes. Null figures shorten both forms.
 */
#include "report/report_writers.h"
#include "report/size_histogram_json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "report/distribution_text.h"
#include "report/size_text.h"
#include "report/terminal_text.h"
#include "survey/byte_count.h"
#include "survey/digit_string.h"
#include "survey/result_pages.h"
#include "survey/slack_estimate.h"

namespace report {
namespace {

// The desktop pages' line step and average character width, in pixels: the text form keeps
// their rows and columns.
constexpr int kPageLineStep = 16;
constexpr int kPageCharWidth = 7;
// The Data lines' count column.
constexpr std::size_t kDataCountColumn = 16;

// The length of the UTF-8 sequence at the start of `text`, or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text) {
  // Plain char may be signed, so without the cast bytes from 0x80 up could compare as negative
  // numbers.
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // Leads 0xC0 and 0xC1 could only start overlong forms of ASCII, so they fall through to the
  // final 0, as do stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After 0xE0, a second byte below 0xA0 would spell a code point under U+0800, which belongs in
    // two bytes.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // The same rule for four bytes: below 0x90 the code point would fit in three. The upper limit
    // after 0xF4 keeps the value within U+10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size test has to come first, because byte(1) must not be read from a sequence cut off
  // after its lead.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// An absent value becomes a bare null, while a present one is quoted, so a reader can tell the two
// apart.
std::string Optional(const std::optional<survey::DigitString>& value) {
  return value ? JsonString(survey::ToDecimalText(*value)) : "null";
}

// Byte counts go out as strings because many JSON readers hold numbers as doubles, which are exact
// only up to 2^53.
std::string Quoted(survey::ByteCount value) { return "\"" + survey::DecimalText(value) + "\""; }

std::string OptionalNumber(const std::optional<std::uint64_t>& value) {
  return value ? std::to_string(*value) : "null";
}

// The keys that follow the result pages' ones, in the order of the schema in docs/.
void WriteJsonFigures(std::ostream& out, const survey::SurveyFigures& figures) {
  const survey::SizeShares& shares = figures.shares;
  const survey::SizePercentiles& percentiles = figures.percentiles;
  // Writes one key with an array of kBinCount values; `item` is called with the bin's index and
  // returns the value's JSON text, quotes included where needed.
  const auto list = [&out](const char* key, auto&& item) {
    out << "  \"" << key << "\": [";
    for (int j = 0; j < survey::kBinCount; ++j) out << (j == 0 ? "" : ", ") << item(j);
    out << "],\n";
  };
  out << "  \"binWidth\": " << (1 << survey::kBinShift) << ",\n";
  list("binBytes", [&](int j) { return Quoted(shares.binBytes[j]); });
  list("cumulativeFileShares", [&](int j) { return FractionText(shares.FileShareBelow(j)); });
  list("cumulativeByteShares", [&](int j) { return FractionText(shares.ByteShareBelow(j)); });

  out << "  \"percentiles\": {";
  for (std::size_t k = 0; k < survey::kPercentileCount; ++k) {
    out << (k == 0 ? "" : ", ") << JsonString(survey::kPercentilePoints[k].name) << ": "
        << OptionalNumber(percentiles.values[k]);
  }
  out << "},\n";
  if (percentiles.mean) {
    char mean[48];
    std::snprintf(mean, sizeof mean, "%.3f", *percentiles.mean);
    out << "  \"mean\": " << mean << ",\n";
  } else {
    out << "  \"mean\": null,\n";
  }
  out << "  \"byteMedian\": " << OptionalNumber(percentiles.byteMedian) << ",\n";

  out << "  \"powerOfTwo\": [\n";
  for (int k = 0; k < survey::kPowerOfTwoClassCount; ++k) {
    const survey::PowerOfTwoClass& sizeClass = shares.powerOfTwo[k];
    out << "    {\"from\": " << sizeClass.from << ", \"to\": " << sizeClass.to
        << ", \"files\": " << sizeClass.files << ", \"bytes\": " << Quoted(sizeClass.bytes) << "}"
        << (k + 1 < survey::kPowerOfTwoClassCount ? "," : "") << '\n';
  }
  out << "  ],\n";

  if (figures.allocation) {
    const survey::AllocationTally& tally = *figures.allocation;
    out << "  \"allocatedBytes\": " << Quoted(tally.allocatedBytes) << ",\n"
        << "  \"sparseFiles\": {\"count\": " << tally.sparseFiles
        << ", \"apparentBytes\": " << Quoted(tally.sparseApparentBytes)
        << ", \"allocatedBytes\": " << Quoted(tally.sparseAllocatedBytes) << "},\n";
    const survey::SignedByteCount measured = survey::MeasuredSlack(tally);
    const survey::SignedByteCount estimated = survey::EstimatedSlack(tally);
    // The difference is positive when files take more room than their sizes suggest: 5000 measured
    // against 4096 estimated gives "904". It can be negative, hence the signed texts.
    out << "  \"measuredSlack\": {\"clusterSize\": " << tally.clusterSize
        << ", \"files\": " << tally.denseFiles
        << ", \"measured\": \"" << survey::SignedDecimalText(measured)
        << "\", \"estimated\": \"" << survey::SignedDecimalText(estimated)
        << "\", \"difference\": \"" << survey::SignedDecimalText(measured - estimated) << "\"},\n";
  } else {
    // The keys stay present as null, because ReadPart in the merge treats a missing
    // "allocatedBytes" as an error but a null one as a survey without a tally.
    out << "  \"allocatedBytes\": null,\n  \"sparseFiles\": null,\n  \"measuredSlack\": null,\n";
  }

  out << "  \"units\": [\n";
  for (std::size_t k = 0; k < figures.units.size(); ++k) {
    const survey::UnitRow& row = figures.units[k];
    out << "    {\"clusterSize\": " << row.unitSize << ", \"clusters\": " << survey::DecimalText(row.clusters)
        << ", \"allocated\": " << Quoted(row.allocated) << ", \"slack\": " << Quoted(row.slack)
        << ", \"isDriveSize\": " << (row.isDriveSize ? "true" : "false") << "}"
        << (k + 1 < figures.units.size() ? "," : "") << '\n';
  }
  out << "  ],\n";
  // From here on the object is left open after a value without a comma, so the optional key below
  // and the caller's later keys each begin with one.
  WriteJsonSizeHistogram(out, figures.histogram);
  if (figures.percentileBound) {
    char bound[32];
    std::snprintf(bound, sizeof bound, "%.7f", *figures.percentileBound);
    out << ",\n  \"percentilesApproximate\": {\"relativeBound\": " << bound << "}";
  }
}

void WritePage(std::ostream& out, const char* title, const std::vector<survey::PageLine>& lines) {
  out << title << '\n';
  for (const std::string& row : PageAsText(lines)) out << row << '\n';
}

}  // namespace

// Works in three steps: pixel positions become grid cells, the cells are sorted by row and column,
// and the texts are then appended from left to right. The sort matters because a row can only grow
// at its end.
std::vector<std::string> PageAsText(const std::vector<survey::PageLine>& lines) {
  struct Placed {
    int row;
    int column;
    const std::string* text;
  };
  std::vector<Placed> placed;
  for (const survey::PageLine& line : lines) {
    // Rounds to the nearest row, so a line slightly off the grid still joins its neighbours: a top
    // of 39 pixels is 2.44 steps and lands in row 2.
    const int row = static_cast<int>(std::lround(double(survey::LineTop(line, kPageLineStep)) / kPageLineStep));
    // Division drops the remainder, so 50 pixels right of the margin is column 7; positions left
    // of the margin go to column 0. The stored pointer refers into `lines`, which outlives
    // `placed`.
    placed.push_back({row, std::max(0, (line.x - survey::kPageLeftX) / kPageCharWidth), &line.text});
  }
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  std::vector<std::string> rows;
  if (placed.empty()) return rows;
  const int firstRow = placed.front().row;
  // Rows are counted from the first one used, so there is no blank space on top, while unused rows
  // in between stay as empty lines.
  rows.resize(placed.back().row - firstRow + 1);
  for (const Placed& p : placed) {
    std::string& row = rows[p.row - firstRow];
    // This blank keeps neighbours apart even when the earlier text has run past the next column.
    // With 10 characters in the row and the next text due at column 8, that text starts at 11 and
    // overwrites nothing.
    if (!row.empty()) row.push_back(' ');
    if (row.size() < static_cast<std::size_t>(p.column)) row.resize(p.column, ' ');
    row += *p.text;
  }
  return rows;
}

std::string JsonString(std::string_view text) {
  std::string quoted = "\"";
  while (!text.empty()) {
    const unsigned char c = static_cast<unsigned char>(text[0]);
    if (c == '"' || c == '\\') {
      quoted.push_back('\\');
      quoted.push_back(static_cast<char>(c));
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      quoted += escaped;
    } else if (const std::size_t length = Utf8SequenceLength(text); length > 0) {
      quoted.append(text.substr(0, length));
      // Leaves the last byte of the sequence for the shared step at the end of the loop, which
      // removes one byte in each case.
      text.remove_prefix(length - 1);
    } else {
      quoted += "\\ufffd";
    }
    text.remove_prefix(1);
  }
  quoted.push_back('"');
  return quoted;
}

void WriteMiscInfoText(std::ostream& out, const survey::DriveSurvey& drive) {
  WritePage(out, "Misc. info", survey::MiscInfoPage(drive));
}

void WriteSlackSpaceText(std::ostream& out, const survey::DriveSurvey& drive, const survey::SlackRows& slack) {
  WritePage(out, "Slack Space", survey::SlackSpacePage(drive, slack));
}

void WriteDataText(std::ostream& out, std::span<const std::int32_t, survey::kBinCount> bins) {
  out << "Data (non-empty ranges)\n";
  const std::vector<std::string> dataLines = survey::DataListLines(bins);
  // The bins and the list's lines run in parallel, so the same index serves both and an empty bin
  // skips its line.
  for (int j = 0; j < survey::kBinCount; ++j) {
    if (bins[j] == 0) continue;
    const std::string& line = dataLines[j];
    const std::size_t tab = line.find('\t');
    std::string range = line.substr(0, tab);
    // Pads to the count column but keeps at least one blank: a range of 9 characters grows to 16,
    // one of 18 to 19.
    range.resize(std::max(range.size() + 1, kDataCountColumn), ' ');
    out << range << line.substr(tab + 1) << '\n';
  }
}

void WriteTextReport(std::ostream& out, const ReportSubject& subject, const SurveyResult& result,
                     const survey::SurveyFigures* figures, const TextStyle& style) {
  WriteMiscInfoText(out, result.drive);
  out << '\n';
  WriteSlackSpaceText(out, result.drive, result.slack);
  out << '\n';
  WriteDataText(out, result.bins);
  out << '\n'
      << "Surveyed: " << ShownOnTerminal(subject.root) << '\n'
      << "Folders: " << result.summary.folderCount << '\n'
      << "Unreadable folders: " << result.summary.unreadableFolders << '\n'
      << "Vanished folders: " << result.summary.vanishedFolders << '\n'
      << "Unreadable entries (size unknown, not recorded): " << result.summary.unreadableEntries << '\n'
      << "Extra hard links skipped: " << result.summary.skippedLinks << '\n';
  for (const std::string& root : subject.mergedRoots) out << "Merged survey of: " << ShownOnTerminal(root) << '\n';
  // The wide total in the figures can still be given exactly when the digit form has overflowed;
  // without figures the reader is just warned.
  if (result.summary.totalOverflowed && figures != nullptr) {
    out << "The byte total passed 19 digits: the bytes in use above are not exact; the exact total is "
        << survey::DecimalText(figures->shares.totalBytes) << " bytes.\n";
  } else if (result.summary.totalOverflowed) {
    out << "The byte total passed 19 digits: the bytes in use are not exact.\n";
  }
  // Interruption is tested first, so an interrupted survey is not also blamed on a lack of memory
  // or descriptors.
  if (result.summary.interrupted) {
    out << "The survey is partial: it was interrupted before the walk ended.\n";
  } else if (!result.summary.complete) {
    out << "The survey is incomplete: for want of memory or file descriptors, " << result.summary.foldersLeftOut
        << " folders were not read and at least " << result.summary.filesLeftOut << " files not recorded.\n";
  }
  if (figures == nullptr) return;
  out << '\n';
  WriteDistribution(out, *figures, style.human);
  if (figures->percentileBound) {
    char bound[32];
    // The bound is a fraction, so 0.0078 is shown as 0.78%; the doubled percent sign prints one.
    std::snprintf(bound, sizeof bound, "%.2f%%", *figures->percentileBound * 100);
    out << "The percentiles are approximate: read from the merged surveys' size histograms, within " << bound
        << " of the exact ones.\n";
  }
}

void WriteJsonReport(std::ostream& out, const ReportSubject& subject, const SurveyResult& result,
                     const survey::SurveyFigures* figures) {
  const survey::DriveSurvey& drive = result.drive;
  // The figures' total is preferred because the drive's digits are not exact once the total has
  // overflowed.
  const std::string totalBytes =
      figures != nullptr ? survey::DecimalText(figures->shares.totalBytes) : std::string(drive.totalBytes);
  out << "{\n"
      << "  \"target\": " << JsonString(subject.target) << ",\n"
      << "  \"root\": " << JsonString(subject.root) << ",\n"
      << "  \"driveType\": " << JsonString(survey::DriveTypeName(drive.driveType)) << ",\n"
      << "  \"bytesPerSector\": " << drive.bytesPerSector << ",\n"
      << "  \"sectorsPerCluster\": " << drive.sectorsPerCluster << ",\n"
      << "  \"totalClusters\": " << drive.totalClusters << ",\n"
      << "  \"freeClusters\": " << drive.freeClusters << ",\n"
      << "  \"fileCount\": " << drive.fileCount << ",\n"
      << "  \"folderCount\": " << result.summary.folderCount << ",\n"
      << "  \"unreadableFolders\": " << result.summary.unreadableFolders << ",\n"
      << "  \"vanishedFolders\": " << result.summary.vanishedFolders << ",\n"
      << "  \"unreadableEntries\": " << result.summary.unreadableEntries << ",\n"
      << "  \"skippedLinks\": " << result.summary.skippedLinks << ",\n"
      << "  \"foldersLeftOut\": " << result.summary.foldersLeftOut << ",\n"
      << "  \"filesLeftOut\": " << result.summary.filesLeftOut << ",\n"
      << "  \"complete\": " << (result.summary.complete ? "true" : "false") << ",\n"
      << "  \"totalBytes\": " << JsonString(totalBytes) << ",\n"
      << "  \"zeroByteFiles\": " << drive.zeroByteFiles << ",\n"
      << "  \"filesOver1Meg\": " << drive.filesOver1Meg << ",\n"
      << "  \"axisTop\": " << result.axisTop << ",\n"
      << "  \"bins\": [";
  for (int j = 0; j < survey::kBinCount; ++j) out << (j == 0 ? "" : ", ") << result.bins[j];
  out << "],\n  \"slack\": [\n";
  const survey::SlackRows& rows = result.slack;
  for (int k = 0; k < survey::kSlackRowCount; ++k) {
    const survey::SlackRow& row = rows[k];
    out << "    {\"clusterSize\": " << row.clusterSize << ", \"clusters\": " << row.clusters
        << ", \"allocated\": " << Optional(row.allocated) << ", \"slack\": " << Optional(row.slack)
        << ", \"isDriveSize\": " << (row.isDriveSize ? "true" : "false") << "}"
        << (k + 1 < survey::kSlackRowCount ? "," : "") << '\n';
  }
  // Without figures the object closes here and carries no "formatVersion", so a merge refuses it
  // instead of missing the bins' bytes and the histogram later.
  if (figures == nullptr) {
    out << "  ]\n}\n";
    return;
  }
  out << "  ],\n";
  WriteJsonFigures(out, *figures);
  // Present just for a merge, so a single survey has no such key.
  if (!subject.mergedRoots.empty()) {
    out << ",\n  \"mergedTargets\": [";
    for (std::size_t i = 0; i < subject.mergedRoots.size(); ++i) {
      out << (i == 0 ? "" : ", ") << JsonString(subject.mergedRoots[i]);
    }
    out << "]";
  }
  out << ",\n  \"formatVersion\": " << kJsonFormatVersion << "\n}\n";
}

}  // namespace report
