// Mnemonics of control texts: the character after a single '&' ("&&" stands for a plain '&').
#pragma once

#include <string_view>

namespace platform::controls {

// The mnemonic character of `text`, upper-cased, or 0 when it has none.
char MnemonicOf(std::string_view text);

// Whether a typed character (WM_CHAR or WM_SYSCHAR) picks the control whose text is `text`.
bool MatchesMnemonic(std::string_view text, char typed);

}  // namespace platform::controls
