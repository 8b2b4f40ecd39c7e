/*
 * Combines several JSON surveys into one result, as if their folders had been surveyed together.
 * Each text is parsed and read into a part of its own, and checked against the earlier ones;
 * summing starts once they have all passed. Counts are added in 64 bits or wider and narrowed at
 * the end, when the values that cannot be added, such as percentiles, slack rows and the axis top,
 * are worked out from the sums. The parts hold no single file sizes, so percentiles and the byte
 * median come from the merged histogram.
 */
#include "report/survey_merge.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "report/json_reader.h"
#include "survey/byte_count.h"
#include "survey/size_histogram.h"
#include "survey/slack_estimate.h"
#include "survey/survey_statistics.h"

namespace report {
namespace {

using survey::ByteCount;

// Reads one survey's members, failing with the first thing that is missing or malformed.
class SurveyReader {
 public:
  // Keeps references to both arguments, so they must outlive the reader. `error` should arrive
  // empty, because messages are stored just while it is.
  SurveyReader(const JsonValue& root, std::string& error) : root_(root), error_(error) {}

  // Returns null for a missing key after noting it. The number readers accept that null and fail,
  // which lets calls be nested without a check in between.
  const JsonValue* Member(const JsonValue& object, const char* key) {
    const JsonValue* value = object.Find(key);
    if (value == nullptr && error_.empty()) error_ = std::string("no \"") + key + "\"";
    return value;
  }
  const JsonValue* Member(const char* key) { return Member(root_, key); }

  // A count written as a JSON number or as a decimal string: digits only, within 128 bits.
  bool Wide(const JsonValue* value, const char* what, ByteCount& out) {
    // No message here: Member has already named the missing key.
    if (value == nullptr) return false;
    const std::string& digits = value->text;
    // The greatest 128-bit number has 39 digits, so longer text is refused before any arithmetic.
    // Signs, points and exponents fail the digit test.
    const bool shaped = (value->kind == JsonValue::Kind::Number || value->kind == JsonValue::Kind::String) &&
                        !digits.empty() && digits.size() <= 39 &&
                        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!shaped) return Bad(what);
    ByteCount result = 0;
    for (char c : digits) {
      const ByteCount next = result * 10 + static_cast<unsigned>(c - '0');
      // Some 39-digit numbers are still too big. The unsigned sum then wraps round, and dividing
      // it by 10 no longer gives back the previous value.
      if (next / 10 != result) return Bad(what);
      result = next;
    }
    out = result;
    return true;
  }
  bool Count(const JsonValue* value, const char* what, std::uint64_t& out) {
    ByteCount wide = 0;
    if (!Wide(value, what, wide)) return false;
    if (wide > UINT64_MAX) return Bad(what);
    out = static_cast<std::uint64_t>(wide);
    return true;
  }
  bool Count(const char* key, std::uint64_t& out) { return Count(Member(key), key, out); }
  bool Signed(const JsonValue* value, const char* what, survey::SignedByteCount& out) {
    if (value == nullptr || value->kind != JsonValue::Kind::String) return Bad(what);
    // The sign is cut from a copy so that Wide can apply its digit rules to the rest: "-904" is
    // read as 904 and then negated.
    JsonValue magnitude = *value;
    const bool negative = !magnitude.text.empty() && magnitude.text[0] == '-';
    if (negative) magnitude.text.erase(0, 1);
    ByteCount wide = 0;
    if (!Wide(&magnitude, what, wide)) return false;
    out = negative ? -static_cast<survey::SignedByteCount>(wide) : static_cast<survey::SignedByteCount>(wide);
    return true;
  }
  const JsonValue* List(const char* key, std::size_t length) {
    const JsonValue* value = Member(key);
    if (value == nullptr) return nullptr;
    // A length of 0 means that any number of items will do, as for the allocation units, whose
    // count is chosen per run.
    if (value->kind != JsonValue::Kind::Array || (length != 0 && value->items.size() != length)) {
      Bad(key);
      return nullptr;
    }
    return value;
  }
  bool Bad(const char* what) {
    // Keeps the first message, so an outer call that fails because an inner one did cannot hide
    // the cause. The constant false lets callers return the call directly.
    if (error_.empty()) error_ = std::string("\"") + what + "\" is not what a survey holds";
    return false;
  }

 private:
  const JsonValue& root_;
  std::string& error_;
};

// Inverts DriveTypeName by trying the codes in turn; a name that matches none counts as an unknown
// drive.
std::uint32_t DriveTypeOf(const std::string& name) {
  for (std::uint32_t code = 0; code <= DRIVE_RAMDISK; ++code) {
    if (survey::DriveTypeName(code) == name) return code;
  }
  return DRIVE_UNKNOWN;
}

// The result's counts are 32-bit signed, so a sum of 3000000000 is held at 2147483647 instead of
// turning negative.
std::int32_t Clamped(std::uint64_t value) { return static_cast<std::int32_t>(std::min<std::uint64_t>(value, INT32_MAX)); }

// What one survey adds, read from its JSON.
struct SurveyPart {
  std::string root;
  survey::DriveSurvey drive;
  std::uint64_t counts[8] = {};  // files, folders and the walk's six counts, in SummaryKeys order
  bool complete = false;
  std::array<std::uint64_t, survey::kBinCount> bins{};
  survey::SlackClusters clusters{};
  survey::SizeShares shares;
  std::vector<survey::UnitRow> units;
  std::optional<survey::AllocationTally> allocation;
  survey::SizeHistogram histogram;
};

// The positions carry meaning: ReadPart takes counts[7] as the file count, and MergeSurveys
// unpacks its sums by the same indexes. A change of order here has to be made in both.
constexpr const char* kSummaryKeys[] = {"folderCount", "unreadableFolders", "vanishedFolders", "unreadableEntries",
                                        "skippedLinks", "foldersLeftOut", "filesLeftOut", "fileCount"};

// Fills `part` from one parsed survey and stops at the first failure, leaving the part half
// filled. The version is tested before the other keys, so a survey of another version is reported
// as such and not as one with a missing key.
bool ReadPart(const JsonValue& json, SurveyPart& part, std::string& error) {
  SurveyReader read(json, error);
  if (json.kind != JsonValue::Kind::Object) return read.Bad("the whole text");
  const JsonValue* version = read.Member("formatVersion");
  if (version == nullptr) {
    // Replaces the message Member has just stored with one that says what kind of file was
    // expected.
    error = "not a survey of sizorama-report --format json (no \"formatVersion\")";
    return false;
  }
  if (version->kind != JsonValue::Kind::Number || version->text != std::to_string(kJsonFormatVersion)) {
    error = "a survey of format version " + version->text + "; this program reads version " +
            std::to_string(kJsonFormatVersion);
    return false;
  }
  const JsonValue* root = read.Member("root");
  const JsonValue* driveType = read.Member("driveType");
  if (root == nullptr || driveType == nullptr) return false;
  if (root->kind != JsonValue::Kind::String) return read.Bad("root");
  part.root = root->text;
  part.drive.driveType = DriveTypeOf(driveType->text);

  std::uint64_t geometry[4] = {};
  const char* geometryKeys[] = {"bytesPerSector", "sectorsPerCluster", "totalClusters", "freeClusters"};
  for (int k = 0; k < 4; ++k) {
    // The drive's geometry fields have 32 bits, so larger numbers are refused here and the casts
    // below lose nothing.
    if (!read.Count(geometryKeys[k], geometry[k]) || geometry[k] > UINT32_MAX) return read.Bad(geometryKeys[k]);
  }
  part.drive.bytesPerSector = static_cast<std::uint32_t>(geometry[0]);
  part.drive.sectorsPerCluster = static_cast<std::uint32_t>(geometry[1]);
  part.drive.totalClusters = static_cast<std::uint32_t>(geometry[2]);
  part.drive.freeClusters = static_cast<std::uint32_t>(geometry[3]);
  for (int k = 0; k < 8; ++k) {
    if (!read.Count(kSummaryKeys[k], part.counts[k])) return false;
  }
  const JsonValue* complete = read.Member("complete");
  if (complete == nullptr || complete->kind != JsonValue::Kind::Bool) return read.Bad("complete");
  part.complete = complete->boolean;

  const JsonValue* bins = read.List("bins", survey::kBinCount);
  const JsonValue* binBytes = read.List("binBytes", survey::kBinCount);
  if (bins == nullptr || binBytes == nullptr) return false;
  for (int j = 0; j < survey::kBinCount; ++j) {
    std::uint64_t bytes = 0;
    if (!read.Count(&bins->items[j], "bins", part.bins[j]) || !read.Count(&binBytes->items[j], "binBytes", bytes)) {
      return false;
    }
    part.shares.binFiles[j] = part.bins[j];
    part.shares.binBytes[j] = bytes;
  }
  // Needs the counts read above, where index 7 is "fileCount".
  part.shares.fileCount = part.counts[7];
  if (!read.Wide(read.Member("totalBytes"), "totalBytes", part.shares.totalBytes)) return false;

  const JsonValue* slack = read.List("slack", survey::kSlackRowCount);
  if (slack == nullptr) return false;
  for (int k = 0; k < survey::kSlackRowCount; ++k) {
    // Only the clusters are taken from a slack row; its allocated and slack bytes are worked out
    // again from the merged clusters.
    if (!read.Count(read.Member(slack->items[k], "clusters"), "slack", part.clusters[k])) return false;
  }

  const JsonValue* classes = read.List("powerOfTwo", survey::kPowerOfTwoClassCount);
  if (classes == nullptr) return false;
  for (int k = 0; k < survey::kPowerOfTwoClassCount; ++k) {
    const JsonValue& item = classes->items[k];
    if (!read.Count(read.Member(item, "files"), "powerOfTwo", part.shares.powerOfTwo[k].files) ||
        !read.Wide(read.Member(item, "bytes"), "powerOfTwo", part.shares.powerOfTwo[k].bytes)) {
      return false;
    }
  }

  const JsonValue* units = read.List("units", 0);
  if (units == nullptr) return false;
  for (const JsonValue& item : units->items) {
    survey::UnitRow row;
    const JsonValue* isDrive = read.Member(item, "isDriveSize");
    // A unit must be a power of two, which also rules out 0, because the shift below is its count
    // of trailing zero bits: 4096 gives 12.
    if (!read.Count(read.Member(item, "clusterSize"), "units", row.unitSize) || !std::has_single_bit(row.unitSize) ||
        !read.Wide(read.Member(item, "clusters"), "units", row.clusters) ||
        !read.Wide(read.Member(item, "allocated"), "units", row.allocated) ||
        !read.Wide(read.Member(item, "slack"), "units", row.slack) || isDrive == nullptr) {
      return read.Bad("units");
    }
    row.shift = static_cast<unsigned>(std::countr_zero(row.unitSize));
    row.isDriveSize = isDrive->boolean;
    part.units.push_back(row);
  }

  const JsonValue* allocated = read.Member("allocatedBytes");
  if (allocated == nullptr) return false;
  // Null marks a survey without an allocation tally; its part then keeps an empty optional, and
  // the two related keys are not read.
  if (allocated->kind != JsonValue::Kind::Null) {
    survey::AllocationTally tally;
    const JsonValue* sparse = read.Member("sparseFiles");
    const JsonValue* measured = read.Member("measuredSlack");
    if (sparse == nullptr || measured == nullptr) return false;
    survey::SignedByteCount measuredSlack = 0, estimatedSlack = 0;
    if (!read.Wide(allocated, "allocatedBytes", tally.allocatedBytes) ||
        !read.Count(read.Member(*sparse, "count"), "sparseFiles", tally.sparseFiles) ||
        !read.Wide(read.Member(*sparse, "apparentBytes"), "sparseFiles", tally.sparseApparentBytes) ||
        !read.Wide(read.Member(*sparse, "allocatedBytes"), "sparseFiles", tally.sparseAllocatedBytes) ||
        !read.Count(read.Member(*measured, "clusterSize"), "measuredSlack", tally.clusterSize) ||
        !read.Count(read.Member(*measured, "files"), "measuredSlack", tally.denseFiles) ||
        !read.Signed(read.Member(*measured, "measured"), "measuredSlack", measuredSlack) ||
        !read.Signed(read.Member(*measured, "estimated"), "measuredSlack", estimatedSlack)) {
      return false;
    }
    // Every recorded file is tallied, as sparse or not: the others' bytes are the rest of the total.
    tally.files = tally.sparseFiles + tally.denseFiles;
    // The min keeps the unsigned subtraction from wrapping when the sparse files claim more bytes
    // than the total.
    tally.denseApparentBytes = part.shares.totalBytes - std::min(part.shares.totalBytes, tally.sparseApparentBytes);
    // Slack is allocated bytes less apparent bytes, so adding it back restores the allocated ones:
    // 10000 bytes with a slack of 2288 give 12288. Slack may be negative, and a sum below zero is
    // held at 0.
    const auto plus = [&](survey::SignedByteCount slackBytes) {
      const survey::SignedByteCount bytes = static_cast<survey::SignedByteCount>(tally.denseApparentBytes) + slackBytes;
      return bytes < 0 ? ByteCount{0} : static_cast<ByteCount>(bytes);
    };
    tally.denseAllocatedBytes = plus(measuredSlack);
    tally.denseEstimatedBytes = plus(estimatedSlack);
    part.allocation = tally;
  }

  const JsonValue* histogram = read.Member("sizeHistogram");
  if (histogram == nullptr) return false;
  const JsonValue* buckets = read.Member(*histogram, "buckets");
  if (buckets == nullptr || buckets->kind != JsonValue::Kind::Array) return read.Bad("sizeHistogram");
  for (const JsonValue& bucket : buckets->items) {
    std::uint64_t low = 0, files = 0;
    if (bucket.kind != JsonValue::Kind::Array || bucket.items.size() != 2 ||
        !read.Count(&bucket.items[0], "sizeHistogram", low) || !read.Count(&bucket.items[1], "sizeHistogram", files)) {
      return read.Bad("sizeHistogram");
    }
    const std::size_t index = survey::HistogramBucketOf(low);
    // A bucket is named by its lowest size, so a number that falls inside a bucket shows that the
    // histogram was not cut the same way.
    if (survey::HistogramBucketLow(index) != low) return read.Bad("sizeHistogram");
    part.histogram.counts[index] += files;
  }
  return true;
}

// The byte-weighted median read from a histogram, each bucket's bytes taken at its midpoint.
std::optional<std::uint64_t> HistogramByteMedian(const survey::SizeHistogram& histogram) {
  ByteCount total = 0;
  // Adding half the width to the low end avoids the overflow that low + high could cause for very
  // large sizes.
  const auto middle = [](std::size_t b) {
    const std::uint64_t low = survey::HistogramBucketLow(b);
    return low + (survey::HistogramBucketHigh(b) - low) / 2;
  };
  for (std::size_t b = 0; b < histogram.counts.size(); ++b) total += ByteCount{histogram.counts[b]} * middle(b);
  // Without files, or with files just in buckets whose midpoint is 0, there are no bytes to halve.
  if (total == 0) return std::nullopt;
  ByteCount below = 0;
  for (std::size_t b = 0; b < histogram.counts.size(); ++b) {
    below += ByteCount{histogram.counts[b]} * middle(b);
    // The half is rounded up: with 7 bytes in total, the median is the first bucket at which the
    // running sum reaches 4.
    if (below >= (total + 1) / 2) return middle(b);
  }
  return std::nullopt;
}

}  // namespace

// Reads and checks the surveys first, and touches `merged` only after the last has passed, so a
// false answer leaves it as it was.
bool MergeSurveys(const std::vector<SurveyFile>& files, MergedSurvey& merged, std::string& error) {
  std::vector<SurveyPart> parts(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string why;
    const std::optional<JsonValue> json = ReadJson(files[i].text, why);
    if (!json) {
      error = files[i].name + ": not a survey: not JSON (" + why + ")";
      return false;
    }
    if (!ReadPart(*json, parts[i], why)) {
      // Messages that already say what the file is go out unchanged, the others get a prefix. The
      // two openings must match the texts set in ReadPart.
      error = files[i].name + ": " + (why.rfind("a survey of format", 0) == 0 || why.rfind("not a survey", 0) == 0
                                          ? why
                                          : "not a survey: " + why);
      return false;
    }
    for (std::size_t j = 0; j < i; ++j) {
      // Taking one root twice would count its files twice. Roots are compared as text, exactly as
      // the surveys recorded them.
      if (parts[j].root == parts[i].root) {
        error = files[i].name + ": surveys the same root as " + files[j].name + " (" + parts[i].root +
                "); a merge takes each root once";
        return false;
      }
    }
    const auto sameUnits = [&](const survey::UnitRow& a, const survey::UnitRow& b) { return a.unitSize == b.unitSize; };
    // Comparing with the first survey is enough, since equality with it makes them equal to one
    // another. The order of the units counts too.
    if (!std::equal(parts[i].units.begin(), parts[i].units.end(), parts[0].units.begin(), parts[0].units.end(),
                    sameUnits)) {
      error = files[i].name + ": made for other allocation units (--cluster-sizes) than " + files[0].name;
      return false;
    }
  }

  SurveyResult& result = merged.result;
  survey::SurveyFigures& figures = merged.figures;
  const SurveyPart& first = parts.front();
  // The geometry comes from the first survey, so the merged slack rows and the drive's cluster
  // size refer to that drive.
  result.drive = first.drive;
  survey::SetDriveLetter(result.drive, 'C');
  survey::ScanSummary& summary = result.summary;
  std::uint64_t sums[8] = {};
  survey::SlackClusters clusters{};
  std::array<std::uint64_t, survey::kBinCount> bins{};
  summary.complete = true;
  figures.shares = survey::ComputeSizeShares(survey::SizeList{});  // the classes' bounds, no files
  figures.units = first.units;
  // The rows are copied for their unit sizes and then emptied, because the loop below adds the
  // first survey again with the rest.
  for (survey::UnitRow& row : figures.units) row.clusters = row.allocated = row.slack = 0;
  if (first.allocation) {
    survey::AllocationTally none;  // no file yet, at the first survey's cluster size
    none.clusterSize = first.allocation->clusterSize;
    figures.allocation = none;
  }
  for (const SurveyPart& part : parts) {
    for (int k = 0; k < 8; ++k) sums[k] += part.counts[k];
    for (int k = 0; k < survey::kSlackRowCount; ++k) clusters[k] += part.clusters[k];
    for (int j = 0; j < survey::kBinCount; ++j) bins[j] += part.bins[j];
    summary.complete = summary.complete && part.complete;
    survey::MergeSizeShares(figures.shares, part.shares);
    survey::MergeUnitRows(figures.units, part.units);
    // Tallies add up only at one cluster size. The first part without a tally, or with another
    // size, drops the merged one for good, since an empty optional fails this test for the parts
    // that follow.
    if (figures.allocation && part.allocation && part.allocation->clusterSize == figures.allocation->clusterSize) {
      survey::MergeTallies(*figures.allocation, *part.allocation);
    } else {
      figures.allocation.reset();
    }
    survey::MergeSizeHistograms(figures.histogram, part.histogram);
    merged.subject.mergedRoots.push_back(part.root);
  }
  summary.folderCount = Clamped(sums[0]);
  summary.unreadableFolders = Clamped(sums[1]);
  summary.vanishedFolders = Clamped(sums[2]);
  summary.unreadableEntries = Clamped(sums[3]);
  summary.skippedLinks = Clamped(sums[4]);
  summary.foldersLeftOut = Clamped(sums[5]);
  summary.filesLeftOut = Clamped(sums[6]);
  result.drive.fileCount = Clamped(sums[7]);

  const std::string total = survey::DecimalText(figures.shares.totalBytes);
  summary.totalOverflowed = total.size() > survey::kMaxDigits;
  // The copy includes the terminator, hence the strict comparison with the buffer's size.
  if (total.size() < survey::kTotalBytesSize) std::memcpy(result.drive.totalBytes, total.c_str(), total.size() + 1);
  for (int j = 0; j < survey::kBinCount; ++j) result.bins[j] = Clamped(bins[j]);
  result.drive.zeroByteFiles = Clamped(figures.shares.powerOfTwo[0].files);
  std::uint64_t overOneMeg = 0;
  for (int k = survey::PowerOfTwoClassOf(survey::kOneMeg); k < survey::kPowerOfTwoClassCount; ++k) {
    overOneMeg += figures.shares.powerOfTwo[k].files;
  }
  result.drive.filesOver1Meg = Clamped(overOneMeg);
  // Uses the clamped bins filled above, and just those drawn on the axis; bins after kAxisBinCount
  // do not raise its top.
  result.axisTop = survey::RoundAxisTop(*std::max_element(result.bins.begin(), result.bins.begin() + survey::kAxisBinCount));
  // Must come after the drive's fields are set, as the rows are derived from them together with
  // the summed clusters.
  result.slack = survey::SlackRowsFromClusters(result.drive, clusters);
  result.allocation = figures.allocation;

  figures.driveClusterSize = survey::DriveClusterSize(result.drive);
  for (std::size_t k = 0; k < survey::kPercentileCount; ++k) {
    figures.percentiles.values[k] = survey::HistogramPercentile(figures.histogram, survey::kPercentilePoints[k].tenthsOfPercent);
  }
  // With no files the mean stays unset, which avoids a division by zero and is written as null in
  // JSON.
  if (figures.shares.fileCount != 0) {
    figures.percentiles.mean = static_cast<double>(static_cast<long double>(figures.shares.totalBytes) /
                                                   static_cast<long double>(figures.shares.fileCount));
  }
  figures.percentiles.byteMedian = HistogramByteMedian(figures.histogram);
  // Setting the bound marks the percentiles as approximate, and both report forms then say so.
  figures.percentileBound = survey::kHistogramRelativeBound;

  merged.subject.target = "merge of " + std::to_string(parts.size()) + " surveys";
  merged.subject.root = first.root;
  // Roots are joined in the order given, so surveys of /a and /b have the root "/a; /b".
  for (std::size_t i = 1; i < parts.size(); ++i) merged.subject.root += "; " + parts[i].root;
  return true;
}

}  // namespace report
