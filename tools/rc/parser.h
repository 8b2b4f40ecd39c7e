// Reads the statements of a resource script (the preprocessed tokens) into a Script.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/rc/diagnostic.h"
#include "tools/rc/script_model.h"
#include "tools/rc/token.h"

namespace rc {

class Parser {
 public:
  // `tokens` end with an End token. Files named by ICON statements are looked up beside
  // the script, then in `searchDirs`.
  Parser(const std::vector<Token>& tokens, std::string scriptDir, std::vector<std::string> searchDirs);

  // Answers the first error: "expected <what>, found <token>" at the token's line.
  std::optional<Diagnostic> Parse(Script& script);

 private:
  // A style expression's bits: those it sets, and those it removes with NOT (from the
  // defaults and from what stands before the NOT).
  struct StyleValue {
    uint32_t set = 0;
    uint32_t cleared = 0;
    uint32_t Apply(uint32_t defaults) const { return (defaults & ~cleared) | set; }
  };

  const Token& Peek(size_t ahead = 0) const;
  const Token& Next();
  // Record the first error and answer false, so callers can `return Fail(...)`.
  bool Fail(std::string expected);                    // "expected ..., found <next token>"
  bool FailAt(const Token& at, std::string expected);  // the same, about `at`
  bool FailWith(const Token& at, std::string message); // a complete message at `at`
  bool ExpectComma(const char* before);
  bool AtComma() const { return Peek().IsPunct(','); }
  bool IsBegin(const Token& t) const { return t.IsKeyword("BEGIN") || t.IsPunct('{'); }
  bool IsEnd(const Token& t) const { return t.IsKeyword("END") || t.IsPunct('}'); }
  bool ExpectBegin(const char* what);

  bool ParseExpression(StyleValue& value, const char* what);
  bool ParseOr(StyleValue& value, const char* what);
  bool ParseAnd(StyleValue& value, const char* what);
  bool ParseSum(StyleValue& value, const char* what);
  bool ParseUnary(StyleValue& value, const char* what);
  bool ParsePrimary(StyleValue& value, const char* what);
  bool ParseNumber(uint32_t& value, const char* what);
  bool ParseShort(int16_t& value, const char* what);
  bool ParseWord(uint16_t& value, const char* what);
  bool ParseString(std::string& text, const char* what);
  bool ParseName(Name& name, const char* what);
  bool StartsExpression(const Token& t) const;
  void SkipMemoryOptions();

  bool ParseResource(Script& script);
  bool ParseIcon(const Name& name, Script& script);
  bool ParseAccelerators(const Name& name, Script& script);
  bool ParseAccelerator(Accelerator& entry);
  bool ParseDialog(const Name& name, bool extended, Script& script);
  bool ParseDialogOptions(Dialog& dialog, StyleValue& style, bool& styleGiven);
  bool ParseControl(const Dialog& dialog, ControlItem& item);
  bool ParseGenericControl(const Dialog& dialog, ControlItem& item);
  bool ParseControlTail(const Dialog& dialog, ControlItem& item, uint32_t defaults, uint32_t typeMask);
  bool ParseVersionInfo(const Name& name, Script& script);
  bool ParseVersionNumbers(uint16_t (&parts)[4], const char* what);
  bool ParseStringFileInfo(VersionInfo& info);
  bool ParseVarFileInfo(VersionInfo& info);
  bool SkipIgnoredStatement();  // LANGUAGE, VERSION, CHARACTERISTICS

  const std::vector<Token>& tokens_;
  size_t pos_ = 0;
  std::string scriptDir_;
  std::vector<std::string> searchDirs_;
  std::optional<Diagnostic> error_;
};

}  // namespace rc
