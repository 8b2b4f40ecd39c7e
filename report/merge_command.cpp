/*
 * Turns several saved surveys into one report on standard output. RunMerge sorts the arguments
 * into options and paths, loads the files into memory through ReadWhole, hands them all to
 * MergeSurveys and passes the merged result to the text or JSON writer. Nothing is printed to
 * standard output before the merge has succeeded, so a refusal leaves only its one line on
 * standard error.
 */
#include "report/merge_command.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_writers.h"
#include "report/survey_merge.h"

namespace report {
namespace {

constexpr int kExitWritten = 0;
constexpr int kExitNotWritten = 1;
constexpr int kExitRefused = 2;
// A survey's JSON is some hundred kilobytes; a file far larger is not one.
constexpr std::streamsize kLargestSurveyFile = 64 << 20;

int Refuse(const std::string& why) {
  std::fprintf(stderr, "sizorama-report: merge: %s\n", why.c_str());
  return kExitRefused;
}

bool ReadWhole(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream buffer;
  char chunk[65536];
  std::streamsize total = 0;
  // The last chunk is usually short: read then fails, but gcount still tells how many bytes
  // arrived. A file of 70000 bytes gives 65536, then 4464, then 0, which ends the loop.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    total += in.gcount();
    // Checked before the chunk is stored, so the buffer never grows past the limit.
    if (total > kLargestSurveyFile) {
      error = path + ": not a survey: far too large";
      return false;
    }
    buffer.write(chunk, in.gcount());
  }
  // Reaching the end also leaves the stream in a failed state; bad() singles out a real read
  // error.
  if (in.bad()) {
    error = path + ": cannot be read";
    return false;
  }
  text = buffer.str();
  return true;
}

}  // namespace

int RunMerge(int argc, char** argv) {
  bool json = false, human = false, optionsEnded = false;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument == "--json") {
      json = true;
    } else if (!optionsEnded && argument == "--human") {
      human = true;
    } else if (!optionsEnded && argument == "--format") {
      // A missing value becomes the empty string, which the next check refuses. The value must be
      // a separate argument: "--format=json" ends up as an unknown option below.
      const std::string_view form = i + 1 < argc ? argv[++i] : "";
      if (form != "text" && form != "json") return Refuse("--format takes text or json here");
      // The last of --json and --format wins, so "--json --format text" gives text.
      json = form == "json";
    } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      return Refuse("unknown option '" + std::string(argument) + "' (see --help)");
    } else {
      paths.emplace_back(argument);
    }
  }
  if (paths.empty()) return Refuse("no survey given (files written by sizorama-report --format json)");

  std::vector<SurveyFile> files;
  for (const std::string& path : paths) {
    SurveyFile& file = files.emplace_back();
    file.name = path;
    std::string error;
    if (!ReadWhole(path, file.text, error)) return Refuse(error);
  }
  MergedSurvey merged;
  std::string error;
  if (!MergeSurveys(files, merged, error)) return Refuse(error);

  if (json) {
    WriteJsonReport(std::cout, merged.subject, merged.result, &merged.figures);
  } else {
    // The human flag affects the text form alone; with JSON it is accepted and has no effect.
    WriteTextReport(std::cout, merged.subject, merged.result, &merged.figures, {human});
  }
  if (!std::cout.flush()) {
    std::fprintf(stderr, "sizorama-report: could not write the report\n");
    return kExitNotWritten;
  }
  return kExitWritten;
}

}  // namespace report
