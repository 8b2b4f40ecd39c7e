// System cursors. The display shows its own pointer; the handles only have to be distinct and
// not null, so they are made from the cursor ids and never name a loaded image.
#include "platform/win32_user.h"

namespace {

constexpr ULONG_PTR kFirstCursorId = 32512;  // IDC_ARROW
constexpr ULONG_PTR kLastCursorId = 32651;
HCURSOR current = nullptr;

}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  // The program has no cursor resources of its own.
  if (instance || !IS_INTRESOURCE(name)) return nullptr;
  ULONG_PTR id = reinterpret_cast<ULONG_PTR>(name);
  if (id < kFirstCursorId || id > kLastCursorId) return nullptr;
  return reinterpret_cast<HCURSOR>(id);
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = current;
  current = cursor;
  return previous;
}
