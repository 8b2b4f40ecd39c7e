/*
 * Chains the preprocessor, which turns the script into tokens, and the parser, which fills the
 * script model from them, stopping at the first error.
 */
#include "tools/rc/compiler.h"

#include <filesystem>

#include "tools/rc/parser.h"
#include "tools/rc/preprocessor.h"

namespace rc {

std::optional<Diagnostic> CompileScript(const std::string& path, const std::vector<std::string>& includeDirs,
                                        Script& script, std::vector<std::string>& dependencies) {
  Preprocessor preprocessor(includeDirs);
  std::vector<Token> tokens;
  if (auto error = preprocessor.Run(path, tokens)) return error;
  Parser parser(tokens, std::filesystem::path(path).parent_path().string(), includeDirs);
  if (auto error = parser.Parse(script)) return error;
  // Replaced only on success, so after an error the caller's list is unchanged.
  dependencies = preprocessor.filesRead();
  dependencies.insert(dependencies.end(), script.filesRead.begin(), script.filesRead.end());
  return std::nullopt;
}

}  // namespace rc
