#include "platform/controls/mnemonic.h"

#include <cctype>

namespace platform::controls {

char MnemonicOf(std::string_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;  // an escaped ampersand
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

bool MatchesMnemonic(std::string_view text, char typed) {
  char mnemonic = MnemonicOf(text);
  return mnemonic != 0 && mnemonic == static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
}

}  // namespace platform::controls
