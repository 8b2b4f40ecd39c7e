// Accelerator tables: loading them from compiled resources, and turning key messages into
// commands.
#include <map>
#include <vector>

#include "platform/base/handle_table.h"
#include "platform/resources/resource_registry.h"
#include "platform/win32_resources.h"

namespace {

using platform::FromHandle;
using platform::ToHandle;

// Bit 29 of a key message's lParam: Alt was down when the key was pressed.
constexpr LPARAM kAltContextBit = LPARAM{1} << 29;
// The flags an entry's modifiers are read from; FNOINVERT and the end mark take no part.
constexpr BYTE kModifierFlags = FALT | FCONTROL | FSHIFT;

struct AcceleratorTable {
  std::vector<ACCEL> entries;
  const platform::AcceleratorResource* source;  // the resource it was loaded from
};

platform::HandleTable<AcceleratorTable>& Tables() {
  static platform::HandleTable<AcceleratorTable> tables(platform::HandleKind::Accelerators);
  return tables;
}

// Loaded tables by resource, so that loading one again answers the same handle.
std::map<const platform::AcceleratorResource*, uintptr_t>& Loaded() {
  static std::map<const platform::AcceleratorResource*, uintptr_t> loaded;
  return loaded;
}

bool KeyIsDown(int virtualKey) { return GetKeyState(virtualKey) < 0; }

}  // namespace

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
  const platform::AcceleratorResource* resource = platform::FindAcceleratorResource(instance, name);
  if (resource == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  auto known = Loaded().find(resource);
  if (known != Loaded().end() && Tables().Find(known->second)) return ToHandle<HACCEL>(known->second);
  AcceleratorTable table{{resource->entries.begin(), resource->entries.end()}, resource};
  for (ACCEL& entry : table.entries) entry.fVirt &= static_cast<BYTE>(~platform::kAcceleratorEndMark);
  uintptr_t handle = Tables().Add(std::move(table));
  Loaded()[resource] = handle;
  return ToHandle<HACCEL>(handle);
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  uintptr_t handle = FromHandle(table);
  AcceleratorTable* found = Tables().Find(handle);
  if (found == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Loaded().erase(found->source);
  Tables().Remove(handle);
  return TRUE;
}

int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG message) {
  if (message == nullptr) return 0;
  const AcceleratorTable* found = Tables().Find(FromHandle(table));
  if (found == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  UINT kind = message->message;
  bool virtualKey = kind == WM_KEYDOWN || kind == WM_SYSKEYDOWN;
  bool character = kind == WM_CHAR || kind == WM_SYSCHAR;
  if (!virtualKey && !character) return 0;

  // Alt is held when the key message says so (a WM_SYSKEYDOWN made with Alt), or when the
  // key state does: with Control also held, Alt combinations arrive as WM_KEYDOWN.
  bool alt = kind == WM_SYSCHAR || (message->lParam & kAltContextBit) != 0 || KeyIsDown(VK_MENU);
  BYTE held = static_cast<BYTE>((alt ? FALT : 0) | (KeyIsDown(VK_CONTROL) ? FCONTROL : 0) |
                                (KeyIsDown(VK_SHIFT) ? FSHIFT : 0));
  for (const ACCEL& entry : found->entries) {
    bool entryIsVirtual = (entry.fVirt & FVIRTKEY) != 0;
    if (entryIsVirtual != virtualKey || entry.key != message->wParam) continue;
    // Virtual keys need exactly the entry's modifiers; characters carry Shift and Control in
    // the character itself, so only Alt counts for them.
    BYTE wanted = entry.fVirt & (virtualKey ? kModifierFlags : FALT);
    BYTE have = held & (virtualKey ? kModifierFlags : FALT);
    if (wanted != have) continue;
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    return 1;
  }
  return 0;
}
