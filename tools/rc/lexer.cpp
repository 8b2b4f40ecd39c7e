/*
 * Turns script text into tokens in two steps. StripComments blanks comments across the whole text,
 * and LexLine then cuts one line at a time into names, numbers, strings and punctuation. Comments
 * must go first, because LexLine refuses a '/' outside a string. The helpers LexString and
 * LexNumber share the caller's position and leave it just after what they read. Both steps must
 * agree on where a string ends, or a // inside quotes would be taken for a comment.
 */
#include "tools/rc/lexer.h"

#include <cctype>
#include <string>

namespace rc {
namespace {

// The cast matters: passing a negative char to the cctype functions is undefined, and bytes above
// 127 are negative where char is signed.
bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Diagnostic Error(const SourceLocation& where, std::string message) { return Diagnostic{where, std::move(message)}; }

// Reads the string that starts at line[pos] (the opening quote); pos ends after the closing one.
std::optional<Diagnostic> LexString(std::string_view line, size_t& pos, const SourceLocation& where,
                                    std::string& text) {
  ++pos;
  while (true) {
    if (pos >= line.size()) return Error(where, "expected '\"' to close the string");
    char c = line[pos++];
    if (c == '"') {
      // So "a""b" is one token holding a"b, not two strings.
      if (pos < line.size() && line[pos] == '"') {  // "" stands for one quote
        text += '"';
        ++pos;
        continue;
      }
      return std::nullopt;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    if (pos >= line.size()) return Error(where, "expected '\"' to close the string");
    char e = line[pos++];
    switch (e) {
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case 'r': text += '\r'; break;
      case 'a': text += '\a'; break;
      case '0': text += '\0'; break;
      case '\\': text += '\\'; break;
      case '"': text += '"'; break;
      case '\'': text += '\''; break;
      case 'x': {
        int value = 0;
        int digits = 0;
        // Takes at most two digits, so \x41B gives the letter A followed by a plain B.
        while (digits < 2 && pos < line.size() && HexValue(line[pos]) >= 0) {
          value = value * 16 + HexValue(line[pos++]);
          ++digits;
        }
        if (digits == 0) return Error(where, "expected hex digits after \\x in a string");
        text += static_cast<char>(value);
        break;
      }
      default:
        return Error(where, std::string("expected a known escape (\\n \\t \\r \\a \\0 \\\\ \\\" \\xHH), found \\") + e);
    }
  }
}

std::optional<Diagnostic> LexNumber(std::string_view line, size_t& pos, const SourceLocation& where, uint32_t& value) {
  uint64_t result = 0;
  size_t start = pos;
  // Needs a character after the x. A bare 0x at the end of the line is read as decimal 0 and then
  // refused below because of the x.
  bool hex = line.size() - pos > 2 && line[pos] == '0' && (line[pos + 1] == 'x' || line[pos + 1] == 'X');
  if (hex) {
    pos += 2;
    size_t digitsStart = pos;
    while (pos < line.size() && HexValue(line[pos]) >= 0) {
      result = result * 16 + static_cast<uint64_t>(HexValue(line[pos++]));
      // Tested after each digit, so the 64-bit result stays far from overflowing however many
      // digits follow.
      if (result > 0xFFFFFFFFull) return Error(where, "expected a number that fits 32 bits");
    }
    if (pos == digitsStart) return Error(where, "expected hex digits after 0x");
  } else {
    while (pos < line.size() && std::isdigit(static_cast<unsigned char>(line[pos]))) {
      result = result * 10 + static_cast<uint64_t>(line[pos++] - '0');
      if (result > 0xFFFFFFFFull) return Error(where, "expected a number that fits 32 bits");
    }
  }
  while (pos < line.size() && (line[pos] == 'L' || line[pos] == 'l' || line[pos] == 'U' || line[pos] == 'u')) ++pos;
  // Stops 12ab from becoming the number 12 and the name ab. The message quotes up to the first
  // wrong character, here '12a'.
  if (pos < line.size() && IsIdentifierChar(line[pos])) {
    return Error(where, "expected a number, found '" + std::string(line.substr(start, pos + 1 - start)) + "'");
  }
  value = static_cast<uint32_t>(result);
  return std::nullopt;
}

}  // namespace

// Tokens are appended as they are found, so those before an error stay in out. Names keep their
// spelling and are not looked up here.
std::optional<Diagnostic> LexLine(std::string_view line, const SourceLocation& where, std::vector<Token>& out) {
  size_t pos = 0;
  while (pos < line.size()) {
    char c = line[pos];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++pos;
      continue;
    }
    Token token;
    token.where = where;
    if (IsIdentifierStart(c)) {
      size_t start = pos;
      while (pos < line.size() && IsIdentifierChar(line[pos])) ++pos;
      token.kind = TokenKind::Identifier;
      token.text = std::string(line.substr(start, pos - start));
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      token.kind = TokenKind::Number;
      if (auto error = LexNumber(line, pos, where, token.number)) return error;
    } else if (c == '"') {
      token.kind = TokenKind::String;
      if (auto error = LexString(line, pos, where, token.text)) return error;
    } else if (std::string_view(",|&+-~(){}!").find(c) != std::string_view::npos) {
      token.kind = TokenKind::Punct;
      token.text = std::string(1, c);
      ++pos;
    } else {
      return Error(where, std::string("expected a name, number, string or one of , | & + - ~ ! ( ) { }, found '") + c + "'");
    }
    out.push_back(std::move(token));
  }
  return std::nullopt;
}

std::optional<Diagnostic> StripComments(std::string& text, const std::string& file) {
  enum class State { Code, String, LineComment, BlockComment } state = State::Code;
  int line = 1;
  int commentLine = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    char next = i + 1 < text.size() ? text[i + 1] : '\0';
    // Handled before the states, so a line break is never blanked and the line count stays right
    // inside block comments too.
    if (c == '\n') {
      ++line;
      if (state == State::LineComment || state == State::String) state = State::Code;  // strings end with their line
      continue;
    }
    switch (state) {
      case State::Code:
        if (c == '"') {
          state = State::String;
        } else if (c == '/' && next == '/') {
          state = State::LineComment;
          // Blanks the first slash; the second is blanked on the next turn, by the LineComment
          // case.
          text[i] = ' ';
        } else if (c == '/' && next == '*') {
          state = State::BlockComment;
          commentLine = line;
          text[i] = ' ';
          text[++i] = ' ';
        }
        break;
      case State::String:
        // Skips the escaped character, so \" does not end the string. A line break is not skipped,
        // since it must still be counted above.
        if (c == '\\' && next != '\n' && next != '\0') {
          ++i;
        } else if (c == '"') {
          // A doubled quote keeps the string open, as LexString reads it.
          if (next == '"') {
            ++i;
          } else {
            state = State::Code;
          }
        }
        break;
      case State::LineComment:
        text[i] = ' ';
        break;
      case State::BlockComment:
        if (c == '*' && next == '/') {
          text[i] = ' ';
          text[++i] = ' ';
          state = State::Code;
        } else {
          text[i] = ' ';
        }
        break;
    }
  }
  // Reports the line where the comment began, since the end of the text would tell the reader
  // little. A line comment may end with the text.
  if (state == State::BlockComment) {
    return Diagnostic{{file, commentLine}, "expected '*/' to close the comment"};
  }
  return std::nullopt;
}

}  // namespace rc
