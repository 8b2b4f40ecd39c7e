// The data of a window: slots, styles, text, ids, and its relatives in the tree.
#include <algorithm>
#include <cstring>

#include "platform/user/window_operations.h"

using namespace platform::user;

namespace {

// Copies at most what is left behind the index: with 8 extra bytes and index 4, only 4 are read.
// The value starts at zero so that bytes not covered are defined.
LONG_PTR ReadExtra(const WindowRecord& window, int index) {
  size_t size = window.extraBytes.size();
  if (index < 0 || static_cast<size_t>(index) + sizeof(LONG) > size) return 0;
  LONG_PTR value = 0;
  std::memcpy(&value, window.extraBytes.data() + index, std::min(sizeof(value), size - static_cast<size_t>(index)));
  return value;
}

// Has no range check of its own; the caller must have passed ValidExtraIndex, or the subtraction
// would wrap and the copy would leave the buffer.
void WriteExtra(WindowRecord& window, int index, LONG_PTR value) {
  size_t size = window.extraBytes.size();
  std::memcpy(window.extraBytes.data() + index, &value, std::min(sizeof(value), size - static_cast<size_t>(index)));
}

// A slot needs room for one LONG: with 8 extra bytes, index 4 is valid and 5 is not. Negative
// values are rejected before the cast, which would turn them into huge ones.
bool ValidExtraIndex(const WindowRecord& window, int index) {
  return index >= 0 && static_cast<size_t>(index) + sizeof(LONG) <= window.extraBytes.size();
}

// Changes a style word with WM_STYLECHANGING and WM_STYLECHANGED around it, as Windows does.
LONG_PTR ChangeStyle(HWND handle, int index, LONG_PTR value) {
  // The result is used without a test, so the handle must already be verified, as SetWindowLongA
  // does.
  WindowRecord* window = Windows().Find(handle);
  DWORD& slot = index == GWL_STYLE ? window->style : window->exStyle;
  // Old style first, new style second: the layout of Windows' STYLESTRUCT, which procedures expect
  // behind lParam.
  struct Styles {
    DWORD oldStyle;
    DWORD newStyle;
  } styles{slot, static_cast<DWORD>(value)};
  WPARAM which = static_cast<WPARAM>(static_cast<intptr_t>(index));
  // The procedure gets a pointer to the pair and may alter the new style; whatever it leaves there
  // is stored.
  Send(handle, WM_STYLECHANGING, which, reinterpret_cast<LPARAM>(&styles));
  window = Windows().Find(handle);
  if (!window) return 0;
  // The earlier reference may dangle after the message, so the word is taken again from the fresh
  // record. Reading the previous value here also picks up a change made by the handler.
  DWORD& target = index == GWL_STYLE ? window->style : window->exStyle;
  DWORD previous = target;
  target = styles.newStyle;
  Send(handle, WM_STYLECHANGED, which, reinterpret_cast<LPARAM>(&styles));
  return static_cast<LONG_PTR>(previous);
}

}  // namespace

// The named GWL indexes are negative, so zero and above are left for offsets into the extra bytes.
// A result of 0 can be a genuine value as well as a failure.
LONG_PTR GetWindowLongA(HWND handle, int index) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window) return 0;
  switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(window->procedure);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(window->instance);
    // A child answers its parent, a top-level window its owner.
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(window->parent ? window->parent : window->owner);
    case GWL_ID: return window->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(window->exStyle);
    case GWL_USERDATA: return window->userData;
    default:
      if (ValidExtraIndex(*window, index)) return ReadExtra(*window, index);
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

LONG_PTR SetWindowLongA(HWND handle, int index, LONG_PTR value) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window) return 0;
  LONG_PTR previous = 0;
  switch (index) {
    case GWL_WNDPROC:
      // A null procedure is refused because the window's next message would call it.
      if (value == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      previous = reinterpret_cast<LONG_PTR>(window->procedure);
      window->procedure = reinterpret_cast<WNDPROC>(value);
      return previous;
    case GWL_HINSTANCE:
      previous = reinterpret_cast<LONG_PTR>(window->instance);
      window->instance = reinterpret_cast<HINSTANCE>(value);
      return previous;
    case GWL_ID:
      previous = window->id;
      window->id = value;
      return previous;
    case GWL_STYLE:
    case GWL_EXSTYLE:
      return ChangeStyle(handle, index, value);
    case GWL_USERDATA:
      previous = window->userData;
      window->userData = value;
      return previous;
    case GWL_HWNDPARENT:
      // Only the owner of a top-level window can be replaced; for a child the call fails and the
      // tree stays as it was.
      if (!window->parent) {
        previous = reinterpret_cast<LONG_PTR>(window->owner);
        window->owner = reinterpret_cast<HWND>(value);
        return previous;
      }
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    default:
      if (!ValidExtraIndex(*window, index)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
      }
      // The old value has to be read before the write covers it.
      previous = ReadExtra(*window, index);
      WriteExtra(*window, index, value);
      return previous;
  }
}

ULONG_PTR GetClassLongA(HWND handle, int index) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window) return 0;
  WindowClass& windowClass = *window->windowClass;
  switch (index) {
    case GCL_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(windowClass.background);
    case GCL_HCURSOR: return reinterpret_cast<ULONG_PTR>(windowClass.cursor);
    case GCL_HICON: return reinterpret_cast<ULONG_PTR>(windowClass.icon);
    case GCL_STYLE: return windowClass.style;
    case GCL_WNDPROC: return reinterpret_cast<ULONG_PTR>(windowClass.procedure);
    default:
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

// The record is shared, so a change reaches all windows of the class. The procedure is the
// exception: CreateWindowExA copied it into each window, so a new one applies only to windows
// created later.
ULONG_PTR SetClassLongA(HWND handle, int index, LONG_PTR value) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window) return 0;
  WindowClass& windowClass = *window->windowClass;
  // For an unknown index this call has already set the error, so the default branch below just
  // returns.
  ULONG_PTR previous = GetClassLongA(handle, index);
  switch (index) {
    case GCL_HBRBACKGROUND: windowClass.background = reinterpret_cast<HBRUSH>(value); break;
    case GCL_HCURSOR: windowClass.cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCL_HICON: windowClass.icon = reinterpret_cast<HICON>(value); break;
    case GCL_STYLE: windowClass.style = static_cast<UINT>(value); break;
    case GCL_WNDPROC: windowClass.procedure = reinterpret_cast<WNDPROC>(value); break;
    default: return 0;
  }
  return previous;
}

// Cuts the name to fit and terminates it: "Button" with a size of 4 gives "But" and the answer 3,
// which excludes the terminator.
int GetClassNameA(HWND handle, LPSTR name, int size) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window || !name || size <= 0) return 0;
  const std::string& className = window->windowClass->name;
  size_t count = std::min(className.size(), static_cast<size_t>(size - 1));
  std::memcpy(name, className.data(), count);
  name[count] = '\0';
  return static_cast<int>(count);
}

// The text goes through WM_SETTEXT rather than into the record, so the window's procedure can
// handle it. Null is sent as an empty string.
BOOL SetWindowTextA(HWND window, LPCSTR text) {
  if (!FindWindowRecord(window)) return FALSE;
  return Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND window, LPSTR text, int size) {
  if (!text || size <= 0) return 0;
  // Terminated up front, so the caller has a readable string even when the handle is bad or the
  // procedure writes nothing.
  text[0] = '\0';
  if (!FindWindowRecord(window)) return 0;
  return static_cast<int>(Send(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthA(HWND window) {
  if (!FindWindowRecord(window)) return 0;
  return static_cast<int>(Send(window, WM_GETTEXTLENGTH, 0, 0));
}

int GetDlgCtrlID(HWND handle) {
  WindowRecord* window = FindWindowRecord(handle);
  // Only child windows have a control id; a top-level window answers 0.
  if (!window || !window->parent) return 0;
  return static_cast<int>(window->id);
}

// Searches direct children only, and with duplicate ids the first in z-order wins.
HWND GetDlgItem(HWND dialog, int id) {
  WindowRecord* window = FindWindowRecord(dialog);
  if (!window) return nullptr;
  for (HWND child : window->children) {
    WindowRecord* record = Windows().Find(child);
    if (record && static_cast<int>(record->id) == id) return child;
  }
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

HWND GetParent(HWND handle) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window) return nullptr;
  if (window->parent) return window->parent;
  // The owner is reported for popups only; an overlapped window answers null even when it has one.
  return (window->style & WS_POPUP) ? window->owner : nullptr;
}

HWND GetAncestor(HWND handle, UINT flags) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window) return nullptr;
  switch (flags) {
    // For a top-level window this is the desktop, whose handle is null here.
    case GA_PARENT: return window->parent ? window->parent : GetDesktopWindow();
    case GA_ROOT: return TopLevelOf(*window).handle;
    case GA_ROOTOWNER: {
      WindowRecord* current = &TopLevelOf(*window);
      // Climbs in turns, from owner to that owner's top-level window, until one has no owner. An
      // owner that no longer exists ends the climb at the last window found.
      while (current->owner) {
        WindowRecord* owner = Windows().Find(current->owner);
        if (!owner) break;
        current = &TopLevelOf(*owner);
      }
      return current->handle;
    }
    default: return nullptr;
  }
}

HWND GetWindow(HWND handle, UINT command) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window) return nullptr;
  // Owner, child and popup queries are settled before the sibling list is needed.
  if (command == GW_OWNER) return window->parent ? nullptr : window->owner;
  if (command == GW_CHILD) return window->children.empty() ? nullptr : window->children.front();
  if (command == GW_ENABLEDPOPUP) {
    // The list runs from the top down, so this finds the topmost window that is owned directly,
    // visible and enabled.
    for (HWND top : Windows().TopLevels()) {
      WindowRecord* record = Windows().Find(top);
      if (record && record->owner == handle && (record->style & WS_VISIBLE) && !(record->style & WS_DISABLED)) return top;
    }
    return nullptr;
  }
  std::vector<HWND>& siblings = Windows().SiblingsOf(*window);
  auto it = std::find(siblings.begin(), siblings.end(), handle);
  if (it == siblings.end()) return nullptr;
  switch (command) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    // Next means further down the z-order and previous further up; both ends answer null.
    case GW_HWNDNEXT: return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == siblings.begin() ? nullptr : *(it - 1);
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

HWND GetTopWindow(HWND handle) {
  // Null stands for the desktop, whose topmost child is the first top-level window.
  if (!handle) return Windows().TopLevels().empty() ? nullptr : Windows().TopLevels().front();
  return GetWindow(handle, GW_CHILD);
}

HWND GetNextWindow(HWND handle, UINT command) { return GetWindow(handle, command); }

// The desktop is the screen itself: it has no record, and calls on it answer as for a window
// of the screen's size where that makes sense (GetWindowRect, GetClientRect).
HWND GetDesktopWindow() { return nullptr; }

BOOL IsChild(HWND parent, HWND handle) {
  WindowRecord* ancestor = Windows().Find(parent);
  WindowRecord* window = Windows().Find(handle);
  // A window is not its own child, so equal handles answer FALSE.
  if (!ancestor || !window || ancestor == window) return FALSE;
  return IsDescendant(*ancestor, *window) ? TRUE : FALSE;
}

namespace {
// Visits each child before its own children. A missing parent answers true, because a callback may
// destroy the window it was given and the rest should still be visited.
bool EnumerateChildren(HWND parent, WNDENUMPROC callback, LPARAM param) {
  WindowRecord* window = Windows().Find(parent);
  if (!window) return true;
  // The callback may create or destroy windows, so a copy is walked and each handle is checked
  // before use.
  std::vector<HWND> children = window->children;
  for (HWND child : children) {
    if (!Windows().Find(child)) continue;
    // A false answer passes up through all levels and ends the whole enumeration.
    if (!callback(child, param)) return false;
    if (!EnumerateChildren(child, callback, param)) return false;
  }
  return true;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param) {
  if (!callback) return FALSE;
  // Without a parent the top-level windows are enumerated, not their descendants.
  if (!parent) return EnumWindows(callback, param);
  if (!FindWindowRecord(parent)) return FALSE;
  return EnumerateChildren(parent, callback, param) ? TRUE : FALSE;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM param) {
  if (!callback) return FALSE;
  // Copied because the callback may change the list.
  std::vector<HWND> tops = Windows().TopLevels();
  for (HWND top : tops) {
    if (Windows().Find(top) && !callback(top, param)) return FALSE;
  }
  return TRUE;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  WindowClass* windowClass = className ? WindowClasses().Find(className) : nullptr;
  // An unknown class ends the search; going on would drop the filter and match windows of other
  // classes.
  if (className && !windowClass) return nullptr;
  for (HWND top : Windows().TopLevels()) {
    WindowRecord* window = Windows().Find(top);
    if (!window) continue;
    if (windowClass && window->windowClass != windowClass) continue;
    // A null title matches any window, while a given one must match exactly, including case. The
    // topmost match wins.
    if (windowName && window->text != windowName) continue;
    return top;
  }
  return nullptr;
}
