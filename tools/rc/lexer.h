// Splits one line of a resource script (comments already removed) into tokens.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tools/rc/diagnostic.h"
#include "tools/rc/token.h"

namespace rc {

// Appends the tokens of `line` to `out`. Strings take the escapes \" "" \n \t \r \a \\ \0 and
// \xHH. Answers the error when the line holds something that is no token.
std::optional<Diagnostic> LexLine(std::string_view line, const SourceLocation& where, std::vector<Token>& out);

// Replaces comments (// and /* */, outside strings) by spaces, keeping every line break so
// that line numbers stay right. Answers the error for a comment that is never closed.
std::optional<Diagnostic> StripComments(std::string& text, const std::string& file);

}  // namespace rc
