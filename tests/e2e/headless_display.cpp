/*
 * Switches the display inside a static's initialiser, which C++ runs just once.
 */
#include "tests/e2e/headless_display.h"

#include "platform/testing.h"

namespace e2e {

void UseHeadlessDisplayOnce() {
  static const bool ready = [] {
    platform::testing::UseHeadlessDisplay();
    return true;
  }();
  (void)ready;
}

}  // namespace e2e
