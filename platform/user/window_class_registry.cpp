/*
 * Keeps the process's window classes and serves the public calls that register, look up and remove
 * them. Those calls go through one shared registry, whose lookup by name or atom also guards
 * registration against duplicates. Windows hold plain pointers to the class records, so a record
 * must stay in place while its count of live windows is above zero. Window creation and
 * destruction maintain that count, and removal refuses while it is positive.
 */
#include "platform/user/window_class_registry.h"

#include <algorithm>
#include <strings.h>

namespace platform::user {

namespace {

// Class names are ASCII identifiers compared without regard to case, as on Windows.
bool SameName(const std::string& a, LPCSTR b) { return strcasecmp(a.c_str(), b) == 0; }

// Window extra bytes are limited so a wrong description cannot ask for huge allocations per
// window; 40 bytes is Windows' documented limit.
constexpr int kMaxExtraBytes = 40;

}  // namespace

WindowClass* WindowClassRegistry::Find(LPCSTR name) {
  if (name == nullptr) return nullptr;
  for (auto& windowClass : classes_) {
    // Unregistering leaves an empty slot behind, which has to be skipped before it is read.
    if (!windowClass) continue;
    // An atom travels as a small number inside the pointer, so this test must come before the name
    // is read as a string.
    if (IS_INTRESOURCE(name)) {
      if (windowClass->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name))) {
        return windowClass.get();
      }
    } else if (SameName(windowClass->name, name)) {
      return windowClass.get();
    }
  }
  return nullptr;
}

WindowClass* WindowClassRegistry::Register(const WNDCLASSA& description) {
  if (description.lpszClassName == nullptr || IS_INTRESOURCE(description.lpszClassName) ||
      description.lpszClassName[0] == '\0' || description.lpfnWndProc == nullptr ||
      description.cbWndExtra < 0 || description.cbWndExtra > kMaxExtraBytes ||
      description.cbClsExtra < 0 || description.cbClsExtra > kMaxExtraBytes) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The lookup ignores case, so "Button" is refused once "BUTTON" is registered.
  if (Find(description.lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return nullptr;
  }
  auto windowClass = std::make_unique<WindowClass>();
  windowClass->name = description.lpszClassName;
  // The number is taken after all checks, so a refused registration uses up no atom.
  windowClass->atom = nextAtom_++;
  windowClass->style = description.style;
  windowClass->procedure = description.lpfnWndProc;
  windowClass->classExtraBytes = description.cbClsExtra;
  windowClass->windowExtraBytes = description.cbWndExtra;
  windowClass->instance = description.hInstance;
  windowClass->icon = description.hIcon;
  windowClass->cursor = description.hCursor;
  windowClass->background = description.hbrBackground;
  // Only a menu name given as a string is copied; for a resource number the name stays empty, and
  // GetClassInfoA reports null.
  if (description.lpszMenuName && !IS_INTRESOURCE(description.lpszMenuName)) {
    windowClass->menuName = description.lpszMenuName;
  }
  classes_.push_back(std::move(windowClass));
  // Growing the vector moves the owning pointers, not the records, so this address stays good
  // after later registrations.
  return classes_.back().get();
}

bool WindowClassRegistry::Unregister(LPCSTR name) {
  WindowClass* windowClass = Find(name);
  if (!windowClass) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return false;
  }
  if (windowClass->liveWindows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return false;
  }
  for (auto& entry : classes_) {
    if (entry.get() == windowClass) entry.reset();
  }
  return true;
}

// The registry is built on the first call, so code running during static initialisation can
// already use it.
WindowClassRegistry& WindowClasses() {
  static WindowClassRegistry registry;
  return registry;
}

}  // namespace platform::user

ATOM RegisterClassA(const WNDCLASSA* description) {
  if (description == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  platform::user::WindowClass* windowClass =
      platform::user::WindowClasses().Register(*description);
  return windowClass ? windowClass->atom : 0;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  return platform::user::WindowClasses().Unregister(className) ? TRUE : FALSE;
}

BOOL GetClassInfoA(HINSTANCE, LPCSTR className, LPWNDCLASSA out) {
  platform::user::WindowClass* windowClass = platform::user::WindowClasses().Find(className);
  if (!windowClass || !out) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  // The two strings handed out point into the class record, so they last no longer than the
  // registration.
  out->style = windowClass->style;
  out->lpfnWndProc = windowClass->procedure;
  out->cbClsExtra = windowClass->classExtraBytes;
  out->cbWndExtra = windowClass->windowExtraBytes;
  out->hInstance = windowClass->instance;
  out->hIcon = windowClass->icon;
  out->hCursor = windowClass->cursor;
  out->hbrBackground = windowClass->background;
  out->lpszMenuName = windowClass->menuName.empty() ? nullptr : windowClass->menuName.c_str();
  out->lpszClassName = windowClass->name.c_str();
  return TRUE;
}
