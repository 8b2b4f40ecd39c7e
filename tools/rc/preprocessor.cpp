/*
 * Turns a resource script and the files it includes into one flat token list that ends with an End
 * token. Each file is read whole, stripped of comments and handled line by line: a directive line
 * updates the state, and any other line in an active region is lexed and macro-expanded onto the
 * output. Includes re-enter the file reader at the point of the directive, so tokens keep textual
 * order. Macros, the once-only set and the list of files read are shared across the files, while
 * open conditions belong to a single file. The first error stops everything and is handed back up
 * through each level.
 */
#include "tools/rc/preprocessor.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/rc/lexer.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// For text that is all white space, the first loop moves begin up to end and the result is empty.
// The casts matter because std::isspace is undefined for negative char values.
std::string Trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// Splits "name rest" at the first white space.
void SplitWord(const std::string& text, std::string& word, std::string& rest) {
  size_t i = 0;
  while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
  // The word stops at the first character that is not a letter, digit or underscore, so "if(X)"
  // gives "if" and "(X)".
  word = text.substr(0, i);
  rest = Trim(text.substr(i));
}

bool ReadWholeFile(const std::string& path, std::string& text) {
  // Binary mode leaves line endings untouched; ReadFile drops the carriage returns itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return static_cast<bool>(in) || in.eof();
}

bool IsValidName(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

}  // namespace

std::optional<Diagnostic> Preprocessor::Run(const std::string& path, std::vector<Token>& tokens) {
  if (auto error = ReadFile(path, SourceLocation{path, 0}, 0, tokens)) return error;
  Token end;
  end.kind = TokenKind::End;
  // The End token borrows the last token's location, so an error about a script that stops too
  // early points at a real line.
  end.where = tokens.empty() ? SourceLocation{path, 1} : tokens.back().where;
  tokens.push_back(end);
  return std::nullopt;
}

std::optional<Diagnostic> Preprocessor::ReadFile(const std::string& path, const SourceLocation& includedFrom,
                                                 int depth, std::vector<Token>& tokens) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    if (includedFrom.line == 0) return Diagnostic{{path, 0}, "expected a readable resource script"};
    return Diagnostic{includedFrom, "expected a readable file to include, found \"" + path + "\""};
  }
  filesRead_.push_back(fs::absolute(path).lexically_normal().string());
  if (auto error = StripComments(text, path)) return error;

  // The list is local, so an #if must be closed in the file that opened it; an included file
  // cannot end its includer's condition.
  std::vector<Condition> conditions;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    // Taken before continuation lines are joined, so an error in a long directive names its first
    // line.
    SourceLocation where{path, lineNumber};
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string trimmed = Trim(line);
    bool active = conditions.empty() || conditions.back().active;
    // Directives are examined even in skipped regions, because nested #if and #endif must still be
    // paired there.
    if (!trimmed.empty() && trimmed[0] == '#') {
      // A directive continues over lines that end with a backslash.
      while (!trimmed.empty() && trimmed.back() == '\\' && std::getline(lines, line)) {
        ++lineNumber;
        trimmed.pop_back();
        // The space keeps words on either side of the break from running together.
        trimmed += " " + Trim(line);
      }
      if (auto error = Directive(Trim(trimmed.substr(1)), where, path, depth, conditions, tokens)) return error;
      continue;
    }
    if (!active) continue;
    std::vector<Token> lineTokens;
    if (auto error = LexLine(line, where, lineTokens)) return error;
    std::set<std::string> activeMacros;
    if (auto error = Expand(lineTokens, tokens, 0, activeMacros)) return error;
  }
  if (!conditions.empty()) return Diagnostic{{path, lineNumber}, "expected #endif before the end of the file"};
  return std::nullopt;
}

std::optional<Diagnostic> Preprocessor::Directive(const std::string& text, const SourceLocation& where,
                                                  const std::string& path, int depth,
                                                  std::vector<Condition>& conditions, std::vector<Token>& tokens) {
  std::string name;
  std::string rest;
  SplitWord(text, name, rest);
  bool active = conditions.empty() || conditions.back().active;

  if (name == "ifdef" || name == "ifndef" || name == "if") {
    bool value = false;
    if (active) {
      if (name == "if") {
        if (auto error = EvaluateIf(rest, where, value)) return error;
      } else {
        if (!IsValidName(rest)) return Diagnostic{where, "expected a macro name after #" + name};
        value = macros_.count(rest) == (name == "ifdef" ? 1u : 0u);
      }
    }
    // Inside a skipped region value stays false and the parent is recorded as inactive, which
    // keeps every later #elif and #else of this group off too.
    conditions.push_back({active && value, value, active, false});
    return std::nullopt;
  }
  if (name == "elif" || name == "else" || name == "endif") {
    if (conditions.empty()) return Diagnostic{where, "expected #if, #ifdef or #ifndef before #" + name};
    Condition& condition = conditions.back();
    if (name == "endif") {
      conditions.pop_back();
      return std::nullopt;
    }
    if (condition.seenElse) return Diagnostic{where, "expected #endif after #else"};
    bool value = false;
    if (name == "else") {
      condition.seenElse = true;
      value = true;
    } else if (condition.parentActive && !condition.taken) {
      if (auto error = EvaluateIf(rest, where, value)) return error;
    }
    // Must be worked out before taken is updated. For #if 0, #elif 1, #else: the #elif becomes
    // active and sets taken, and then the #else finds taken set and stays inactive.
    condition.active = condition.parentActive && !condition.taken && value;
    condition.taken = condition.taken || condition.active;
    return std::nullopt;
  }
  // In skipped regions the remaining directives have no effect, so an #error or an unknown name
  // there is ignored.
  if (!active) return std::nullopt;

  if (name == "include") return Include(rest, where, path, depth, tokens);
  if (name == "define") return Define(rest, where);
  if (name == "undef") {
    if (!IsValidName(rest)) return Diagnostic{where, "expected a macro name after #undef"};
    macros_.erase(rest);
    return std::nullopt;
  }
  if (name == "pragma") {
    // The key must be built just as Include builds it, or the lookup there would miss.
    if (rest == "once") onceFiles_.insert(fs::absolute(path).lexically_normal().string());
    return std::nullopt;  // other pragmas (code_page and the like) change nothing here
  }
  if (name == "error") return Diagnostic{where, "expected no #error, found: " + rest};
  return Diagnostic{where, "expected a directive (#include, #define, #undef, #if, #ifdef, #ifndef, #elif, #else, "
                           "#endif, #pragma), found #" + name};
}

std::optional<Diagnostic> Preprocessor::Include(const std::string& argument, const SourceLocation& where,
                                                const std::string& path, int depth, std::vector<Token>& tokens) {
  if (argument.size() < 2 || !((argument.front() == '"' && argument.back() == '"') ||
                               (argument.front() == '<' && argument.back() == '>'))) {
    return Diagnostic{where, "expected \"file\" or <file> after #include"};
  }
  if (depth + 1 > kMaxIncludeDepth) return Diagnostic{where, "expected includes less than 32 deep (a file includes itself?)"};
  std::string name = argument.substr(1, argument.size() - 2);
  std::vector<fs::path> candidates;
  if (fs::path(name).is_absolute()) {
    candidates.push_back(name);
  } else {
    // The including file's own directory is tried before includeDirs_, for both the quoted and the
    // angle-bracket form.
    candidates.push_back(fs::path(path).parent_path() / name);
    for (const std::string& dir : includeDirs_) candidates.push_back(fs::path(dir) / name);
  }
  for (const fs::path& candidate : candidates) {
    std::error_code ignored;
    if (!fs::is_regular_file(candidate, ignored)) continue;
    // Skipping a once-only file counts as success and adds no tokens.
    if (onceFiles_.count(fs::absolute(candidate).lexically_normal().string())) return std::nullopt;
    return ReadFile(candidate.string(), where, depth + 1, tokens);
  }
  return Diagnostic{where, "expected an existing file to include, found \"" + name + "\""};
}

std::optional<Diagnostic> Preprocessor::Define(const std::string& rest, const SourceLocation& where) {
  std::string name;
  std::string body;
  SplitWord(rest, name, body);
  if (!IsValidName(name)) return Diagnostic{where, "expected a macro name after #define"};
  // Only a parenthesis touching the name is refused: "A(x)" is an error, while "A (1)" defines A
  // as (1).
  if (rest.size() > name.size() && rest[name.size()] == '(') {
    return Diagnostic{where, "expected a macro without arguments: #define " + name + " takes none here"};
  }
  std::vector<Token> bodyTokens;
  if (auto error = LexLine(body, where, bodyTokens)) return error;
  // The body is stored unexpanded, so macros within it take the values they have at the point of
  // use. A second #define replaces the first.
  macros_[name] = std::move(bodyTokens);
  return std::nullopt;
}

std::optional<Diagnostic> Preprocessor::EvaluateIf(const std::string& rest, const SourceLocation& where, bool& value) {
  std::vector<Token> raw;
  if (auto error = LexLine(rest, where, raw)) return error;
  // defined NAME and defined(NAME) become 1 or 0 before macros are expanded.
  std::vector<Token> resolved;
  // Expanding first would destroy the operand: with A defined as 0, defined(A) would turn into
  // defined(0) and be rejected.
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i].IsKeyword("defined")) {
      bool parens = i + 1 < raw.size() && raw[i + 1].IsPunct('(');
      size_t nameAt = i + (parens ? 2 : 1);
      if (nameAt >= raw.size() || raw[nameAt].kind != TokenKind::Identifier || (parens && (nameAt + 1 >= raw.size() || !raw[nameAt + 1].IsPunct(')')))) {
        return Diagnostic{where, "expected defined(NAME) in #if"};
      }
      Token number;
      number.kind = TokenKind::Number;
      number.number = macros_.count(raw[nameAt].text) ? 1 : 0;
      number.where = where;
      resolved.push_back(number);
      // Leaves i on the last token consumed, since the loop then steps past it. For defined(A) at
      // index 0, nameAt is 2 and i becomes 3, the closing parenthesis.
      i = nameAt + (parens ? 1 : 0);
      continue;
    }
    resolved.push_back(raw[i]);
  }
  std::vector<Token> expanded;
  std::set<std::string> active;
  if (auto error = Expand(resolved, expanded, 0, active)) return error;
  // The conditions resource headers use: a number, or a negated one.
  bool negate = false;
  size_t i = 0;
  while (i < expanded.size() && expanded[i].IsPunct('!')) {
    negate = !negate;
    ++i;
  }
  // Exactly one number must remain after the negations, so an empty condition, an undefined name
  // or a comparison is an error rather than false.
  if (i + 1 != expanded.size() || expanded[i].kind != TokenKind::Number) {
    return Diagnostic{where, "expected a number or defined(NAME) after #if"};
  }
  // The inequality flips the result when negate is set: !0 gives false != true, which is true.
  value = (expanded[i].number != 0) != negate;
  return std::nullopt;
}

std::optional<Diagnostic> Preprocessor::Expand(const std::vector<Token>& in, std::vector<Token>& out, int depth,
                                               std::set<std::string>& active) {
  if (depth > kMaxMacroDepth) return Diagnostic{in.empty() ? SourceLocation{} : in.front().where, "expected macros that end (one uses itself?)"};
  for (const Token& token : in) {
    auto macro = token.kind == TokenKind::Identifier ? macros_.find(token.text) : macros_.end();
    // A macro already being expanded is left as a plain identifier. With A defined as B and B as
    // A, the input A passes through B and comes out as A.
    if (macro == macros_.end() || active.count(token.text)) {
      out.push_back(token);
      continue;
    }
    // A copy, so that relocating the tokens leaves the stored definition alone. Errors then point
    // at the use of the macro, not at its #define.
    std::vector<Token> body = macro->second;
    for (Token& t : body) t.where = token.where;
    active.insert(token.text);
    auto error = Expand(body, out, depth + 1, active);
    // Removed again so that a later use of the same name on the line still expands.
    active.erase(token.text);
    if (error) return error;
  }
  return std::nullopt;
}

}  // namespace rc
