// Region objects: creation, combination and queries.
#include <algorithm>

#include "platform/gdi/gdi_object.h"
#include "platform/gdi/region_handle.h"

namespace {

using platform::Region;
using platform::RegionObject;

// Puts the corners in order, because the Region constructor treats a rectangle with swapped edges
// as empty.
RECT Normalized(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
              std::max(top, bottom)};
}

// Moves the region into a new object in the handle table. An empty region gets an object too, so
// emptiness alone is no failure.
HRGN AddRegion(Region region) {
  platform::GdiObject object;
  object.value = RegionObject{std::move(region)};
  return platform::ToHandle<HRGN>(platform::GdiObjects().Add(std::move(object)));
}

// A region counts as simple when it is a single rectangle. Two rectangles side by side with a gap,
// or an L shape, need at least two and are complex.
int TypeOf(const Region& region) {
  if (region.IsEmpty()) return NULLREGION;
  return region.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

const Region* platform::RegionFromHandle(HRGN region) {
  auto* object = FindGdiObjectAs<RegionObject>(region);
  return object ? &object->region : nullptr;
}

HRGN platform::CreateRegionHandle(Region region) { return AddRegion(std::move(region)); }

bool platform::SetRegionOfHandle(HRGN handle, const Region& region) {
  auto* object = FindGdiObjectAs<RegionObject>(handle);
  if (!object) return false;
  // Copies the contents into the existing object, so the handle stays the same and the caller's
  // region remains independent.
  object->region = region;
  return true;
}

// Corners may come in any order: (10, 10, 0, 0) makes the same region as (0, 0, 10, 10). Equal
// left and right, or top and bottom, make an empty region.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return AddRegion(Region(Normalized(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  return AddRegion(Region::Ellipse(Normalized(left, top, right, bottom)));
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  auto* target = platform::FindGdiObjectAs<RegionObject>(destination);
  auto* first = platform::FindGdiObjectAs<RegionObject>(source1);
  // The destination must already be a live region, as its contents are replaced and no handle is
  // created. Each ERROR return leaves it as it was.
  if (!target || !first) return ERROR;
  // A copy is settled before `source2` is looked up, so that handle may be null here.
  if (mode == RGN_COPY) {
    target->region = first->region;
    return TypeOf(target->region);
  }
  auto* second = platform::FindGdiObjectAs<RegionObject>(source2);
  if (!second) return ERROR;
  switch (mode) {
    // Each operation builds a separate result before the assignment, so the destination may also
    // be one of the sources. RGN_DIFF is the one mode here where the order of the sources matters.
    case RGN_AND: target->region = first->region.Intersect(second->region); break;
    case RGN_OR: target->region = first->region.Union(second->region); break;
    case RGN_XOR: target->region = first->region.Xor(second->region); break;
    case RGN_DIFF: target->region = first->region.Subtract(second->region); break;
    default: return ERROR;
  }
  return TypeOf(target->region);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  auto* target = platform::FindGdiObjectAs<RegionObject>(region);
  if (!target) return FALSE;
  target->region = Region(Normalized(left, top, right, bottom));
  return TRUE;
}

BOOL PtInRegion(HRGN region, int x, int y) {
  auto* object = platform::FindGdiObjectAs<RegionObject>(region);
  // Right and bottom edges are outside: a region (0, 0, 10, 10) holds (9, 9) but not (10, 10).
  return object && object->region.Contains(x, y);
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
  auto* object = platform::FindGdiObjectAs<RegionObject>(region);
  if (!object || !rect) return FALSE;
  // At least one shared pixel is needed; a rectangle that only touches the region's edge does not
  // count.
  return !object->region.Intersect(Normalized(rect->left, rect->top, rect->right, rect->bottom)).IsEmpty();
}

int GetRgnBox(HRGN region, LPRECT box) {
  auto* object = platform::FindGdiObjectAs<RegionObject>(region);
  if (!object || !box) return ERROR;
  *box = object->region.Bounds();
  return TypeOf(object->region);
}

int OffsetRgn(HRGN region, int dx, int dy) {
  auto* object = platform::FindGdiObjectAs<RegionObject>(region);
  if (!object) return ERROR;
  object->region.Offset(dx, dy);
  return TypeOf(object->region);
}

BOOL EqualRgn(HRGN region1, HRGN region2) {
  auto* first = platform::FindGdiObjectAs<RegionObject>(region1);
  auto* second = platform::FindGdiObjectAs<RegionObject>(region2);
  // Two stale handles compare as unequal, since both must be live before the contents are looked
  // at.
  return first && second && first->region == second->region;
}
