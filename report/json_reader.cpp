/*
 * Parses a JSON text into a tree of JsonValue by recursive descent. ReadJson runs a Reader, whose
 * Value looks at one character and hands over to the method for that kind; Array and Object call
 * Value again for what they hold. These methods share the position at_, which only moves forward,
 * and each leaves it just past what it read. A failure returns false up through all callers, and
 * Document turns the stored reason and position into the error text.
 */
#include "report/json_reader.h"

#include <cctype>
#include <cstdint>

namespace report {
namespace {

// Reports nest three levels; far more is refused rather than followed.
constexpr int kDeepestNesting = 64;

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<JsonValue> Document(std::string& error) {
    JsonValue value;
    if (!Value(value, 0)) {
      // The offset counts bytes from 0 and is where reading stopped, which can be just past the
      // offending character.
      error = error_ + " at byte " + std::to_string(at_);
      return std::nullopt;
    }
    SkipSpace();
    // Only white space may follow the value, so "1 2" is refused.
    if (at_ != text_.size()) {
      error = "text after the value at byte " + std::to_string(at_);
      return std::nullopt;
    }
    return value;
  }

 private:
  bool Fail(const char* why) {
    // The first reason wins, so a caller that fails later on the way out can't replace the more
    // exact one.
    if (error_.empty()) error_ = why;
    return false;
  }

  void SkipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t')) {
      ++at_;
    }
  }

  bool Literal(std::string_view word) {
    // Near the end of the text substr returns a shorter piece, which then fails to match, so no
    // length check is needed.
    if (text_.substr(at_, word.size()) != word) return Fail("an unknown word");
    at_ += word.size();
    return true;
  }

  bool Value(JsonValue& value, int depth) {
    // The outermost value has depth 0, so depth 64 is still read and 65 is refused. This bounds
    // the recursion and with it the stack used by hostile or broken input.
    if (depth > kDeepestNesting) return Fail("nesting too deep");
    SkipSpace();
    if (at_ >= text_.size()) return Fail("the text ends where a value should be");
    const char c = text_[at_];
    if (c == '{') return Object(value, depth);
    if (c == '[') return Array(value, depth);
    if (c == '"') {
      value.kind = JsonValue::Kind::String;
      return String(value.text);
    }
    if (c == 't' || c == 'f') {
      value.kind = JsonValue::Kind::Bool;
      value.boolean = c == 't';
      return Literal(c == 't' ? "true" : "false");
    }
    // No kind is set for null: the value keeps the one it was constructed with.
    if (c == 'n') return Literal("null");
    // The cast matters because isdigit is undefined for negative values, which a plain char can
    // hold for bytes above 0x7F.
    if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) return Number(value);
    return Fail("an unexpected character");
  }

  // Checks the form and keeps the number as written, so no precision is lost here; -1.5e3 is
  // stored as that text. Leading zeros are accepted.
  bool Number(JsonValue& value) {
    const std::size_t start = at_;
    if (text_[at_] == '-') ++at_;
    const auto digits = [this] {
      const std::size_t from = at_;
      while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
      return at_ > from;
    };
    if (!digits()) return Fail("a number without digits");
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      if (!digits()) return Fail("a number without digits after its point");
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (!digits()) return Fail("a number without digits in its exponent");
    }
    value.kind = JsonValue::Kind::Number;
    value.text.assign(text_.substr(start, at_ - start));
    return true;
  }

  // Splits a code point into groups of six bits, lowest group last, with the first byte telling
  // the length. 0x20AC takes the three-byte branch and gives E2 82 AC.
  static void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  // Reads exactly four hex digits, with the first ending up highest, and moves at_ past them. The
  // caller has already consumed the backslash and the u.
  bool Hex4(std::uint32_t& code) {
    if (at_ + 4 > text_.size()) return Fail("a short \\u escape");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = text_[at_++];
      code <<= 4;
      if (h >= '0' && h <= '9') {
        code |= static_cast<std::uint32_t>(h - '0');
      } else if (h >= 'a' && h <= 'f') {
        code |= static_cast<std::uint32_t>(h - 'a' + 10);
      } else if (h >= 'A' && h <= 'F') {
        code |= static_cast<std::uint32_t>(h - 'A' + 10);
      } else {
        return Fail("a bad \\u escape");
      }
    }
    return true;
  }

  bool String(std::string& out) {
    ++at_;  // the opening quote
    out.clear();
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      // Without the cast, bytes from 0x80 up could count as negative and UTF-8 text would be
      // refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character in a string");
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      // A backslash as the last byte leaves the loop and is reported as a missing closing quote.
      if (at_ >= text_.size()) break;
      const char e = text_[at_++];
      switch (e) {
        case '"': case '\\': case '/': out.push_back(e); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          std::uint32_t code = 0;
          if (!Hex4(code)) return false;
          // Code points above 0xFFFF are written as two escapes, high half first. D83D followed by
          // DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A half without its partner is refused,
          // as it has no valid UTF-8 form.
          if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (text_.substr(at_, 2) != "\\u") return Fail("a lone surrogate");
            at_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return Fail("a lone surrogate");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return Fail("a lone surrogate");
          }
          AppendUtf8(out, code);
          break;
        }
        default:
          return Fail("an unknown escape");
      }
    }
    return Fail("a string without its closing quote");
  }

  bool Array(JsonValue& value, int depth) {
    ++at_;
    value.kind = JsonValue::Kind::Array;
    SkipSpace();
    if (at_ < text_.size() && text_[at_] == ']') {
      ++at_;
      return true;
    }
    for (;;) {
      // The item is built in place. The reference stays valid during the recursion, because the
      // nested call fills the item's own vectors and not this one.
      JsonValue& item = value.items.emplace_back();
      if (!Value(item, depth + 1)) return false;
      SkipSpace();
      if (at_ >= text_.size()) return Fail("an array without its closing bracket");
      if (text_[at_] == ']') {
        ++at_;
        return true;
      }
      // After a comma the loop expects another value, so "[1,]" fails in Value on the bracket.
      if (text_[at_++] != ',') return Fail("a missing comma in an array");
    }
  }

  bool Object(JsonValue& value, int depth) {
    ++at_;
    value.kind = JsonValue::Kind::Object;
    SkipSpace();
    if (at_ < text_.size() && text_[at_] == '}') {
      ++at_;
      return true;
    }
    for (;;) {
      SkipSpace();
      if (at_ >= text_.size() || text_[at_] != '"') return Fail("an object member without a name");
      // Members keep the order of the text, and a repeated name is stored again rather than
      // refused.
      auto& member = value.members.emplace_back();
      if (!String(member.first)) return false;
      SkipSpace();
      if (at_ >= text_.size() || text_[at_++] != ':') return Fail("a member name without its colon");
      if (!Value(member.second, depth + 1)) return false;
      SkipSpace();
      if (at_ >= text_.size()) return Fail("an object without its closing brace");
      if (text_[at_] == '}') {
        ++at_;
        return true;
      }
      if (text_[at_++] != ',') return Fail("a missing comma in an object");
    }
  }

  // A view, not a copy: the text has to outlive the Reader. The strings in the finished tree are
  // copies and don't depend on it.
  std::string_view text_;
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace

// Gives null both for a missing key and for a value that isn't an object. With repeated names the
// first one is found. The pointer leads into this value's members, so it must not be used after
// they change or are destroyed.
const JsonValue* JsonValue::Find(std::string_view key) const {
  if (kind != Kind::Object) return nullptr;
  for (const auto& member : members) {
    if (member.first == key) return &member.second;
  }
  return nullptr;
}

// On success the error string is left as it was, so callers have to test the returned optional.
std::optional<JsonValue> ReadJson(std::string_view text, std::string& error) {
  return Reader(text).Document(error);
}

}  // namespace report
