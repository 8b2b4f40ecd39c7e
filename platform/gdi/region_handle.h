// HRGN objects as the window layer sees them (SetWindowRgn, GetUpdateRgn and the like).
#pragma once

#include "platform/gdi/region.h"
#include "platform/win32_base.h"

namespace platform {

// The region behind a live HRGN, or null; valid until the region object is deleted.
const Region* RegionFromHandle(HRGN region);
// A new region object holding `region`; the caller deletes it with DeleteObject.
HRGN CreateRegionHandle(Region region);
// Replaces the contents of a live region object; false for a stale handle.
bool SetRegionOfHandle(HRGN handle, const Region& region);

}  // namespace platform
