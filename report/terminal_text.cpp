#include "report/terminal_text.h"

namespace report {

void AppendShownOnTerminal(std::string& line, std::string_view text) {
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    line.push_back(byte < 0x20 || byte == 0x7F ? '?' : c);
  }
}

std::string ShownOnTerminal(std::string_view text) {
  std::string shown;
  AppendShownOnTerminal(shown, text);
  return shown;
}

}  // namespace report
