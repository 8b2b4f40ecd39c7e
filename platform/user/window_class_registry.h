// The registered window classes of the process.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win32_user.h"

namespace platform::user {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC procedure = nullptr;
  int classExtraBytes = 0;
  int windowExtraBytes = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::string menuName;
  int liveWindows = 0;  // a class with windows cannot be unregistered
};

class WindowClassRegistry {
 public:
  // The class named by `name` (a string, or an atom made with MAKEINTATOM); null when unknown.
  WindowClass* Find(LPCSTR name);
  // Null with the error set when the name is taken or the description is unusable.
  WindowClass* Register(const WNDCLASSA& description);
  bool Unregister(LPCSTR name);

 private:
  // Classes keep their address for the life of the process: windows point at them.
  std::vector<std::unique_ptr<WindowClass>> classes_;
  ATOM nextAtom_ = 0xC000;  // the range Windows gives registered classes
};

WindowClassRegistry& WindowClasses();

}  // namespace platform::user
