#include "framework/owned_handle.h"

namespace framework {

BOOL ReleaseHandle(HPEN pen) { return DeleteObject(pen); }
BOOL ReleaseHandle(HBRUSH brush) { return DeleteObject(brush); }
BOOL ReleaseHandle(HFONT font) { return DeleteObject(font); }
BOOL ReleaseHandle(HDC context) { return DeleteDC(context); }

}  // namespace framework
