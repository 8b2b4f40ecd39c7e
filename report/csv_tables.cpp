/*
 * Writes one of three survey tables as CSV, chosen by the caller. WriteCsvTable turns each figure
 * into text and hands whole rows to WriteRow, which passes each field through CsvField and adds
 * the separators. Sizes are written as exact numbers, with no human form.
 */
#include "report/csv_tables.h"

#include <initializer_list>

#include "report/size_text.h"

namespace report {
namespace {

void WriteRow(std::ostream& out, std::initializer_list<std::string> fields) {
  bool first = true;
  for (const std::string& field : fields) {
    if (!first) out << ',';
    out << CsvField(field);
    first = false;
  }
  out << "\r\n";
}

}  // namespace

std::string CsvField(std::string_view text) {
  // Plain fields pass unchanged; a"b becomes "a""b" with its outer quotes.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

void WriteCsvTable(std::ostream& out, const survey::SurveyFigures& figures, CsvTable table) {
  const survey::SizeShares& shares = figures.shares;
  switch (table) {
    case CsvTable::Bins:
      // The header names must stay in the same order as the fields of the rows below.
      WriteRow(out, {"from", "to", "files", "bytes", "cumulativeFileShare", "cumulativeByteShare"});
      for (int j = 0; j < survey::kBinCount; ++j) {
        // Bin 1 runs from 2048 to 4095, both ends included. The multiplication is done in 64 bits.
        // The two shares are cumulative and include the row's own bin.
        const std::uint64_t from = std::uint64_t{2048} * j;
        WriteRow(out, {std::to_string(from), std::to_string(from + 2047),
                       std::to_string(shares.binFiles[j]), std::to_string(shares.binBytes[j]),
                       FractionText(shares.FileShareBelow(j)), FractionText(shares.ByteShareBelow(j))});
      }
      break;
    case CsvTable::PowerOfTwo:
      WriteRow(out, {"from", "to", "files", "bytes"});
      for (const survey::PowerOfTwoClass& sizeClass : shares.powerOfTwo) {
        WriteRow(out, {std::to_string(sizeClass.from), std::to_string(sizeClass.to),
                       std::to_string(sizeClass.files), survey::DecimalText(sizeClass.bytes)});
      }
      break;
    case CsvTable::Units:
      WriteRow(out, {"clusterSize", "clusters", "allocated", "slack", "isDriveSize"});
      for (const survey::UnitRow& row : figures.units) {
        WriteRow(out, {std::to_string(row.unitSize), survey::DecimalText(row.clusters),
                       survey::DecimalText(row.allocated), survey::DecimalText(row.slack),
                       row.isDriveSize ? "true" : "false"});
      }
      break;
  }
}

}  // namespace report
