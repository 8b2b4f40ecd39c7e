// How the window layer hands drawing targets to the drawing layer.
#pragma once

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/win32_base.h"

namespace platform {

// A device context that draws into `surface`. Logical point (0, 0) is surface point `origin`;
// nothing is drawn outside `clip`, given in surface coordinates. The context starts with the
// default objects and attributes (SYSTEM_FONT, BLACK_PEN, WHITE_BRUSH, black text on an opaque
// white background).
HDC CreateSurfaceDC(const Surface& surface, POINT origin, const Region& clip);
// Ends a context made by CreateSurfaceDC; the objects selected into it are not deleted.
void DestroySurfaceDC(HDC dc);
// Replaces the target of a live context (the window layer moves surfaces when windows resize).
bool RetargetSurfaceDC(HDC dc, const Surface& surface, POINT origin, const Region& clip);

}  // namespace platform
