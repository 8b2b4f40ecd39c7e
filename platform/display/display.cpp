#include "platform/display/display.h"

#include <cstdlib>
#include <cstring>

namespace platform::display {

namespace {

// The headless screen, as DESIGN fixes it for tests: a classic 1024 x 768 desktop.
constexpr int kHeadlessWidth = 1024;
constexpr int kHeadlessHeight = 768;

struct DisplaySlot {
  std::unique_ptr<Display> display;
  bool tried = false;  // opening on first use is tried once
};

DisplaySlot& Slot() {
  static DisplaySlot slot;
  return slot;
}

}  // namespace

Display* CurrentDisplay() {
  DisplaySlot& slot = Slot();
  if (!slot.display && !slot.tried) {
    slot.tried = true;
    const char* choice = std::getenv("SIZORAMA_DISPLAY");
    if (choice && std::strcmp(choice, "headless") == 0) {
      slot.display = CreateHeadlessDisplay(kHeadlessWidth, kHeadlessHeight);
    } else {
      slot.display = OpenX11Display();
    }
  }
  return slot.display.get();
}

void UseDisplay(std::unique_ptr<Display> display) {
  DisplaySlot& slot = Slot();
  slot.display = std::move(display);
  slot.tried = true;
}

}  // namespace platform::display
