// Reads JSON text into a tree of values: what a merge of surveys needs to read back the reports
// that --format json wrote. Numbers are kept as their text, so that counts and byte totals of
// any width are read exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace report {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;  // a number's text, or a string's value (unescaped, UTF-8)
  std::vector<JsonValue> items;                              // an array's items
  std::vector<std::pair<std::string, JsonValue>> members;   // an object's members, in order

  // The member named `key` of an object; null when there is none or this is not an object.
  const JsonValue* Find(std::string_view key) const;
  bool operator==(const JsonValue&) const = default;
};

// The value of the whole text, or none (with `error` saying where and why) when it is not JSON.
// Nesting deeper than a fixed limit is refused, so hostile input cannot exhaust the stack.
std::optional<JsonValue> ReadJson(std::string_view text, std::string& error);

}  // namespace report
