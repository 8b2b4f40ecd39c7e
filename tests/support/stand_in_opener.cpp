/*
 * Puts a small shell script named xdg-open at the front of PATH and learns from the files it
 * leaves how often it was started and with what. The constructor writes the script and changes
 * PATH for the whole process; the destructor restores it. The queries share the records folder:
 * one polls it, one counts it, and one adds a marked start of its own and checks that nothing else
 * is there.
 */
#include "tests/support/stand_in_opener.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace test_support {
namespace {

constexpr auto kPoll = std::chrono::milliseconds(10);
constexpr const char* kMarker = "stand-in-opener-marker";

// Names with a leading dot are records still being written, so they are passed over. The order of
// the result is whatever the folder gives.
std::vector<std::filesystem::path> Records(const std::string& folder) {
  std::vector<std::filesystem::path> records;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    if (entry.path().filename().string().front() != '.') records.push_back(entry.path());
  }
  return records;
}

// A record holds each argument followed by a NUL byte.
std::vector<std::string> ReadRecord(const std::filesystem::path& record) {
  std::ifstream in(record, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::string> arguments;
  std::string::size_type start = 0;
  for (auto end = text.find('\0'); end != std::string::npos; end = text.find('\0', start)) {
    arguments.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

}  // namespace

StandInOpener::StandInOpener() {
  tree_.AddFolder("bin");
  tree_.AddFolder("records");
  const std::string script = tree_.PathOf("bin/xdg-open");
  {
    std::ofstream out(script);
    // The shell's process id, $$, gives each start its own file. printf repeats its format for
    // each argument: started with a and b as process 42, the script writes a, NUL, b, NUL to .42
    // and then renames it to 42.
    out << "#!/bin/sh\n"
        << "record='" << tree_.PathOf("records") << "'\n"
        << "printf '%s\\0' \"$@\" > \"$record/.$$\" && mv \"$record/.$$\" \"$record/$$\"\n";
    if (!out) throw std::runtime_error("cannot write " + script);
  }
  chmod(script.c_str(), 0755);
  const char* path = std::getenv("PATH");
  savedPath_ = path != nullptr ? path : "";
  setenv("PATH", (tree_.PathOf("bin") + ":" + savedPath_).c_str(), 1);
}

StandInOpener::~StandInOpener() { setenv("PATH", savedPath_.c_str(), 1); }

std::optional<std::vector<std::string>> StandInOpener::WaitForStart(std::chrono::milliseconds wait) const {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const auto records = Records(tree_.PathOf("records"));
    // The folder is looked at before the clock, so even a wait of zero checks once.
    if (!records.empty()) return ReadRecord(records.front());
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPoll);
  }
}

int StandInOpener::Starts() const { return static_cast<int>(Records(tree_.PathOf("records")).size()); }

bool StandInOpener::NothingElseStarted(std::string* seen) const {
  const std::string script = tree_.PathOf("bin/xdg-open");
  char* argv[] = {const_cast<char*>(script.c_str()), const_cast<char*>(kMarker), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, script.c_str(), nullptr, nullptr, argv, environ) != 0) {
    if (seen != nullptr) *seen = "the stand-in could not be started";
    return false;
  }
  // The script ends after its rename, so the marker's record is in place when this returns.
  waitpid(child, nullptr, 0);
  const auto records = Records(tree_.PathOf("records"));
  bool onlyMarker = records.size() == 1;
  std::string list;
  for (const auto& record : records) {
    const auto arguments = ReadRecord(record);
    onlyMarker = onlyMarker && arguments == std::vector<std::string>{kMarker};
    for (const auto& argument : arguments) list += "<" + argument + ">";
    list += "\n";
  }
  if (seen != nullptr) *seen = list;
  return onlyMarker;
}

}  // namespace test_support
