// The tokens of a resource script.
#pragma once

#include <cstdint>
#include <string>

#include "tools/rc/diagnostic.h"

namespace rc {

enum class TokenKind {
  Identifier,  // names, keywords and constants alike
  Number,      // decimal or hex, with an optional L or U suffix
  String,      // text: the decoded bytes, escapes resolved
  Punct,       // one of , | & + - ~ ! ( ) { }
  End,         // after the last token
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;      // identifier, decoded string, or the punctuation character
  uint32_t number = 0;   // the value of a Number
  SourceLocation where;

  bool IsPunct(char c) const { return kind == TokenKind::Punct && text.size() == 1 && text[0] == c; }
  // Keywords compare without regard to case, as the resource script language does.
  bool IsKeyword(const char* keyword) const;
  // How the token reads in a message: 'BEGIN', "text", 42, or the end of the script.
  std::string Describe() const;
};

}  // namespace rc
