#include "platform/gdi/device_context.h"

#include <cstring>

#include "platform/base/handle_table.h"
#include "platform/gdi/gdi_object.h"
#include "platform/gdi/surface_dc.h"

namespace platform {

namespace {

HandleTable<DeviceContext>& Contexts() {
  static HandleTable<DeviceContext> table(HandleKind::DeviceContext);
  return table;
}

// Shared last step of creation: the caller fills in the surface fields, then this selects the
// stock objects, counts them and derives the clip before the context gets its handle.
HDC NewContext(DeviceContext context) {
  context.pen = StockPen(BLACK_PEN);
  context.brush = StockBrush(WHITE_BRUSH);
  context.font = StockFont(SYSTEM_FONT);
  NoteSelected(context.pen);
  NoteSelected(context.brush);
  NoteSelected(context.font);
  UpdateClip(context);
  return ToHandle<HDC>(Contexts().Add(std::move(context)));
}

bool EndContext(HDC dc) {
  DeviceContext* context = FindDeviceContext(dc);
  if (!context) return false;
  // Copied out first, because the context must not be read once its table entry is removed.
  HGDIOBJ selected[] = {context->pen, context->brush, context->font};
  Contexts().Remove(FromHandle(dc));
  for (HGDIOBJ object : selected) NoteDeselected(object);
  return true;
}

// Classifies a region for the clip calls' return values: no rectangles, exactly one, or several.
int RegionType(const Region& region) {
  if (region.IsEmpty()) return NULLREGION;
  return region.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Replaces the selected object of one kind, keeping the selection counts right.
template <class H>
HGDIOBJ Swap(H& slot, HGDIOBJ object) {
  HGDIOBJ previous = slot;
  // The new object is counted before the old one is released, so reselecting the same object never
  // lowers its count in between.
  NoteSelected(object);
  slot = static_cast<H>(object);
  NoteDeselected(previous);
  return previous;
}

}  // namespace

DeviceContext* FindDeviceContext(HDC dc) { return Contexts().Find(FromHandle(dc)); }

std::size_t LiveContextCount() { return Contexts().LiveCount(); }

// Rebuilds the effective clip, in surface coordinates, as the overlap of the window clip, the
// surface bounds and the user clip if there is one.
void UpdateClip(DeviceContext& context) {
  if (!context.canDraw) {
    context.clip = Region();
    return;
  }
  Region clip = context.windowClip.Intersect(
      RECT{0, 0, context.surface.width, context.surface.height});
  if (context.userClip) {
    Region user = *context.userClip;
    // The user clip is kept in logical coordinates, so a copy is shifted: with origin (10, 20), a
    // box 0,0,50,50 becomes 10,20,60,70. The stored region stays unshifted for the next rebuild.
    user.Offset(context.origin.x, context.origin.y);
    clip = clip.Intersect(user);
  }
  context.clip = std::move(clip);
}

HDC CreateSurfaceDC(const Surface& surface, POINT origin, const Region& clip) {
  DeviceContext context;
  // A surface without pixels still gets a valid handle, but its clip stays empty.
  context.canDraw = surface.pixels != nullptr;
  context.surface = surface;
  context.origin = origin;
  context.windowClip = clip;
  return NewContext(std::move(context));
}

void DestroySurfaceDC(HDC dc) { EndContext(dc); }

// Points an existing context at another surface under the same handle. Selected objects, colours
// and user clip are kept, and the user clip follows the new origin because it is logical.
bool RetargetSurfaceDC(HDC dc, const Surface& surface, POINT origin, const Region& clip) {
  DeviceContext* context = FindDeviceContext(dc);
  if (!context) return false;
  context->canDraw = surface.pixels != nullptr;
  context->surface = surface;
  context->origin = origin;
  context->windowClip = clip;
  UpdateClip(*context);
  return true;
}

}  // namespace platform

using platform::DeviceContext;
using platform::FindDeviceContext;

// Accepts only the exact, case-sensitive name "DISPLAY". The context is given no surface, origin
// or window clip here and keeps the defaults for them.
HDC CreateICA(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
  if (!driver || std::strcmp(driver, "DISPLAY") != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return platform::NewContext(DeviceContext{});
}

BOOL DeleteDC(HDC dc) {
  if (!platform::EndContext(dc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* context = FindDeviceContext(dc);
  platform::GdiObject* found = platform::FindGdiObject(object);
  // Both handles are checked before anything changes, so a failed call leaves the selection as it
  // was.
  if (!context || !found) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (auto* region = std::get_if<platform::RegionObject>(&found->value)) {
    // A region selects as the clip: the context keeps a copy.
    context->userClip = region->region;
    platform::UpdateClip(*context);
    // Regions have no previous object to hand back, so the clip's type travels in the handle
    // value. Callers must not treat it as an object.
    return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(platform::RegionType(context->clip)));
  }
  if (std::holds_alternative<platform::PenObject>(found->value)) {
    // A new pen restarts the dash pattern, as MoveToEx does.
    context->styleStep = 0;
    return platform::Swap(context->pen, object);
  }
  if (std::holds_alternative<platform::BrushObject>(found->value)) {
    return platform::Swap(context->brush, object);
  }
  // Whatever is not a region, pen or brush lands in the font slot, so a new kind of object needs
  // its own branch above.
  return platform::Swap(context->font, object);
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  DeviceContext* context = FindDeviceContext(dc);
  if (!context) return nullptr;
  switch (type) {
    case OBJ_PEN: return context->pen;
    case OBJ_BRUSH: return context->brush;
    case OBJ_FONT: return context->font;
    default: return nullptr;
  }
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  DeviceContext* context = FindDeviceContext(dc);
  if (!context) return CLR_INVALID;
  COLORREF previous = context->bkColor;
  // Keeps the low 24 bits, so 0x02FF8040 is stored as 0xFF8040 and a stored colour cannot equal
  // CLR_INVALID.
  context->bkColor = color & 0xFFFFFF;
  return previous;
}

COLORREF GetBkColor(HDC dc) {
  DeviceContext* context = FindDeviceContext(dc);
  return context ? context->bkColor : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
  DeviceContext* context = FindDeviceContext(dc);
  // Zero can signal failure because neither valid mode has that value.
  if (!context || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
  int previous = context->bkMode;
  context->bkMode = mode;
  return previous;
}

int GetBkMode(HDC dc) {
  DeviceContext* context = FindDeviceContext(dc);
  return context ? context->bkMode : 0;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  DeviceContext* context = FindDeviceContext(dc);
  if (!context) return CLR_INVALID;
  COLORREF previous = context->textColor;
  context->textColor = color & 0xFFFFFF;
  return previous;
}

COLORREF GetTextColor(HDC dc) {
  DeviceContext* context = FindDeviceContext(dc);
  return context ? context->textColor : CLR_INVALID;
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
  DeviceContext* context = FindDeviceContext(dc);
  if (!context) return FALSE;
  if (previous) *previous = context->position;
  context->position = POINT{x, y};
  context->styleStep = 0;  // each new path starts its dot pattern afresh
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position) {
  DeviceContext* context = FindDeviceContext(dc);
  if (!context || !position) return FALSE;
  *position = context->position;
  return TRUE;
}

// Replaces the user clip, or removes it for a null region, which leaves the window and surface
// limits in force. An invalid region handle returns ERROR with the old clip intact. The result
// describes the combined clip, not the region passed in.
int SelectClipRgn(HDC dc, HRGN region) {
  DeviceContext* context = FindDeviceContext(dc);
  if (!context) return ERROR;
  if (!region) {
    context->userClip.reset();
  } else {
    auto* object = platform::FindGdiObjectAs<platform::RegionObject>(region);
    if (!object) return ERROR;
    context->userClip = object->region;
  }
  platform::UpdateClip(*context);
  return platform::RegionType(context->clip);
}

namespace {

// The context's user clip, or everything it may draw on when it has none, in logical terms.
platform::Region UserClipOrAll(const DeviceContext& context) {
  if (context.userClip) return *context.userClip;
  platform::Region all = context.clip;
  // Undoes the shift that UpdateClip applies: with origin (10, 20), a clip of 10,20,110,120
  // becomes 0,0,100,100.
  all.Offset(-context.origin.x, -context.origin.y);
  return all;
}

}  // namespace

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* context = FindDeviceContext(dc);
  if (!context) return ERROR;
  // The result is stored as the user clip, so successive calls can only narrow it until
  // SelectClipRgn or SelectObject replaces it.
  context->userClip = UserClipOrAll(*context).Intersect(RECT{left, top, right, bottom});
  platform::UpdateClip(*context);
  return platform::RegionType(context->clip);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* context = FindDeviceContext(dc);
  if (!context) return ERROR;
  // Cutting a box out of the middle leaves several rectangles, reported as COMPLEXREGION.
  context->userClip = UserClipOrAll(*context).Subtract(RECT{left, top, right, bottom});
  platform::UpdateClip(*context);
  return platform::RegionType(context->clip);
}

int GetClipBox(HDC dc, LPRECT box) {
  DeviceContext* context = FindDeviceContext(dc);
  if (!context || !box) return ERROR;
  RECT bounds = context->clip.Bounds();
  // Converts the bounds to logical coordinates. An empty clip's bounds are returned unshifted.
  if (!context->clip.IsEmpty()) {
    bounds.left -= context->origin.x;
    bounds.right -= context->origin.x;
    bounds.top -= context->origin.y;
    bounds.bottom -= context->origin.y;
  }
  *box = bounds;
  return platform::RegionType(context->clip);
}
