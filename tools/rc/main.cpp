// sizorama-rc: compiles a resource script into C++ data for the platform's resource model.
//
//   sizorama-rc [-I dir]... [--program] --function NAME --header OUT.h [--depfile OUT.d] -o OUT.cpp SCRIPT.rc
//
// Errors go to standard error as "file:line: expected ..." and the exit status is 1; no
// output file is written then.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/rc/code_writer.h"
#include "tools/rc/compiler.h"

namespace {

// Answers 2, so a caller can tell a wrong command line from a failed compile or write, which gives
// 1.
int Usage() {
  std::fprintf(stderr,
               "usage: sizorama-rc [-I dir]... [--program] --function NAME --header OUT.h [--depfile OUT.d] "
               "-o OUT.cpp SCRIPT.rc\n");
  return 2;
}

bool IsIdentifier(const std::string& name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

// Binary mode keeps line ends as they are in the text on every platform.
bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing before the test flushes the buffer, so an error such as a full disk shows in the
  // stream state and is not missed.
  out.close();
  if (!out) {
    std::fprintf(stderr, "sizorama-rc: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> includeDirs;
  std::string script, output, header, depfile, function;
  bool program = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not see
    // it again. It fails when the option comes last.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (arg == "-I") {
      std::string dir;
      if (!value(dir)) return Usage();
      includeDirs.push_back(dir);
    } else if (arg == "-o") {
      if (!value(output)) return Usage();
    } else if (arg == "--header") {
      if (!value(header)) return Usage();
    } else if (arg == "--depfile") {
      if (!value(depfile)) return Usage();
    } else if (arg == "--function") {
      if (!value(function)) return Usage();
    } else if (arg == "--program") {
      // An option without a value. Any other argument that starts with '-' gives the usage text,
      // so the directory must be separate from -I: "-I dir", not "-Idir".
      program = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else if (script.empty()) {
      script = arg;
    } else {
      return Usage();
    }
  }
  // Checked after the loop because options may come in any order. An empty function name fails
  // IsIdentifier, so a missing --function ends here too.
  if (script.empty() || output.empty() || header.empty() || !IsIdentifier(function)) return Usage();

  rc::Script compiled;
  std::vector<std::string> dependencies;
  // The whole script is compiled before the first file is opened for writing, so a script error
  // leaves earlier outputs untouched.
  if (std::optional<rc::Diagnostic> error = rc::CompileScript(script, includeDirs, compiled, dependencies)) {
    std::fprintf(stderr, "%s\n", error->ToString().c_str());
    return 1;
  }
  rc::OutputNames names;
  // The names drop their directories, while the depfile below gets the output path as it was
  // given.
  names.scriptName = std::filesystem::path(script).filename().string();
  names.headerName = std::filesystem::path(header).filename().string();
  names.functionName = function;
  names.program = program;
  if (!WriteFile(header, rc::WriteHeader(names))) return 1;
  if (!WriteFile(output, rc::WriteSource(compiled, names))) return 1;
  if (!depfile.empty() && !WriteFile(depfile, rc::WriteDepfile(output, dependencies))) return 1;
  return 0;
}
