// sizorama-rc run as the build runs it: a good script gives the source, the header and the
// dependency list; a bad one stops with "file:line: expected ..." and writes nothing.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_tree.h"

// POSIX leaves it to the program to declare this; it passes the test's own environment on to the
// compiler.
extern char** environ;

namespace {

using test_support::TempTree;

// The status stays -1 when the compiler could not be started or was ended by a signal, so it
// cannot be mistaken for an exit code, which is 0 to 255.
struct RunResult {
  int status = -1;
  std::string errors;
};

// Runs the compiler with `args`, its standard error captured in a file of `dir`.
RunResult RunCompiler(const TempTree& dir, std::vector<std::string> args) {
  std::string errorsPath = dir.PathOf("stderr.txt");
  args.insert(args.begin(), SIZORAMA_RC_PATH);
  std::vector<char*> argv;
  // These pointers lead into the strings of `args`, so `args` must not change from here until the
  // spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child opens the file as its descriptor 2. O_TRUNC matters when one folder serves several
  // runs: each run then starts with an empty file.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  RunResult result;
  pid_t pid;
  // posix_spawn returns an error number rather than -1, so 0 alone means success. It does not
  // search PATH, so the compiler must be given by its path.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    // The wait also makes sure that the error text is complete before it is read below.
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(errorsPath);
  std::ostringstream text;
  text << in.rdbuf();
  result.errors = text.str();
  return result;
}

// A file that cannot be opened reads as an empty string, so a missing output shows up as a failed
// search for its text.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// All three outputs go into the test's folder, and the script comes last, after the options.
std::vector<std::string> OutputArgs(const TempTree& dir, const std::string& script) {
  return {"--function", "Module", "--header", dir.PathOf("out.h"), "--depfile",
          dir.PathOf("out.d"), "-o", dir.PathOf("out.cpp"), script};
}

TEST(RcProcess, SyntaxErrorStopsWithFileLineAndWhatWasExpected) {
  TempTree dir;
  std::string script = dir.AddTextFile("bad.rc", "1 DIALOG 0, 0, 10, 10\nBEGIN\n  PUSHBUTTON \"OK\", 1, 2, 3\nEND\n");
  RunResult run = RunCompiler(dir, OutputArgs(dir, script));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, script + ":4: expected ',' before the width, found 'END'\n");
  EXPECT_FALSE(std::filesystem::exists(dir.PathOf("out.cpp")));
  EXPECT_FALSE(std::filesystem::exists(dir.PathOf("out.h")));
}

TEST(RcProcess, GoodScriptWritesSourceHeaderAndDependencies) {
  TempTree dir;
  dir.AddTextFile("ids.h", "#define IDD_X 5\n");
  std::string script = dir.AddTextFile("good.rc", "#include \"ids.h\"\nIDD_X DIALOG 0, 0, 10, 10\nBEGIN\nEND\n");
  RunResult run = RunCompiler(dir, OutputArgs(dir, script));
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  std::string header = ReadFile(dir.PathOf("out.h"));
  EXPECT_NE(header.find("const platform::ResourceModule& Module();"), std::string::npos);
  std::string source = ReadFile(dir.PathOf("out.cpp"));
  EXPECT_NE(source.find("#include \"out.h\""), std::string::npos);
  // The id 5 is defined just in ids.h, so finding it here shows that the include was followed and
  // the macro replaced.
  EXPECT_NE(source.find(".name = {.id = 5, .text = nullptr}"), std::string::npos);
  std::string depfile = ReadFile(dir.PathOf("out.d"));
  // rfind with position 0 is a test for a prefix: the make rule must begin with the generated
  // source as its target.
  EXPECT_EQ(depfile.rfind(dir.PathOf("out.cpp") + ":", 0), 0u) << depfile;
  EXPECT_NE(depfile.find(script), std::string::npos);
  EXPECT_NE(depfile.find(dir.PathOf("ids.h")), std::string::npos);
}

TEST(RcProcess, UsageErrorsAreRefused) {
  TempTree dir;
  // Status 2 is for a wrong command line; 1 is for a script that cannot be read or compiled.
  EXPECT_EQ(RunCompiler(dir, {}).status, 2);
  EXPECT_EQ(RunCompiler(dir, {"--function", "not an identifier", "--header", "h", "-o", "o", "s.rc"}).status, 2);
  RunResult missing = RunCompiler(dir, OutputArgs(dir, dir.PathOf("none.rc")));
  EXPECT_EQ(missing.status, 1);
  // The line is 0 because no line of the script was reached.
  EXPECT_NE(missing.errors.find("none.rc:0: expected a readable resource script"), std::string::npos) << missing.errors;
}

}  // namespace
