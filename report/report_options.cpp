/*
 * Turns the command line into a ReportOptions, or into one error message. ParseReportOptions walks
 * the arguments once from left to right and stops at the first error; OptionValue fetches the
 * values of options that take one and moves the shared index past a separate value. Lists of
 * allocation units go through ParseUnitSizes, which stores sizes as powers of two. Whether a
 * target was given is checked after the walk, and not at all when help or the version is asked
 * for.
 */
#include "report/report_options.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "survey/allocation_units.h"

namespace report {
namespace {

// The value of `--name VALUE` or `--name=VALUE` at argv[i]; advances i past a separate value.
// None when argv[i] is not this option; `missing` is set when the value is absent.
std::optional<std::string> OptionValue(std::string_view name, int argc, const char* const* argv,
                                       int& i, bool& missing) {
  const std::string_view argument = argv[i];
  if (argument == name) {
    if (i + 1 >= argc) {
      missing = true;
      return std::string();
    }
    return std::string(argv[++i]);
  }
  // Only names beginning with two dashes accept the joined form: "--format=json" yields "json",
  // while "-o=x" does not match "-o". The size check comes first so that the character after the
  // name can be read.
  if (argument.size() > name.size() && argument.substr(0, name.size()) == name &&
      argument[name.size()] == '=' && name.substr(0, 2) == "--") {
    return std::string(argument.substr(name.size() + 1));
  }
  return std::nullopt;
}

// Reads one size such as "4k" into its power of two. For "4k" the number 4 has two trailing zero
// bits and k adds 10, giving 12, which is 4096 bytes; plain "4096" gives 12 as well. shift may
// have been changed even when the result is false.
bool ParseUnitSize(std::string_view text, unsigned& shift) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Fails for text without leading digits, a minus sign included, and for a number too large for
  // 64 bits.
  if (error != std::errc() || end == text.data()) return false;
  std::string_view suffix(end, text.data() + text.size() - end);
  unsigned scale = 0;
  if (!suffix.empty()) {
    switch (suffix[0]) {
      case 'k': case 'K': scale = 10; break;
      case 'm': case 'M': scale = 20; break;
      case 'g': case 'G': scale = 30; break;
      default: return false;
    }
    suffix.remove_prefix(1);
    // After the letter, nothing, "B" or "iB" may follow, so 4k, 4kB and 4KiB all mean the same. A
    // bare "4096B" is refused, since B is not a scale letter.
    if (suffix != "" && suffix != "B" && suffix != "iB") return false;
  }
  // The number in front of the suffix must itself be a power of two: 3k is refused, and so is 0,
  // which has no such exponent.
  if (value == 0 || !std::has_single_bit(value)) return false;
  // Adding exponents instead of multiplying the value keeps a huge number with a suffix from
  // overflowing before the range check: the sum is at most 63 + 30.
  shift = static_cast<unsigned>(std::countr_zero(value)) + scale;
  return shift >= survey::kSmallestUnitShift && shift <= survey::kLargestUnitShift;
}

}  // namespace

// Splits the list at commas and keeps its order and duplicates. An empty item is an error, so an
// empty list, "4k,,8k" and "4k," all fail. On failure shifts keeps the items read before the bad
// one.
bool ParseUnitSizes(const std::string& list, std::vector<unsigned>& shifts, std::string& error) {
  shifts.clear();
  std::string_view rest = list;
  while (true) {
    const std::size_t comma = rest.find(',');
    // Without a further comma the position is npos, and substr then takes all that remains.
    const std::string_view item = rest.substr(0, comma);
    unsigned shift = 0;
    if (!ParseUnitSize(item, shift)) {
      error = "'" + std::string(item) +
              "' is not an allocation unit: a power of two from 512 to 64M, such as 4k or 1M";
      return false;
    }
    shifts.push_back(shift);
    if (comma == std::string_view::npos) return true;
    rest.remove_prefix(comma + 1);
  }
}

ParsedOptions ParseReportOptions(int argc, const char* const* argv) {
  ParsedOptions parsed;
  ReportOptions& options = parsed.options;
  bool optionsEnded = false;
  int targets = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    bool missing = false;
    // Shares i and missing with the loop: a separate value is skipped by the next round, and a
    // name that does not match leaves i alone, so the branches below can try one name after
    // another.
    const auto value = [&](std::string_view name) { return OptionValue(name, argc, argv, i, missing); };
    std::optional<std::string> given;
    // A lone "-" and an empty argument count as targets, as does everything after "--", which
    // allows a folder whose name begins with a dash.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      ++targets;
      options.target = argument;
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--json") {
      options.format = ReportFormat::Json;
    } else if (argument == "--skip-hidden") {
      options.skipHidden = true;
    } else if (argument == "--human") {
      options.human = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if ((given = value("--format"))) {
      // An absent value arrives as an empty string with missing set. The last branch then stays
      // silent, and the check at the end of the loop reports "needs a value" instead.
      if (*given == "text") options.format = ReportFormat::Text;
      else if (*given == "json") options.format = ReportFormat::Json;
      else if (*given == "csv") options.format = ReportFormat::Csv;
      else if (!missing) parsed.error = "--format takes text, json or csv, not '" + *given + "'";
    } else if ((given = value("--csv-table"))) {
      if (*given == "bins") options.csvTable = CsvTable::Bins;
      else if (*given == "power-of-two") options.csvTable = CsvTable::PowerOfTwo;
      else if (*given == "units") options.csvTable = CsvTable::Units;
      else if (!missing) parsed.error = "--csv-table takes bins, power-of-two or units, not '" + *given + "'";
    } else if ((given = value("--output")) || (given = value("-o"))) {
      options.output = *given;
      if (!missing && given->empty()) parsed.error = "--output needs a file name";
    } else if ((given = value("--png"))) {
      options.png = *given;
      if (!missing && given->empty()) parsed.error = "--png needs a file name";
    } else if ((given = value("--range"))) {
      // The text is compared before it is converted, so stoi sees nothing but these three numbers
      // and cannot throw.
      if (*given == "1024" || *given == "512" || *given == "256") options.rangeKb = std::stoi(*given);
      else if (!missing) parsed.error = "--range takes 1024, 512 or 256, not '" + *given + "'";
    } else if ((given = value("--cluster-sizes"))) {
      // A repeated --cluster-sizes replaces the earlier list, because ParseUnitSizes clears it
      // first; repeated --exclude patterns add up.
      if (!missing) ParseUnitSizes(*given, options.unitShifts, parsed.error);
    } else if ((given = value("--exclude"))) {
      options.excludes.push_back(*given);
    } else {
      parsed.error = "unknown option '" + std::string(argument) + "'";
    }
    // argument still views the option itself even if i has moved on, so the message names the
    // option and not its value.
    if (missing) parsed.error = std::string(argument) + " needs a value";
    if (!parsed.error.empty()) return parsed;
  }
  // Help and version need no target. An error found anywhere in the walk has already returned, so
  // "--help --bogus" is still an error.
  if (options.help || options.version) return parsed;
  if (targets == 0) {
    parsed.error = "no target given (a drive such as D: or a folder)";
  } else if (targets > 1) {
    parsed.error = "more than one target given";
  }
  return parsed;
}

std::string UsageText() {
  return "Usage: sizorama-report [OPTION]... TARGET\n"
         "   or: sizorama-report merge [--format text|json] [--human] FILE.json...\n"
         "\n"
         "Surveys the sizes of all files of a drive or folder: the drive's geometry, the files\n"
         "per 2 KB size range, the space partly filled clusters would lose, and the distribution\n"
         "of sizes (percentiles, bytes per range, power-of-two classes, measured allocation).\n"
         "The walk never leaves the target's file system: folders on which another file system\n"
         "is mounted, and symbolic links, are not entered.\n"
         "\n"
         "TARGET                 a drive letter (C:, d: or D:\\) or a folder, surveyed as a drive's root\n"
         "--format text|json|csv the form of the report (default text)\n"
         "--json                 the same as --format json\n"
         "--csv-table TABLE      with --format csv: bins (default), power-of-two or units\n"
         "-o, --output FILE      write the report to FILE (replaced only once it is whole)\n"
         "--human                sizes in the Distribution section as 1.5K, 3.2M, 7.1G\n"
         "--cluster-sizes LIST   allocation units to estimate, such as 4k,64k,128k,1M (powers of\n"
         "                       two from 512 to 64M; default 2k,4k,8k,16k,32k)\n"
         "--exclude GLOB         leave out files and folders whose name matches GLOB (repeatable)\n"
         "--skip-hidden          do not enter folders whose name begins with '.'\n"
         "--png FILE             also draw the histogram chart, as the window shows it, into FILE\n"
         "--range 1024|512|256   the chart picture's range in KB (default 512)\n"
         "--help                 show this text\n"
         "--version              show the version\n"
         "\n"
         "Unreadable folders are named on standard error (the first 20, then how many more).\n"
         "\n"
         "Exit status: 0 when the survey is complete, 1 when a folder could not be read or the\n"
         "report could not be written (the report is still whole), 2 for a bad command line or an\n"
         "unknown target, 3 when folders or files were left out for want of memory or file\n"
         "descriptors, 130 when interrupted (the partial survey is printed in both cases).\n";
}

}  // namespace report
