// Update regions, paint messages and the device contexts of windows.
#include <algorithm>

#include "platform/gdi/gdi_object.h"
#include "platform/gdi/surface_dc.h"
#include "platform/user/message_queue.h"
#include "platform/user/window_operations.h"

namespace platform::user {

namespace {

// Keeps track of what windows must repaint, and hands out device contexts clipped to what shows.
// Invalidate adds to a window's update region and marks the queue; NextWindowToPaint finds a
// window with a paint due, and BeginPaint moves its region into a context's clip and clears it.
// Contexts stay listed while they live, so RetargetContexts can aim them anew and EndContext can
// note the drawn area for PresentAll. A Send may run code that destroys windows, so a record
// needed afterwards is looked up again by its handle.
enum class ContextKind { Client, Window, Paint };

// Holds the window by handle, not by record, so an entry can outlive its window until the context
// is released.
struct LiveContext {
  HDC dc;
  HWND window;
  ContextKind kind;
  Region paintArea;  // Paint: the update region it was made for, client coordinates
};

std::vector<LiveContext>& Contexts() {
  static std::vector<LiveContext> contexts;
  return contexts;
}

Surface SurfaceOf(WindowRecord& topLevel) {
  display::Display* display = display::CurrentDisplay();
  // Without a display or native window the context gets an empty surface, and callers still
  // receive a handle they can release.
  if (!display || !topLevel.native) return Surface{};
  return display->WindowSurface(topLevel.native);
}

// Where a context of `kind` for `window` draws: its origin and clip in surface coordinates.
void ContextTarget(WindowRecord& window, ContextKind kind, const Region& paintArea, POINT& origin,
                   Region& clip) {
  POINT windowOrigin = SurfaceOrigin(window);
  bool clipChildren = window.style & WS_CLIPCHILDREN;
  if (kind == ContextKind::Window) {
    origin = windowOrigin;
    clip = VisibleRegion(window, false, clipChildren);
    return;
  }
  // The client rectangle is relative to the window's own corner: a window at (100,50) on the
  // surface with its client part at (4,23) draws from (104,73).
  origin = {windowOrigin.x + window.client.left, windowOrigin.y + window.client.top};
  clip = VisibleRegion(window, true, clipChildren);
  // Offset changes a region in place, so a copy is moved from client to surface coordinates. The
  // kept paintArea must stay as it is for later retargeting.
  if (kind == ContextKind::Paint) clip = clip.Intersect(Region(paintArea).Offset(origin.x, origin.y));
}

HDC MakeContext(WindowRecord& window, ContextKind kind, const Region& paintArea) {
  POINT origin{0, 0};
  Region clip;
  ContextTarget(window, kind, paintArea, origin, clip);
  HDC dc = CreateSurfaceDC(SurfaceOf(TopLevelOf(window)), origin, clip);
  // The paint area is stored because BeginPaint has already emptied the window's update region, so
  // RetargetContexts could not recover it from there.
  if (dc) Contexts().push_back(LiveContext{dc, window.handle, kind, paintArea});
  return dc;
}

bool EndContext(HDC dc) {
  auto& contexts = Contexts();
  auto it = std::find_if(contexts.begin(), contexts.end(), [dc](const LiveContext& c) { return c.dc == dc; });
  if (it == contexts.end()) return false;
  // Copied before the erase, which invalidates the iterator.
  HWND handle = it->window;
  contexts.erase(it);
  DestroySurfaceDC(dc);
  if (WindowRecord* window = Windows().Find(handle)) {
    WindowRecord& top = TopLevelOf(*window);
    POINT origin = SurfaceOrigin(*window);
    // Single drawing calls are not followed here, so the window's full rectangle counts as drawn,
    // even if the context was used for a small part or not at all.
    NoteDrawn(top, OffsetBy(RECT{0, 0, Width(window->rect), Height(window->rect)}, origin.x, origin.y));
  }
  return true;
}

// Depth-first, parents first: the first shown window in `window`'s subtree with a paint due.
// Windows whose frame alone is due get WM_NCPAINT here.
HWND FindPaint(HWND handle, bool& anyLeft) {
  WindowRecord* window = Windows().Find(handle);
  // A hidden window ends the search for its whole subtree, since its children cannot show either.
  if (!window || !(window->style & WS_VISIBLE)) return nullptr;
  // When the client part is due as well, the frame is left to BeginPaint, which sends WM_NCPAINT
  // itself.
  if (window->framePending && window->update.IsEmpty() && !window->internalPaint) {
    // Cleared before sending, so a frame made due again by the procedure is not lost.
    window->framePending = false;
    Send(handle, WM_NCPAINT, 1, 0);
    window = Windows().Find(handle);
    if (!window) return nullptr;
  }
  if (!window->update.IsEmpty() || window->internalPaint) {
    anyLeft = true;
    return handle;
  }
  // The search may send WM_NCPAINT, whose handler can create or destroy children; walking a copy
  // keeps the loop valid.
  std::vector<HWND> children = window->children;
  for (HWND child : children) {
    if (HWND found = FindPaint(child, anyLeft)) return found;
  }
  return nullptr;
}

}  // namespace

void NotePaintPending() {
  // The flag turns the queue's inline fast path to a full search; the change count covers a search
  // already under way that may have missed this window.
  Queue().paintPending = true;
  Queue().NoteChange();
}
bool PaintMaybePending() { return Queue().paintPending; }

// `area` is in the window's client coordinates, and null means the whole client part. Regions add
// up until they are validated, so several calls lead to one paint.
void Invalidate(WindowRecord& window, const Region* area, bool erase, bool frame, bool allChildren,
                bool noChildren) {
  RECT clientArea{0, 0, Width(window.client), Height(window.client)};
  Region added = area ? area->Intersect(clientArea) : Region(clientArea);
  if (!added.IsEmpty()) {
    window.update = window.update.Union(added);
    if (erase) window.erasePending = true;
  }
  if (frame) window.framePending = true;
  if (!added.IsEmpty() || frame) NotePaintPending();
  // `allChildren` wins over both `noChildren` and WS_CLIPCHILDREN. Without it, children are
  // reached when neither of those holds them back.
  bool passOn = allChildren || (!noChildren && !(window.style & WS_CLIPCHILDREN));
  if (!passOn) return;
  for (HWND child : window.children) {
    WindowRecord* record = Windows().Find(child);
    if (!record) continue;
    // A child's rectangle is in its parent's client coordinates, the same as `added`, so the two
    // can be intersected directly.
    Region inChild = added.Intersect(record->rect);
    if (inChild.IsEmpty()) continue;
    // The child's frame lies under the area too, unless the area keeps to its client part.
    Region childClient(OffsetBy(record->client, record->rect.left, record->rect.top));
    bool touchesFrame = !inChild.Subtract(childClient).IsEmpty();
    // Moves the area into the child's client coordinates. With the child at (50,20,150,80) and its
    // client part at (2,2,98,58), a fully covered child is shifted by (-52,-22) to (-2,-2,98,58);
    // the recursive call then cuts it to (0,0,96,56).
    inChild.Offset(-record->rect.left - record->client.left, -record->rect.top - record->client.top);
    Invalidate(*record, &inChild, erase, touchesFrame, allChildren, false);
  }
}

// The frame, the background and the descendants within the client part all become due, even under
// WS_CLIPCHILDREN.
void InvalidateWhole(WindowRecord& window) { Invalidate(window, nullptr, true, true, true, false); }

void Validate(WindowRecord& window, const Region* area) {
  if (area) {
    // Validating a part leaves internalPaint set, so a requested WM_PAINT still comes. A pending
    // erase lasts as long as some of the region remains.
    window.update = window.update.Subtract(*area);
  } else {
    window.update = Region();
    window.internalPaint = false;
  }
  if (window.update.IsEmpty()) window.erasePending = false;
}

HWND NextWindowToPaint(HWND filter) {
  bool anyLeft = false;
  if (filter) {
    // A filtered search sees one subtree, so finding nothing here must not clear paintPending:
    // other windows may still be due.
    if (HWND found = FindPaint(filter, anyLeft)) return found;
    return nullptr;
  }
  std::vector<HWND> tops = Windows().TopLevels();
  for (HWND top : tops) {
    if (HWND found = FindPaint(top, anyLeft)) return found;
  }
  // Nothing shown is due: hidden windows keep their regions until they are shown, which
  // invalidates them again anyway.
  Queue().paintPending = false;
  return nullptr;
}

// Paints at once by calling the procedures directly instead of going through the queue, the window
// first and then its children. A window that is hidden, or lies under a hidden one, is left alone.
void UpdateNow(HWND handle, bool children) {
  WindowRecord* window = Windows().Find(handle);
  if (!window || !IsShownTree(*window)) return;
  if (window->framePending && window->update.IsEmpty() && !window->internalPaint) {
    window->framePending = false;
    Send(handle, WM_NCPAINT, 1, 0);
  }
  window = Windows().Find(handle);
  if (window && (!window->update.IsEmpty() || window->internalPaint)) {
    Send(handle, WM_PAINT, 0, 0);
    // A procedure that does not validate must not make this call spin: Windows validates for
    // it after one WM_PAINT.
    if ((window = Windows().Find(handle))) window->internalPaint = false;
  }
  if (!children) return;
  window = Windows().Find(handle);
  if (!window) return;
  // Painting may change the child list, so a copy is walked; a child destroyed meanwhile is no
  // longer found and is skipped.
  std::vector<HWND> list = window->children;
  for (HWND child : list) UpdateNow(child, true);
}

// Recomputes surface, origin and clip for contexts still held on this top-level window or its
// descendants, so their handles stay usable after the surface or layout has changed.
void RetargetContexts(WindowRecord& topLevel) {
  for (LiveContext& context : Contexts()) {
    WindowRecord* window = Windows().Find(context.window);
    if (!window || &TopLevelOf(*window) != &topLevel) continue;
    POINT origin{0, 0};
    Region clip;
    ContextTarget(*window, context.kind, context.paintArea, origin, clip);
    RetargetSurfaceDC(context.dc, SurfaceOf(topLevel), origin, clip);
  }
}

void ForgetContexts(HWND handle) {
  // Contexts of a destroyed window draw nowhere from now on; ReleaseDC still ends them.
  for (LiveContext& context : Contexts()) {
    if (context.window == handle) RetargetSurfaceDC(context.dc, Surface{}, POINT{0, 0}, Region());
  }
}

}  // namespace platform::user

using namespace platform::user;
using platform::Region;

HDC BeginPaint(HWND handle, LPPAINTSTRUCT paint) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window || !paint) return nullptr;
  // The frame goes first, and the update region is read after it, so whatever the WM_NCPAINT
  // handler invalidates joins this paint.
  if (window->framePending) {
    window->framePending = false;
    Send(handle, WM_NCPAINT, 1, 0);
    window = Windows().Find(handle);
    if (!window) return nullptr;
  }
  // Region and erase flag must be taken before Validate, which resets both. Validating before the
  // procedure draws also means that areas invalidated during the paint stay due for the next one.
  Region area = window->update;
  bool erase = window->erasePending;
  Validate(*window, nullptr);
  HDC dc = MakeContext(*window, ContextKind::Paint, area);
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  // This is the bounding box; the context's clip follows the exact region, so drawing all of
  // rcPaint touches no more than was due.
  paint->rcPaint = area.Bounds();
  paint->fErase = FALSE;
  if (erase && dc) {
    // A zero answer means the background was not erased, and fErase then tells the caller to do
    // it.
    paint->fErase = Send(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  }
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (!paint || !paint->hdc) return FALSE;
  // The context alone identifies the paint; the window handle is ignored. Once the entry is gone,
  // ending it again answers FALSE.
  return EndContext(paint->hdc) ? TRUE : FALSE;
}

HDC GetDC(HWND handle) {
  if (!handle) return platform::CreateSurfaceDC(platform::Surface{}, POINT{0, 0}, Region());
  WindowRecord* window = FindWindowRecord(handle);
  if (!window) return nullptr;
  return MakeContext(*window, ContextKind::Client, Region());
}

HDC GetWindowDC(HWND handle) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window) return nullptr;
  return MakeContext(*window, ContextKind::Window, Region());
}

int ReleaseDC(HWND, HDC dc) {
  if (EndContext(dc)) return 1;
  // The screen context of GetDC(NULL) is not tracked.
  platform::DestroySurfaceDC(dc);
  return 1;
}

namespace {

// A region handle takes precedence over the rectangle, and with neither the whole client part is
// meant. An unknown region handle gives an empty area, so the call changes no region.
Region AreaOf(WindowRecord& window, const RECT* rect, HRGN region) {
  if (region) {
    auto* object = platform::FindGdiObjectAs<platform::RegionObject>(region);
    if (object) return object->region;
    return Region();
  }
  if (rect) return Region(*rect);
  return Region(RECT{0, 0, Width(window.client), Height(window.client)});
}

}  // namespace

// Flags take effect in a fixed order: invalidate, internal paint, validate, no-erase, then the
// immediate update. When one call both invalidates and validates the same area, the area therefore
// ends up valid.
BOOL RedrawWindow(HWND handle, const RECT* rect, HRGN region, UINT flags) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  bool allChildren = flags & RDW_ALLCHILDREN;
  bool noChildren = flags & RDW_NOCHILDREN;
  if (flags & RDW_INVALIDATE) {
    Region area = AreaOf(*window, rect, region);
    Invalidate(*window, &area, flags & RDW_ERASE, flags & RDW_FRAME, allChildren, noChildren);
  }
  if (flags & RDW_INTERNALPAINT) {
    window->internalPaint = true;
    NotePaintPending();
  }
  if (flags & RDW_VALIDATE) {
    Region area = AreaOf(*window, rect, region);
    // Null is passed when neither rectangle nor region was given, which makes Validate drop a
    // pending internal paint as well.
    Validate(*window, (rect || region) ? &area : nullptr);
    if (flags & RDW_NOFRAME) window->framePending = false;
  }
  if (flags & RDW_NOERASE) window->erasePending = false;
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    // Runs window procedures that may destroy this window, so `window` must not be used from here
    // on. PresentAll then brings the result to the display without waiting for the message loop.
    UpdateNow(handle, !noChildren);
    PresentAll();
  }
  return TRUE;
}

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
  if (!handle) return FALSE;
  return RedrawWindow(handle, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND handle, HRGN region, BOOL erase) {
  if (!handle) return FALSE;
  return RedrawWindow(handle, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND handle, const RECT* rect) {
  return RedrawWindow(handle, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND handle, HRGN region) {
  return RedrawWindow(handle, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL UpdateWindow(HWND handle) {
  if (!FindWindowRecord(handle)) return FALSE;
  UpdateNow(handle, true);
  PresentAll();
  return TRUE;
}

BOOL GetUpdateRect(HWND handle, LPRECT rect, BOOL erase) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  if (rect) *rect = window->update.Bounds();
  bool due = !window->update.IsEmpty();
  if (due && erase && window->erasePending) {
    HDC dc = GetDC(handle);
    // Cleared before sending, so the following BeginPaint does not erase a second time. The update
    // region itself stays due.
    window->erasePending = false;
    Send(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(handle, dc);
  }
  return due ? TRUE : FALSE;
}

int GetUpdateRgn(HWND handle, HRGN region, BOOL) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window) return ERROR;
  auto* object = platform::FindGdiObjectAs<platform::RegionObject>(region);
  if (!object) return ERROR;
  // The caller's region receives a copy, and asking does not validate anything. The answer tells
  // an empty region, a single rectangle and several rectangles apart.
  object->region = window->update;
  if (object->region.IsEmpty()) return NULLREGION;
  return object->region.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
