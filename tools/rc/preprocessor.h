// Reads a resource script and the headers it includes into one stream of tokens: comments
// removed, #include followed, #define macros expanded, #ifdef/#ifndef/#if/#else/#endif applied.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/rc/diagnostic.h"
#include "tools/rc/token.h"

namespace rc {

class Preprocessor {
 public:
  // `includeDirs` are searched, after the including file's own folder, for #include files.
  explicit Preprocessor(std::vector<std::string> includeDirs) : includeDirs_(std::move(includeDirs)) {}

  // Reads `path` and everything it includes; the tokens end with one End token.
  // Answers the first error met.
  std::optional<Diagnostic> Run(const std::string& path, std::vector<Token>& tokens);

  // Every file read, the script first, for the build's dependency list.
  const std::vector<std::string>& filesRead() const { return filesRead_; }

 private:
  // A macro is only followed this deep into macros it uses, which catches self-reference.
  static constexpr int kMaxMacroDepth = 64;
  // An include chain this deep is taken for a file that includes itself.
  static constexpr int kMaxIncludeDepth = 32;

  struct Condition {
    bool active;       // lines under this branch are kept
    bool taken;        // some branch of this #if has been kept
    bool parentActive;
    bool seenElse;
  };

  std::optional<Diagnostic> ReadFile(const std::string& path, const SourceLocation& includedFrom, int depth,
                                     std::vector<Token>& tokens);
  std::optional<Diagnostic> Directive(const std::string& text, const SourceLocation& where, const std::string& path,
                                      int depth, std::vector<Condition>& conditions, std::vector<Token>& tokens);
  std::optional<Diagnostic> Include(const std::string& argument, const SourceLocation& where,
                                    const std::string& path, int depth, std::vector<Token>& tokens);
  std::optional<Diagnostic> Define(const std::string& rest, const SourceLocation& where);
  std::optional<Diagnostic> EvaluateIf(const std::string& rest, const SourceLocation& where, bool& value);
  // Appends `in` to `out` with macros replaced; the expansion takes the location of the use.
  std::optional<Diagnostic> Expand(const std::vector<Token>& in, std::vector<Token>& out, int depth,
                                   std::set<std::string>& active);

  std::vector<std::string> includeDirs_;
  std::map<std::string, std::vector<Token>> macros_;
  std::set<std::string> onceFiles_;
  std::vector<std::string> filesRead_;
};

}  // namespace rc
