/*
 * Writes the distribution section as plain text, from figures that are already computed.
 * WriteDistribution goes through the totals, the percentiles, the 2 KB ranges, the size classes,
 * the measured allocation and the allocation units in that order, collecting rows of text that
 * WriteTable lines up. The tables about file sizes appear only when files were recorded, while the
 * allocation parts are written in either case. One local helper applies the choice between exact
 * and human sizes.
 */
#include "report/distribution_text.h"

#include <string>
#include <vector>

#include "report/size_text.h"

namespace report {
namespace {

// Lays rows of cells out in left-aligned columns two spaces apart, indented by two.
void WriteTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
  // Two passes: the widest cell of each column has to be known before the first line can be
  // padded. Rows may differ in length, so the widths grow as longer rows turn up.
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  for (const auto& row : rows) {
    std::string line = "  ";
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      // The last cell gets no padding, so lines don't end in blanks. In a column 5 wide, a cell of
      // 2 characters is followed by 5 spaces.
      if (c + 1 < row.size()) line.append(widths[c] - row[c].size() + 2, ' ');
    }
    out << line << '\n';
  }
}

std::string Count(std::uint64_t value) { return std::to_string(value); }

}  // namespace

void WriteDistribution(std::ostream& out, const survey::SurveyFigures& figures, bool human) {
  const survey::SizeShares& shares = figures.shares;
  const survey::SizePercentiles& percentiles = figures.percentiles;
  const auto size = [human](survey::ByteCount bytes) { return SizeText(bytes, human); };

  out << "Distribution\n"
      << "Files: " << shares.fileCount << "  Bytes: " << size(shares.totalBytes);
  // The mean is optional and is left out when absent. Exact output keeps one decimal, while human
  // output adds 0.5 before the cast to round to a whole byte: 1536.5 becomes 1537.
  if (percentiles.mean) {
    char mean[48];
    std::snprintf(mean, sizeof mean, "%.1f", *percentiles.mean);
    out << "  Mean size: " << (human ? size(static_cast<survey::ByteCount>(*percentiles.mean + 0.5)) : mean);
  }
  out << '\n';

  if (shares.fileCount == 0) {
    out << "No file was recorded.\n";
  } else {
    out << "\nFile size percentiles (nearest rank):\n";
    std::vector<std::vector<std::string>> rows;
    for (std::size_t k = 0; k < survey::kPercentileCount; ++k) {
      // The percentile values are read without a check, which relies on the file count being
      // nonzero in this branch. The byte-weighted median is tested separately, since it may be
      // absent even here.
      rows.push_back({std::string(survey::kPercentilePoints[k].name), size(*percentiles.values[k])});
    }
    WriteTable(out, rows);
    out << "Byte-weighted median: "
        << (percentiles.byteMedian ? size(*percentiles.byteMedian) : std::string("none"))
        << " (half of all bytes lie in files no larger)\n";

    out << "\nFiles and bytes per 2 KB range, and the shares of all files and bytes below its end\n"
        << "(ranges holding files):\n";
    rows = {{"below", "files", "bytes", "share of files", "share of bytes"}};
    for (int j = 0; j < survey::kBinCount; ++j) {
      // Skipping an empty range loses nothing: the shares are cumulative, so the next printed row
      // carries them on. The label is the range's upper end, so bin 0 reads "2k".
      if (shares.binFiles[j] == 0) continue;
      rows.push_back({std::to_string(2 * (j + 1)) + "k", Count(shares.binFiles[j]),
                      size(shares.binBytes[j]), ShareText(shares.FileShareBelow(j)),
                      ShareText(shares.ByteShareBelow(j))});
    }
    WriteTable(out, rows);

    out << "\nFiles and bytes by power-of-two size class (classes holding files):\n";
    rows = {{"sizes", "files", "bytes"}};
    for (const survey::PowerOfTwoClass& sizeClass : shares.powerOfTwo) {
      if (sizeClass.files == 0) continue;
      // Rounded sizes would make a class end where the next begins: a human form names the
      // first size above the class instead.
      std::string sizes = size(sizeClass.from);
      // A class holding a single size prints one number. For 1024 to 2047 the human form ends in
      // "under" the text for 2048. A class ending at UINT64_MAX keeps its own end, and the others
      // are widened to ByteCount before 1 is added.
      if (sizeClass.from != sizeClass.to) {
        sizes += human && sizeClass.to != UINT64_MAX
                     ? " - under " + size(survey::ByteCount{sizeClass.to} + 1)
                     : " - " + size(sizeClass.to);
      }
      rows.push_back({sizes, Count(sizeClass.files), size(sizeClass.bytes)});
    }
    WriteTable(out, rows);
  }

  out << "\nMeasured allocation (allocated blocks of 512 bytes, each file once):\n";
  if (!figures.allocation) {
    out << "  not measured\n";
  } else {
    const survey::AllocationTally& tally = *figures.allocation;
    out << "  Allocated: " << size(tally.allocatedBytes) << " for " << tally.files << " files\n"
        << "  Sparse files: " << tally.sparseFiles << ", holding " << size(tally.sparseApparentBytes)
        << " in " << size(tally.sparseAllocatedBytes) << " allocated\n";
    // Both slacks are signed, so their difference may fall below zero. The sign picks the word and
    // the amount is printed as positive: 4096 measured against 6144 estimated reads as below the
    // estimate by 2048.
    const survey::SignedByteCount measured = survey::MeasuredSlack(tally);
    const survey::SignedByteCount estimated = survey::EstimatedSlack(tally);
    out << "  Slack of the " << tally.denseFiles << " files that are not sparse, at "
        << SizeText(tally.clusterSize, false) << "-byte clusters: " << SignedSizeText(measured, human) << " measured, "
        << SignedSizeText(estimated, human) << " estimated";
    if (measured == estimated) {
      out << " (the same)\n";
    } else {
      const survey::SignedByteCount difference = measured - estimated;
      out << " (measured " << (difference > 0 ? "above" : "below") << " the estimate by "
          << SignedSizeText(difference > 0 ? difference : -difference, human) << ")\n";
    }
  }

  out << "\nAllocation units (* the drive's own cluster size):\n";
  std::vector<std::vector<std::string>> rows = {{"unit", "clusters", "allocated", "slack"}};
  // The row for the drive's own cluster size gets the star that the heading explains; the star is
  // part of the cell, so it counts towards the column width.
  for (const survey::UnitRow& row : figures.units) {
    rows.push_back({SizeText(row.unitSize, human) + (row.isDriveSize ? " *" : ""),
                    survey::DecimalText(row.clusters), size(row.allocated), size(row.slack)});
  }
  WriteTable(out, rows);
}

}  // namespace report
