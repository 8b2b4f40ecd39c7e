// The named constants a resource script may use without a header: window, dialog and
// control styles, the dialog result ids, virtual-key codes and the version-block values,
// with their documented values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rc {

// The run-time lookup, for names that come from a script. The result is optional because 0 is a
// real value here (WS_OVERLAPPED, SS_LEFT, LANG_NEUTRAL), so it cannot also mean "not found".
// Callers must test whether there is a value, not whether the value is nonzero. The parser uses
// that test to tell a constant from a resource name.
std::optional<uint32_t> FindConstant(std::string_view name);

}  // namespace rc
