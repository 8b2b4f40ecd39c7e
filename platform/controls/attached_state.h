// The life of a control's state object: made when its window is created, deleted when the
// window goes, and found again for every message in between.
#pragma once

#include "platform/controls/control_window.h"
#include "platform/win32.h"

namespace platform::controls {

// Sets up nothing beyond the state object's own defaults.
struct NoCreationSetup {
  template <class T>
  void operator()(T&, const CREATESTRUCTA*) const {}
};

// Called first in a control's window procedure. At WM_NCCREATE it makes a T, lets `setup` fill it
// from the creation data (which may be null) and attaches it to `window`; at WM_NCDESTROY it
// deletes it. Answers the state for the procedure to handle `message` with; nullptr for those two
// messages and for a window without state, which the procedure leaves to DefWindowProcA.
template <class T, class Setup = NoCreationSetup>
T* AttachedState(HWND window, UINT message, LPARAM lParam, Setup setup = {}) {
  T* state = StateOf<T>(window);
  switch (message) {
    case WM_NCCREATE: {
      auto* created = new T;
      setup(*created, reinterpret_cast<const CREATESTRUCTA*>(lParam));
      SetState(window, created);
      return nullptr;
    }
    case WM_NCDESTROY:
      delete state;
      SetState<T>(window, nullptr);
      return nullptr;
    default:
      return state;
  }
}

}  // namespace platform::controls
