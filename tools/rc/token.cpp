/*
 * Matches tokens against keywords and words them for messages, both going by the token's kind
 * first.
 */
#include "tools/rc/token.h"

#include <strings.h>

namespace rc {

bool Token::IsKeyword(const char* keyword) const {
  // The kind test keeps a quoted "BEGIN" from passing as the keyword.
  return kind == TokenKind::Identifier && strcasecmp(text.c_str(), keyword) == 0;
}

std::string Token::Describe() const {
  switch (kind) {
    case TokenKind::Identifier:
      return "'" + text + "'";
    case TokenKind::Number:
      return std::to_string(number);
    case TokenKind::String:
      return "\"" + text + "\"";
    case TokenKind::Punct:
      return "'" + text + "'";
    case TokenKind::End:
      break;
  }
  return "the end of the script";
}

}  // namespace rc
