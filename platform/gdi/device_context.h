// Device contexts: the drawing target, clip and selected objects and attributes of an HDC.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/win32_gdi.h"

namespace platform {

struct DeviceContext {
  bool canDraw = false;  // false for an information context
  Surface surface;
  POINT origin{0, 0};     // surface point of logical (0, 0)
  Region windowClip;      // from the window layer, surface coordinates
  std::optional<Region> userClip;  // from SelectClipRgn and friends, logical coordinates
  Region clip;            // what may be drawn: both clips and the surface, surface coordinates

  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  COLORREF textColor = 0x000000;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  POINT position{0, 0};  // current position, logical
  int styleStep = 0;     // position in the pen's dot pattern, carried from one LineTo to the next
};

// The live context behind `dc`, or null.
DeviceContext* FindDeviceContext(HDC dc);
// How many contexts are alive, for the test seams.
std::size_t LiveContextCount();
// Recomputes `clip` after a change of the target or of either clip.
void UpdateClip(DeviceContext& context);

}  // namespace platform
