// sizorama-report against hostile trees and surroundings. Each case builds a tree, surveys it
// once as it is (the reference), brings its fault about and surveys it again; the run must give
// the right figures, or fail loudly, never print wrong figures as if they were right.
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/faults/open_gate.h"
#include "tests/faults/private_mounts.h"
#include "tests/report/report_process.h"
#include "tests/support/temp_tree.h"

namespace faults {
namespace {

using report::testing::Field;
using report::testing::OutputTo;
using report::testing::ProcessResult;
using report::testing::RunOptions;
using report::testing::StillRunning;
using test_support::TempTree;

// How long a run may take to reach the folder of the tree a test waits for.
constexpr auto kWalkStartLimit = std::chrono::seconds(20);
// A folder of a tree made by AddManyFiles("", 10, ...), neither the first nor the last.
constexpr const char* kGatedFolder = "5";

// What in `text` a terminal could not take as it is (a control character other than the line
// break), nor, when `json`, a JSON reader (bytes that are no UTF-8). "" when there is nothing.
// Names are bytes: the text forms may pass them on as they are, but not their control characters.
std::string Unprintable(const std::string& text, bool json) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead == '\n' || (lead >= 0x20 && lead < 0x7F) || (lead >= 0x80 && !json)) {
      ++i;
      continue;
    }
    if (lead < 0x80) return "control byte " + std::to_string(lead) + " at " + std::to_string(i);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    bool valid = length > 0 && lead <= 0xF4 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    }
    if (!valid) return "invalid UTF-8 at " + std::to_string(i);
    i += length;
  }
  return "";
}

class ReportFaults;

struct ReportCase {
  const char* name;
  std::function<void(ReportFaults&)> build;  // the tree, before the reference survey
  std::function<void(ReportFaults&)> fault;  // after it: a mount, a lock, a limit, a helper at work
  std::function<void(const ReportFaults&, const ProcessResult& run)> expect;
};

// Test names show the case's name, not its bytes.
void PrintTo(const ReportCase& fault, std::ostream* out) { *out << fault.name; }

class ReportFaults : public ::testing::TestWithParam<ReportCase> {
 public:
  // Mounts in this test's own namespace; skips the test where that is not allowed.
  void Mount(std::optional<ScopedMount> (*make)(const std::string&, const std::string&),
             const std::string& first, const std::string& second) {
    if (const auto why = EnterPrivateMountNamespace()) GTEST_SKIP() << *why;
    std::optional<ScopedMount> made = make(first, second);
    if (!made) GTEST_SKIP() << "cannot mount at " << second << ": " << std::strerror(errno);
    mounts.push_back(std::move(*made));
  }

  // Sends `signal` to the tool when it opens folder `kGatedFolder`, which it then may open only
  // once the signal is sent: the walk is surely under way and not yet done.
  void SignalMidWalk(int signal) {
    gate = std::make_unique<OpenGate>(tree.PathOf(kGatedFolder));
    if (!gate->Failure().empty()) GTEST_SKIP() << gate->Failure();
    options.whileRunning = [this, signal](pid_t pid) {
      walkSeen = gate->WaitForOpening(kWalkStartLimit);
      kill(pid, signal);
      gate->Release();
    };
  }

  std::string Ref(const char* name) const { return Field(reference.out, name); }
  long long RefCount(const char* name) const { return std::stoll(Ref(name)); }

  TempTree tree;
  TempTree scratch;                 // the runs' output files, outside the surveyed tree
  // Declared after the tree, so taken down before it is removed.
  std::vector<ScopedMount> mounts;
  std::unique_ptr<OpenGate> gate;
  std::vector<std::string> arguments;  // of the runs; a case's build may name another target
  RunOptions options;
  ProcessResult reference;
  bool walkSeen = false;
  long long churnedFiles = 0;  // files made by the mutating helper while the tool ran
  int runs = 1;                // how often the run is made (a race wants many tries)
  TempTree outside;            // a tree a link may lead to
};

// A failed output: a non-zero status and a message, not a crash.
void ExpectOutputFailureSaid(const ReportFaults&, const ProcessResult& run) {
  EXPECT_EQ(run.endSignal, 0);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("sizorama-report: "), std::string::npos) << run.err;
}

// The status the tool ends a whole survey with: 1 when some folder could not be read, as du and
// find say it, else 0.
int CompleteStatus(const ProcessResult& run) { return Field(run.out, "unreadableFolders") == "0" ? 0 : 1; }

void ExpectComplete(const ProcessResult& run) {
  EXPECT_EQ(run.exitCode, CompleteStatus(run)) << run.err;
  EXPECT_EQ(Field(run.out, "complete"), "true");
}

// The figures of a tree whose content is the reference's, where the folders the fault added
// (mount points, links) may be counted or not.
void ExpectSameContent(const ReportFaults& t, const ProcessResult& run) {
  ExpectComplete(run);
  for (const char* name : {"fileCount", "totalBytes", "unreadableFolders", "bins"}) {
    EXPECT_EQ(Field(run.out, name), t.Ref(name)) << name;
  }
}

// The figures of a survey: what a fault that leaves the tree's content alone must not change.
constexpr const char* kFigures[] = {"fileCount",    "folderCount",   "unreadableFolders", "vanishedFolders",
                                    "unreadableEntries", "complete",  "totalBytes",        "zeroByteFiles",
                                    "filesOver1Meg", "axisTop",      "bins"};

void ExpectSameFigures(const ReportFaults& t, const ProcessResult& run) {
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (const char* name : kFigures) EXPECT_EQ(Field(run.out, name), t.Ref(name)) << name;
}

// The rule under any limit: the figures of an unlimited run, or a failure that says so.
void ExpectSameFiguresOrIncomplete(const ReportFaults& t, const ProcessResult& run) {
  if (run.exitCode == 0) return ExpectSameFigures(t, run);
  EXPECT_EQ(run.endSignal, 0) << "the tool died";
  EXPECT_EQ(Field(run.out, "complete"), "false") << "status " << run.exitCode << ": " << run.err;
  EXPECT_NE(run.err, "") << "an incomplete survey without a word on standard error";
}

// A tree of many folders, each with more files than a folder's listing holds at once in a few
// descriptors' worth of read-ahead: what a lack of descriptors or memory cuts into.
void BuildManyFolders(ReportFaults& t) { t.tree.AddManyFiles("", 200, 250); }

// Caps the tool's address space; skips where the sanitizers need more than any cap leaves.
void LimitAddressSpace(ReportFaults& t, rlim_t megabytes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than a cap of " << megabytes << " MB";
#endif
  t.options.limits = {{RLIMIT_AS, megabytes << 20}};
}

// Caps the tool's descriptors. The sanitizers' runtime needs some of its own: below that, its type
// checks report faults that are none, so such caps are skipped there.
constexpr rlim_t kSanitizerDescriptors = 6;
void LimitDescriptors(ReportFaults& t, rlim_t count) {
#if defined(__SANITIZE_ADDRESS__)
  if (count < kSanitizerDescriptors) GTEST_SKIP() << "the sanitizers need more than " << count << " descriptors";
#endif
  t.options.limits = {{RLIMIT_NOFILE, count}};
}

void Chmod(const ReportFaults& t, const std::string& relative, mode_t mode) {
  ASSERT_EQ(chmod(relative.empty() ? t.tree.Root().c_str() : t.tree.PathOf(relative).c_str(), mode), 0);
}

// A name of the longest length a Linux file system takes.
const std::string kLongestName(255, 'x');

const ReportCase kCases[] = {
    {"UnreadableFolderAsOrdinaryUser",
     [](ReportFaults& t) {
       t.tree.AddFile("open/file", 6);
       t.tree.AddFile("locked/file", 5);
       t.tree.AddFile("locked/below/file", 7);
     },
     [](ReportFaults& t) {
       Chmod(t, "", 0755);  // the ordinary user may enter the tree but not the locked folder
       Chmod(t, "locked", 0);
       t.options.asOrdinaryUser = true;
     },
     [](const ReportFaults& t, const ProcessResult& run) {
       ExpectComplete(run);
       EXPECT_EQ(Field(run.out, "unreadableFolders"), "1");
       EXPECT_NE(run.err.find("cannot read folder '" + t.tree.PathOf("locked") + "': Permission denied\n"),
                 std::string::npos) << run.err;
       EXPECT_EQ(Field(run.out, "fileCount"), "1");
       EXPECT_EQ(Field(run.out, "totalBytes"), "\"6\"");
       EXPECT_EQ(Field(run.out, "folderCount"), std::to_string(t.RefCount("folderCount") - 1));
     }},

    {"UnreadableFolderWithEscapesInItsName",
     [](ReportFaults& t) { t.tree.AddFile("esc\x1b[2J line\nbreak/file", 1); },
     [](ReportFaults& t) {
       Chmod(t, "", 0755);
       Chmod(t, "esc\x1b[2J line\nbreak", 0);
       t.options.asOrdinaryUser = true;
     },
     [](const ReportFaults&, const ProcessResult& run) {
       // Named on standard error, where the common check finds no raw escape.
       ExpectComplete(run);
       EXPECT_EQ(Field(run.out, "unreadableFolders"), "1");
       EXPECT_NE(run.err.find("cannot read folder"), std::string::npos) << run.err;
     }},

    {"PastThePathLimit",
     [](ReportFaults& t) {
       t.tree.AddDeepChain("", std::string(200, 'n'), 25, 1);  // 5,000 bytes deep
       t.tree.AddFile("sibling/file", 10);
     },
     nullptr,
     [](const ReportFaults&, const ProcessResult& run) {
       // Either the whole chain is walked, or the first folder past the limit is counted as
       // unreadable and nothing below it is looked at; never a folder twice, never a crash.
       ExpectComplete(run);
       const long long files = std::stoll(Field(run.out, "fileCount"));
       const std::string bytes = "\"" + std::to_string(files - 1 + 10) + "\"";
       EXPECT_EQ(Field(run.out, "totalBytes"), bytes);
       if (Field(run.out, "unreadableFolders") == "0") {
         EXPECT_EQ(files, 26);
       } else {
         EXPECT_EQ(Field(run.out, "unreadableFolders"), "1");
         EXPECT_EQ(Field(run.out, "folderCount"), std::to_string(files + 2));
       }
     }},

    {"LinkLoops",
     [](ReportFaults& t) {
       t.tree.AddFile("a/file", 100);
       t.tree.AddFile("a/b/file", 200);
     },
     [](ReportFaults& t) {
       t.tree.AddSymlink("a/b/up", "..");
       t.tree.AddSymlink("a/here", ".");
       t.tree.AddSymlink("a/root", "/");
       t.tree.AddSymlink("loop", "loop");
     },
     [](const ReportFaults& t, const ProcessResult& run) {
       // Links are never followed: at most they count as files of their own.
       ExpectComplete(run);
       EXPECT_EQ(Field(run.out, "totalBytes"), t.Ref("totalBytes"));
       EXPECT_EQ(Field(run.out, "folderCount"), t.Ref("folderCount"));
       EXPECT_LE(std::stoll(Field(run.out, "fileCount")), t.RefCount("fileCount") + 4);
     }},

    {"BindMountOfTheTreeInsideItself",
     [](ReportFaults& t) {
       t.tree.AddFile("sub/file", 100);
       t.tree.AddFile("top", 5);
       t.tree.AddFolder("sub/mirror");
     },
     [](ReportFaults& t) { t.Mount(ScopedMount::Bind, t.tree.Root(), t.tree.PathOf("sub/mirror")); },
     ExpectSameContent},

    {"TmpfsInsideTheTree",
     [](ReportFaults& t) {
       t.tree.AddFile("file", 100);
       t.tree.AddFolder("elsewhere");
     },
     [](ReportFaults& t) {
       t.Mount(ScopedMount::Tmpfs, t.tree.PathOf("elsewhere"), "size=1m");
       t.tree.AddFile("elsewhere/not on this drive", 5000);
     },
     ExpectSameContent},

    {"MutatingTree",
     [](ReportFaults& t) { t.tree.AddManyFiles("stable", 20, 200); },
     [](ReportFaults& t) {
       // Folders of one-byte files come and go while the tool walks; the stable files are empty.
       t.options.whileRunning = [&t](pid_t pid) {
         for (int round = 0; StillRunning(pid); ++round) {
           const std::string folder = "churn/" + std::to_string(round % 8);
           if (round >= 8) {
             for (int i = 0; i < 4; ++i) t.tree.Remove(folder + "/" + std::to_string(i));
             t.tree.Remove(folder);
           }
           t.tree.AddFolder(folder);
           for (int i = 0; i < 4; ++i) {
             // Made aside and moved in whole, so the walk never meets one still empty.
             t.outside.AddFile("new", 1);
             std::filesystem::rename(t.outside.PathOf("new"), t.tree.PathOf(folder + "/" + std::to_string(i)));
           }
           t.churnedFiles += 4;
         }
       };
     },
     [](const ReportFaults& t, const ProcessResult& run) {
       ExpectComplete(run);
       EXPECT_EQ(Field(run.out, "zeroByteFiles"), t.Ref("zeroByteFiles"));  // each stable file once
       EXPECT_EQ(Field(run.out, "unreadableFolders"), "0");  // folders that went are not denied
       const long long churned = std::stoll(Field(run.out, "fileCount")) - t.RefCount("fileCount");
       EXPECT_GE(churned, 0);
       EXPECT_LE(churned, t.churnedFiles);
     }},

    {"FifosAndDeviceNodes",
     [](ReportFaults& t) {
       t.tree.AddFile("file", 10);
       ASSERT_EQ(mkfifo(t.tree.PathOf("fifo without a writer").c_str(), 0644), 0);
       if (mknod(t.tree.PathOf("zero").c_str(), S_IFCHR | 0644, makedev(1, 5)) != 0 ||
           mknod(t.tree.PathOf("loop").c_str(), S_IFBLK | 0644, makedev(7, 0)) != 0) {
         GTEST_SKIP() << "cannot make device nodes: " << std::strerror(errno);
       }
     },
     nullptr,
     [](const ReportFaults&, const ProcessResult& run) {
       // Nothing is opened or read: no hang on the FIFO, no bytes from the devices.
       ExpectComplete(run);
       EXPECT_EQ(Field(run.out, "totalBytes"), "\"10\"");
     }},

    {"InterruptMidWalk",
     [](ReportFaults& t) { t.tree.AddManyFiles("", 10, 10); },
     [](ReportFaults& t) { t.SignalMidWalk(SIGINT); },
     [](const ReportFaults& t, const ProcessResult& run) {
       ASSERT_TRUE(t.walkSeen) << "the walk was not seen running";
       EXPECT_EQ(run.exitCode, 130);
       EXPECT_EQ(Field(run.out, "complete"), "false");
       EXPECT_LT(std::stoll(Field(run.out, "fileCount")), t.RefCount("fileCount"));
     }},

    {"TerminatedMidWalk",
     [](ReportFaults& t) { t.tree.AddManyFiles("", 10, 10); },
     [](ReportFaults& t) { t.SignalMidWalk(SIGTERM); },
     [](const ReportFaults& t, const ProcessResult& run) {
       // Ended by the signal, or by a failure of its own: never a survey that claims to be whole.
       ASSERT_TRUE(t.walkSeen) << "the walk was not seen running";
       EXPECT_NE(run.exitCode, 0);
       if (run.endSignal != SIGTERM) {
         EXPECT_EQ(Field(run.out, "complete"), "false");
       }
     }},

    {"OutputToAPipeWithoutReader",
     [](ReportFaults& t) { t.tree.AddFile("file", 1); },
     [](ReportFaults& t) { t.options.output = OutputTo::kPipeWithoutReader; },
     [](const ReportFaults& t, const ProcessResult& run) {
       if (run.endSignal != SIGPIPE) ExpectOutputFailureSaid(t, run);
     }},

    {"ClosedStandardOutput",
     [](ReportFaults& t) { t.tree.AddFile("file", 1); },
     [](ReportFaults& t) { t.options.output = OutputTo::kClosed; },
     ExpectOutputFailureSaid},

    {"FullStandardOutput",
     [](ReportFaults& t) { t.tree.AddFile("file", 1); },
     [](ReportFaults& t) { t.options.output = OutputTo::kFullDevice; },
     ExpectOutputFailureSaid},

    {"OddNames",
     [](ReportFaults& t) {
       for (const std::string& name : std::vector<std::string>{"line\nbreak", "bad \xff\xfe UTF-8", "esc \x1b[31m red", "tab\there",
                                                               "back\\slash", kLongestName}) {
         t.tree.AddFile(name, 1);
         t.tree.AddFile(("folder " + name).substr(0, kLongestName.size()) + "/" + name, 1000);
       }
       const std::string longFolder(kLongestName.size(), 'y');
       t.tree.AddFile(longFolder + "/" + longFolder + "/" + kLongestName, 3);
     },
     nullptr,
     [](const ReportFaults&, const ProcessResult& run) {
       ExpectComplete(run);
       EXPECT_EQ(Field(run.out, "fileCount"), "13");
       EXPECT_EQ(Field(run.out, "totalBytes"), "\"6009\"");
       EXPECT_EQ(Field(run.out, "unreadableFolders"), "0");
     }},

    {"OddlyNamedTarget",
     [](ReportFaults& t) { t.tree.AddFile("line\nbreak \xff esc\x1b[2J/file", 7); },
     [](ReportFaults& t) { t.arguments = {"--json", t.tree.PathOf("line\nbreak \xff esc\x1b[2J")}; },
     [](const ReportFaults&, const ProcessResult& run) {
       ExpectComplete(run);
       EXPECT_EQ(Field(run.out, "totalBytes"), "\"7\"");
     }},

    {"MemoryLimitOf64MB", BuildManyFolders, [](ReportFaults& t) { LimitAddressSpace(t, 64); },
     ExpectSameFiguresOrIncomplete},

    {"FolderOf200000EntriesUnder48MB",
     [](ReportFaults& t) {
       // Read whole, such a folder took some 76 bytes an entry; surveyed in parts, it takes none
       // beyond the 8 of its size. A tmpfs of its own makes the entries fast.
       t.tree.AddFolder("huge");
       t.Mount(ScopedMount::Tmpfs, t.tree.PathOf("huge"), "size=64m,nr_inodes=300k");
       if (t.IsSkipped()) return;
       t.tree.AddManyFiles("huge", 1, 200000);
       t.arguments = {"--json", t.tree.PathOf("huge")};
     },
     [](ReportFaults& t) { LimitAddressSpace(t, 48); },
     ExpectSameFigures},

#define DESCRIPTOR_LIMIT_CASE(limit)                                                      \
  {"DescriptorLimitOf" #limit, BuildManyFolders, [](ReportFaults& t) { LimitDescriptors(t, limit); }, \
   ExpectSameFiguresOrIncomplete}
    DESCRIPTOR_LIMIT_CASE(4),
    DESCRIPTOR_LIMIT_CASE(5),
    DESCRIPTOR_LIMIT_CASE(8),
    DESCRIPTOR_LIMIT_CASE(16),
    DESCRIPTOR_LIMIT_CASE(32),
#undef DESCRIPTOR_LIMIT_CASE

    {"FolderSwappedForALinkMidWalk",
     [](ReportFaults& t) {
       t.tree.AddFile("kept/file", 1);
       t.tree.AddFile("swapped/file", 1);
       for (int i = 0; i < 20; ++i) t.outside.AddFile(std::to_string(i), 2u << 20);
     },
     [](ReportFaults& t) {
       // While the tool runs, "swapped" is now and then a link to a tree of large files.
       t.runs = 40;
       t.options.whileRunning = [&t](pid_t pid) {
         const std::string folder = t.tree.PathOf("swapped"), aside = t.tree.PathOf("aside");
         while (StillRunning(pid)) {
           if (rename(folder.c_str(), aside.c_str()) != 0) continue;
           if (symlink(t.outside.Root().c_str(), folder.c_str()) == 0) unlink(folder.c_str());
           rename(aside.c_str(), folder.c_str());
         }
       };
     },
     [](const ReportFaults& t, const ProcessResult& run) {
       // Met as a folder (under either name), as a link or gone, never followed out of the tree.
       ExpectComplete(run);
       EXPECT_EQ(Field(run.out, "filesOver1Meg"), "0");
       EXPECT_LE(std::stoll(Field(run.out, "fileCount")), t.RefCount("fileCount") + 2);
     }},

    {"FolderReadableButNotSearchable",
     [](ReportFaults& t) {
       t.tree.AddFile("open/empty", 0);
       t.tree.AddFile("listed only/empty", 0);
       t.tree.AddFile("listed only/large", 5000);
     },
     [](ReportFaults& t) {
       Chmod(t, "", 0755);
       Chmod(t, "listed only", 0444);  // names can be read, sizes cannot
       t.options.asOrdinaryUser = true;
     },
     [](const ReportFaults&, const ProcessResult& run) {
       // Sizes that cannot be known are not taken for zero: the entries are said unreadable.
       EXPECT_EQ(Field(run.out, "complete"), "true");
       EXPECT_EQ(Field(run.out, "fileCount"), "1");
       EXPECT_EQ(Field(run.out, "zeroByteFiles"), "1");
       EXPECT_EQ(Field(run.out, "unreadableEntries"), "2");
     }},

    {"ByteTotalBeyond64Bits",
     [](ReportFaults& t) { t.tree.AddFolder("huge"); },
     [](ReportFaults& t) {
       // Three files of the largest size a file can have: ext4 and its kin refuse such sizes.
       t.Mount(ScopedMount::Tmpfs, t.tree.PathOf("huge"), "size=1m");
       if (t.IsSkipped()) return;
       for (int i = 0; i < 3; ++i) t.tree.AddFile("huge/" + std::to_string(i), INT64_MAX);
       t.arguments = {"--json", t.tree.PathOf("huge")};
     },
     [](const ReportFaults&, const ProcessResult& run) {
       ExpectComplete(run);
       EXPECT_EQ(Field(run.out, "totalBytes"), "\"27670116110564327421\"");  // 3 * (2^63 - 1)
     }},

    {"PagesTotalBeyond19DigitsKeepsTheFilesThatFit",
     [](ReportFaults& t) { t.tree.AddFolder("huge"); },
     [](ReportFaults& t) {
       t.Mount(ScopedMount::Tmpfs, t.tree.PathOf("huge"), "size=1m");
       if (t.IsSkipped()) return;
       // Whatever the listing order, the 7 bytes and one of the largest files fit the pages'
       // 19 digits and the other two largest do not.
       for (int i = 0; i < 3; ++i) t.tree.AddFile("huge/" + std::to_string(i), INT64_MAX);
       t.tree.AddFile("huge/small", 7);
       t.arguments = {"--format", "text", t.tree.PathOf("huge")};
     },
     [](const ReportFaults&, const ProcessResult& run) {
       EXPECT_EQ(run.exitCode, 0) << run.err;
       EXPECT_NE(run.out.find("9,223,372,036,854,775,814 total bytes in use."), std::string::npos) << run.out;
       EXPECT_NE(run.out.find("the exact total is 27670116110564327428 bytes"), std::string::npos) << run.out;
     }},

    {"OddlyNamedTargetInText",
     [](ReportFaults& t) { t.tree.AddFile("line\nbreak esc\x1b[2J bell\a/file", 7); },
     [](ReportFaults& t) { t.arguments = {t.tree.PathOf("line\nbreak esc\x1b[2J bell\a")}; },
     [](const ReportFaults&, const ProcessResult& run) {
       EXPECT_EQ(run.exitCode, 0) << run.err;
       EXPECT_NE(run.out.find("Surveyed: "), std::string::npos);
     }},
};

TEST_P(ReportFaults, Holds) {
  const ReportCase& fault = GetParam();
  options.environment = {"SIZORAMA_DRIVES="};  // no drive table: the tool maps the folder itself
  arguments = {"--json", tree.Root()};
  fault.build(*this);
  if (IsSkipped() || HasFatalFailure()) return;
  reference = report::testing::RunReport(arguments, scratch.Root(), options);
  ASSERT_EQ(reference.exitCode, CompleteStatus(reference)) << reference.err;
  if (fault.fault) fault.fault(*this);
  if (IsSkipped() || HasFatalFailure()) return;

  const bool json = arguments.front() == "--json";
  for (int i = 0; i < runs && !HasFailure(); ++i) {
    const ProcessResult run = report::testing::RunReport(arguments, scratch.Root(), options);
    ASSERT_NE(run.exitCode, report::testing::kNotStartedStatus) << run.err;
    // Whatever happened, what the tool printed can go to a terminal or a JSON reader as it is.
    EXPECT_EQ(Unprintable(run.out, json), "") << "standard output";
    EXPECT_EQ(Unprintable(run.err, false), "") << "standard error: " << run.err;
    fault.expect(*this, run);
  }
}

INSTANTIATE_TEST_SUITE_P(, ReportFaults, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReportCase>& test) { return test.param.name; });

}  // namespace
}  // namespace faults
