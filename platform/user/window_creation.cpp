// Creation and destruction of windows, with their messages in Windows' order.
#include <algorithm>
#include <cstring>

#include "platform/user/focus.h"
#include "platform/user/frame_geometry.h"
#include "platform/user/message_queue.h"
#include "platform/user/window_operations.h"

namespace platform::user {

namespace {

// WS_OVERLAPPED is zero and cannot be tested as a bit, so the kind is known by the absence of the
// other two.
bool IsOverlapped(DWORD style) { return !(style & (WS_CHILD | WS_POPUP)); }

// Where CW_USEDEFAULT puts an overlapped window: staggered from the top-left of the screen and
// three quarters of it in size, so successive windows stay apart and fully visible.
constexpr int kDefaultStagger = 26;
constexpr int kDefaultStaggerSteps = 8;

// Only x and width are compared with CW_USEDEFAULT, and each decides for its pair, so y or height
// is then ignored. On a 1024 by 768 screen the first overlapped window with both defaulted gets
// {26, 26, 794, 602}.
RECT DefaultTopLevelRect(int x, int y, int width, int height, DWORD style) {
  SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  static int stagger = 0;
  if (x == CW_USEDEFAULT) {
    if (IsOverlapped(style)) {
      x = y = kDefaultStagger * (1 + stagger);
      // The offsets run 26, 52 and so on up to 26 * 8 = 208, then start again at 26.
      stagger = (stagger + 1) % kDefaultStaggerSteps;
    } else {
      x = y = 0;
    }
  }
  if (width == CW_USEDEFAULT) {
    if (IsOverlapped(style)) {
      width = screen.cx * 3 / 4;
      height = screen.cy * 3 / 4;
    } else {
      width = height = 0;
    }
  }
  return RECT{x, y, x + width, y + height};
}

void InitialiseSlot(WindowRecord& record, HWND parent) {
  if (record.parent) {
    // Children join at the bottom of the z-order, so creation order is tab order.
    if (WindowRecord* parentRecord = Windows().Find(parent)) parentRecord->children.push_back(record.handle);
  } else {
    // The front of the list is the top of the z-order, so a new top-level window starts above the
    // others.
    Windows().TopLevels().insert(Windows().TopLevels().begin(), record.handle);
  }
}

void SendNcDestroyAndRemove(HWND handle);

// Removes a window whose creation was refused: WM_NCCREATE refusing gets WM_NCDESTROY only,
// WM_CREATE refusing gets the whole destruction.
void AbandonCreation(HWND handle, bool created) {
  WindowRecord* window = Windows().Find(handle);
  if (!window) return;
  if (created) {
    DestroyWindow(handle);
  } else {
    // Setting the mark first makes a DestroyWindow call from the WM_NCDESTROY handler return at
    // once instead of starting a second destruction.
    window->destroying = true;
    SendNcDestroyAndRemove(handle);
  }
}

// WM_DESTROY travels from the parent down, so a parent hears it while its children still exist.
// The handler may remove windows, hence the fresh lookup after the message.
void SendDestroy(HWND handle) {
  Send(handle, WM_DESTROY, 0, 0);
  WindowRecord* window = Windows().Find(handle);
  if (!window) return;
  // A copy is walked, because handlers may change the real list meanwhile.
  std::vector<HWND> children = window->children;
  for (HWND child : children) {
    WindowRecord* record = Windows().Find(child);
    // A child already marked is in a destruction of its own and must not get WM_DESTROY twice.
    if (!record || record->destroying) continue;
    record->destroying = true;
    SendDestroy(child);
  }
}

// The reverse order of SendDestroy: children are finished and removed before their parent gets
// WM_NCDESTROY. The record is still there during that message and goes only at the end.
void SendNcDestroyAndRemove(HWND handle) {
  WindowRecord* window = Windows().Find(handle);
  if (!window) return;
  std::vector<HWND> children = window->children;
  for (HWND child : children) SendNcDestroyAndRemove(child);
  Send(handle, WM_NCDESTROY, 0, 0);
  window = Windows().Find(handle);
  if (!window) return;
  // Everything that refers to the handle is cleared while the record can still be read: contexts,
  // queue entries, capture, focus, activation and the parent's list.
  ForgetContexts(handle);
  Queue().ForgetWindow(handle);
  if (Focus().capture == handle) Focus().capture = nullptr;
  if (Focus().focus == handle) Focus().focus = nullptr;
  if (Focus().active == handle) Focus().active = nullptr;
  if (window->parent) {
    if (WindowRecord* parent = Windows().Find(window->parent)) std::erase(parent->children, handle);
  }
  if (window->native) DestroyNativeWindow(*window);
  // Balances the increment in CreateWindowExA; without it the class could not be unregistered. It
  // must precede the removal, since the class is reached through the record.
  window->windowClass->liveWindows--;
  Windows().Remove(handle);
}

}  // namespace

}  // namespace platform::user

using namespace platform::user;

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
  WindowClass* windowClass = WindowClasses().Find(className);
  if (!windowClass) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  if (!platform::display::CurrentDisplay()) {
    SetLastError(ERROR_NOT_READY);
    return nullptr;
  }
  WindowRecord* parentRecord = nullptr;
  // HWND_MESSAGE counts as no parent, so combined with WS_CHILD it ends in the error below.
  if (parent && parent != HWND_MESSAGE) {
    parentRecord = FindWindowRecord(parent);
    if (!parentRecord) return nullptr;
  } else if (style & WS_CHILD) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }

  auto record = std::make_unique<WindowRecord>();
  record->windowClass = windowClass;
  record->instance = instance;
  record->procedure = windowClass->procedure;
  record->extraBytes.assign(static_cast<size_t>(windowClass->windowExtraBytes), 0);
  // This comes before the edge test because WS_CAPTION contains WS_DLGFRAME: overlapped windows
  // thereby also receive WS_EX_WINDOWEDGE.
  if (IsOverlapped(style)) style |= WS_CAPTION | WS_CLIPSIBLINGS;
  if ((style & WS_THICKFRAME) || (style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
    exStyle |= WS_EX_WINDOWEDGE;
  }
  bool visible = style & WS_VISIBLE;
  // The window stays hidden until its creation messages are through; the saved flag makes
  // ShowWindow run at the end. The style in the creation structure still carries WS_VISIBLE.
  record->style = style & ~WS_VISIBLE;
  record->exStyle = exStyle;
  if (style & WS_CHILD) {
    record->parent = parent;
    // For a child window the menu argument carries the control id.
    record->id = static_cast<LONG_PTR>(reinterpret_cast<uintptr_t>(menu));
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
    record->rect = RECT{x, y, x + width, y + height};
  } else {
    // An owned window's owner is the top-level window of the window given.
    if (parentRecord) record->owner = TopLevelOf(*parentRecord).handle;
    record->rect = DefaultTopLevelRect(x, y, width, height, style);
  }
  WindowRecord& window = Windows().Add(std::move(record));
  HWND handle = window.handle;
  // Counted before the first message, so a handler cannot unregister the class during creation.
  // The abandoned paths take it back through SendNcDestroyAndRemove.
  windowClass->liveWindows++;
  InitialiseSlot(window, parent);

  CREATESTRUCTA create{};
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = menu;
  create.hwndParent = parent;
  // Position and size come from the resolved rectangle, so a fully defaulted window sees numbers
  // such as 26, 26, 768 and 576 rather than CW_USEDEFAULT.
  create.x = window.rect.left;
  create.y = window.rect.top;
  create.cx = Width(window.rect);
  create.cy = Height(window.rect);
  create.style = static_cast<LONG>(style);
  create.lpszName = windowName;
  create.lpszClass = className;
  create.dwExStyle = exStyle;

  if (!window.parent) {
    // The limits are defaults that the procedure may change. WM_GETMINMAXINFO arrives before
    // WM_NCCREATE, so a procedure must cope with it before its own data exists.
    MINMAXINFO limits{};
    limits.ptMaxSize = {GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
    limits.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    limits.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    Send(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    WindowRecord* current = Windows().Find(handle);
    if (!current) return nullptr;
    // Sizable windows keep to their tracking limits, as the user could not make them otherwise.
    if (current->style & WS_THICKFRAME) {
      // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
      // requires: a minimum of 300 with a maximum of 200 gives exactly 300.
      int w = std::clamp<int>(Width(current->rect), limits.ptMinTrackSize.x, std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
      int h = std::clamp<int>(Height(current->rect), limits.ptMinTrackSize.y, std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
      current->rect.right = current->rect.left + w;
      current->rect.bottom = current->rect.top + h;
      create.cx = w;
      create.cy = h;
    }
    CreateNativeWindow(*current);
  }

  // A zero answer refuses the window. The error is set after the cleanup so that the messages sent
  // there cannot overwrite it.
  if (!Send(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
    AbandonCreation(handle, false);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A handler may destroy the window during a message, so the record is looked up again after each
  // one and creation ends with null when it is gone.
  WindowRecord* current = Windows().Find(handle);
  if (!current) return nullptr;
  current->client = CalculateClient(handle, current->rect);
  if (!Windows().Find(handle)) return nullptr;

  if (Send(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    AbandonCreation(handle, true);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  current = Windows().Find(handle);
  if (!current) return nullptr;
  RECT client = current->client;
  Send(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(Width(client)), static_cast<WORD>(Height(client))));
  current = Windows().Find(handle);
  if (!current) return nullptr;
  // The client rectangle is relative to the window, so its offset is added: a window at 26 with a
  // client offset of 4 reports 30.
  POINT clientOrigin{current->rect.left + current->client.left, current->rect.top + current->client.top};
  Send(handle, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(clientOrigin.x), static_cast<WORD>(clientOrigin.y)));
  current = Windows().Find(handle);
  if (!current) return nullptr;
  if (current->parent && !(current->exStyle & WS_EX_NOPARENTNOTIFY)) {
    Send(current->parent, WM_PARENTNOTIFY, MAKEWPARAM(static_cast<WORD>(WM_CREATE), static_cast<WORD>(current->id)),
         reinterpret_cast<LPARAM>(handle));
  }
  if (visible) {
    if (WindowRecord* shown = Windows().Find(handle)) {
      shown->shownOnce = true;
      ShowWindow(handle, SW_SHOW);
    }
  }
  // Showing sends messages too, so the handle is checked one last time before it is handed out.
  return Windows().Find(handle) ? handle : nullptr;
}


BOOL DestroyWindow(HWND handle) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  // A nested call from a handler reports success and leaves the work to the call already running.
  if (window->destroying) return TRUE;
  window->destroying = true;

  // Owned windows go first, while their owner still exists.
  std::vector<HWND> owned;
  // The handles are gathered first because destroying a window changes the list being walked.
  for (HWND top : Windows().TopLevels()) {
    WindowRecord* record = Windows().Find(top);
    if (record && record->owner == handle && !record->destroying) owned.push_back(top);
  }
  for (HWND top : owned) DestroyWindow(top);

  window = Windows().Find(handle);
  if (!window) return TRUE;
  // Hiding comes before WM_DESTROY, so the procedure still sees an intact window when it loses
  // visibility.
  if (window->style & WS_VISIBLE) {
    PlaceWindow(handle, nullptr, 0, 0, 0, 0,
                SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  window = Windows().Find(handle);
  if (!window) return TRUE;
  LeaveWindow(*window, true);
  if (!Windows().Find(handle)) return TRUE;
  SendDestroy(handle);
  SendNcDestroyAndRemove(handle);
  return TRUE;
}

BOOL IsWindow(HWND handle) { return Windows().Find(handle) ? TRUE : FALSE; }
