// Placing, showing, ordering and enabling windows; coordinates and window regions.
#include <algorithm>

#include "platform/gdi/gdi_object.h"
#include "platform/user/focus.h"
#include "platform/user/window_operations.h"
#include "platform/user/window_state.h"

namespace platform::user {

namespace {

// Flags Windows itself adds to WINDOWPOS when the client area kept its size or place; the
// default of WM_WINDOWPOSCHANGED sends WM_SIZE and WM_MOVE only when they are clear.
constexpr UINT kNoClientSize = 0x0800;
constexpr UINT kNoClientMove = 0x1000;

// The list runs from the topmost window to the lowest. The window is taken out before
// `insertAfter` is looked up, so the position is counted among the others: with A, B, C, placing A
// after C leaves B, C, finds C and inserts behind it, giving B, C, A. An `insertAfter` that is not
// in the list, the window itself included, puts the window on top.
void Reorder(WindowRecord& window, HWND insertAfter) {
  std::vector<HWND>& siblings = Windows().SiblingsOf(window);
  std::erase(siblings, window.handle);
  auto position = siblings.begin();
  if (insertAfter == HWND_BOTTOM) {
    position = siblings.end();
  } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
    auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
    position = after == siblings.end() ? siblings.begin() : after + 1;
  }
  siblings.insert(position, window.handle);
}

// The top-level windows in z-order again on the display, after `window` moved in it.
void RaiseNativeInOrder() {
  display::Display* display = display::CurrentDisplay();
  if (!display) return;
  std::vector<HWND>& tops = Windows().TopLevels();
  // Each raise goes above the ones before it, so the walk runs from the lowest window up: for A,
  // B, C the calls are C, B, A, and A ends on top.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    WindowRecord* record = Windows().Find(*it);
    if (record && record->native && (record->style & WS_VISIBLE)) display->Raise(record->native);
  }
}

// Brings a top-level window to the top, with the windows it owns above it.
void RaiseTopLevel(WindowRecord& window) {
  std::vector<HWND>& tops = Windows().TopLevels();
  std::erase(tops, window.handle);
  tops.insert(tops.begin(), window.handle);
  // The owned windows are gathered before any of them is raised, because each recursive call
  // reorders `tops` and would invalidate a loop running over it.
  std::vector<HWND> owned;
  for (HWND top : tops) {
    WindowRecord* record = Windows().Find(top);
    if (record && record->owner == window.handle) owned.push_back(top);
  }
  // Each call puts its window at the front, so going backwards keeps the order among the owned
  // windows. With O, A, B, where O owns both, B is raised first and then A, giving A, B, O. The
  // recursion takes along what those windows own in turn.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    if (WindowRecord* record = Windows().Find(*it)) RaiseTopLevel(*record);
  }
}

// `window` is the parent here. The result starts at 0, 0 because the rectangles of its children
// are kept in its client coordinates.
RECT ParentClientArea(WindowRecord& window) {
  return RECT{0, 0, Width(window.client), Height(window.client)};
}

// Draws again, in the children of `parent` other than `except`, whatever of them lies under
// `area` (client coordinates of `parent`), their frames and descendants included.
void InvalidateChildrenUnder(WindowRecord& parent, const Region& area, HWND except) {
  // The loop runs over a copy, so it does not depend on the parent's own list staying unchanged
  // during the Invalidate calls.
  std::vector<HWND> children = parent.children;
  for (HWND childHandle : children) {
    if (childHandle == except) continue;
    WindowRecord* child = Windows().Find(childHandle);
    if (!child || !(child->style & WS_VISIBLE)) continue;
    Region under = area.Intersect(child->rect);
    if (under.IsEmpty()) continue;
    // A client rectangle is kept relative to its own window's corner; adding the corner of `rect`
    // brings it into the parent's client coordinates, where `under` is. Whatever of `under` then
    // lies outside it belongs to the frame.
    Region childClient(OffsetBy(child->client, child->rect.left, child->rect.top));
    bool touchesFrame = !under.Subtract(childClient).IsEmpty();
    // Invalidate gets the region in the child's own client coordinates. For a child at 50 whose
    // client starts 3 further in, 60 in the parent becomes 7.
    under.Offset(-child->rect.left - child->client.left, -child->rect.top - child->client.top);
    Invalidate(*child, &under, true, touchesFrame, true, false);
  }
}

// After a child was shown, hidden, moved, sized or reordered: what lay under its old place and
// is no longer covered by it is drawn again, in the parent and in the siblings there (even under
// WS_CLIPCHILDREN). The child itself is drawn again by the caller; what lies under its new
// place is not, since the child covers it, unless the child is WS_EX_TRANSPARENT. A reordered
// child may now lie beneath siblings, which are drawn again where they overlap it.
void InvalidateAroundChild(WindowRecord& child, const RECT& oldRect, bool wasVisible, bool reordered) {
  WindowRecord* parent = Windows().Find(child.parent);
  if (!parent) return;
  bool visible = child.style & WS_VISIBLE;
  // Stays empty for a child that was hidden before, since it covered nothing.
  Region revealed;
  if (wasVisible) revealed = Region(oldRect);
  if (visible) {
    // An opaque child that moves from 0..100 to 30..130 reveals only the strip 0..30. A
    // transparent one needs its old and new place drawn beneath it, hence the union.
    revealed = (child.exStyle & WS_EX_TRANSPARENT) ? revealed.Union(child.rect) : revealed.Subtract(child.rect);
  }
  revealed = revealed.Intersect(ParentClientArea(*parent));
  if (!revealed.IsEmpty()) {
    Invalidate(*parent, &revealed, true, false, false, true);
    InvalidateChildrenUnder(*parent, revealed, child.handle);
  }
  if (reordered && visible) InvalidateChildrenUnder(*parent, Region(child.rect), child.handle);
}

}  // namespace

// Asks the window procedure, through WM_NCCALCSIZE, which part of `rect` is client area, and
// returns that part relative to the window's top left corner. Program code runs here and may
// destroy the window, so a caller must look its record up again afterwards. An unknown handle
// gives an empty rectangle.
RECT CalculateClient(HWND handle, const RECT& rect) {
  WindowRecord* window = Windows().Find(handle);
  if (!window) return RECT{};
  // A client rectangle still at zero counts as not worked out yet. There is then no old geometry
  // to report, so the form of the message with a single RECT is sent.
  bool created = window->client.right != 0 || window->client.bottom != 0 || window->client.left != 0;
  RECT result = rect;
  if (!created) {
    Send(handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&result));
  } else {
    NCCALCSIZE_PARAMS params{};
    // On entry the three rectangles are the new window, the old window and the old client area,
    // all in the coordinates of `rect`, so the stored client area is shifted by the old window's
    // corner. On return the first one holds the new client area.
    params.rgrc[0] = rect;
    params.rgrc[1] = window->rect;
    params.rgrc[2] = OffsetBy(window->client, window->rect.left, window->rect.top);
    WINDOWPOS pos{handle, nullptr, rect.left, rect.top, Width(rect), Height(rect), 0};
    params.lppos = &pos;
    Send(handle, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    result = params.rgrc[0];
  }
  // A client area never reaches outside its window nor has a negative size.
  RECT client = OffsetBy(result, -rect.left, -rect.top);
  // Left and top are settled first because they are the lower limits for right and bottom. In a
  // window 100 wide, an answer of 110 to 90 gives left 100 and right 100: empty, not negative. The
  // std::max keeps the upper limit from falling below the lower one, which std::clamp does not
  // allow.
  client.left = std::clamp<LONG>(client.left, 0, Width(rect));
  client.top = std::clamp<LONG>(client.top, 0, Height(rect));
  client.right = std::clamp<LONG>(client.right, client.left, std::max<LONG>(client.left, Width(rect)));
  client.bottom = std::clamp<LONG>(client.bottom, client.top, std::max<LONG>(client.top, Height(rect)));
  return client;
}

// The common path for moving, sizing, ordering, showing and hiding. WM_WINDOWPOSCHANGING may edit
// the request; then the record is updated, the native window or the parent's drawing follows,
// activation comes next and WM_WINDOWPOSCHANGED last. The result is false when the window is
// unknown or was destroyed before the record changed, and true when it disappears later.
bool PlaceWindow(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  WindowRecord* window = Windows().Find(handle);
  if (!window) return false;
  bool wasVisible = window->style & WS_VISIBLE;
  // Showing a visible window or hiding a hidden one is dropped from the request, so that it causes
  // no activation, redraw or notification of its own.
  if ((flags & SWP_SHOWWINDOW) && wasVisible) flags &= ~SWP_SHOWWINDOW;
  if ((flags & SWP_HIDEWINDOW) && !wasVisible) flags &= ~SWP_HIDEWINDOW;
  // kFromNativeWindow is internal to this layer, so the window procedure does not see it. It is
  // added again from the argument once the message has returned.
  WINDOWPOS pos{handle, insertAfter, x, y, width, height, flags & ~kFromNativeWindow};
  // Under SWP_NOMOVE and SWP_NOSIZE the arguments carry no meaning; the window procedure is shown
  // the present place and size instead.
  if (flags & SWP_NOMOVE) {
    pos.x = window->rect.left;
    pos.y = window->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    pos.cx = Width(window->rect);
    pos.cy = Height(window->rect);
  }
  pos.cx = std::max(pos.cx, 0);
  pos.cy = std::max(pos.cy, 0);
  if (!(flags & SWP_NOSENDCHANGING)) {
    // The window procedure may change place, size, order and flags in `pos`, which is why the
    // steps below read `pos` and not the arguments. It may also destroy the window, so the record
    // is looked up again.
    Send(handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    window = Windows().Find(handle);
    if (!window) return false;
  }
  UINT applied = pos.flags | (flags & kFromNativeWindow);
  RECT oldRect = window->rect;
  RECT oldClient = window->client;
  RECT newRect = oldRect;
  // The move shifts the whole rectangle and keeps its size; the size is then measured from the new
  // corner. From 10,10..110,60, a request for 30,20 with 50 by 40 gives first 30,20..130,70 and
  // then 30,20..80,60. The size is limited to zero again because the window procedure may have
  // written a negative one.
  if (!(applied & SWP_NOMOVE)) newRect = OffsetBy(newRect, pos.x - oldRect.left, pos.y - oldRect.top);
  if (!(applied & SWP_NOSIZE)) {
    newRect.right = newRect.left + std::max(pos.cx, 0);
    newRect.bottom = newRect.top + std::max(pos.cy, 0);
  }
  bool resized = Width(newRect) != Width(oldRect) || Height(newRect) != Height(oldRect);
  bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
  RECT newClient = oldClient;
  // The client rectangle is relative to the window, so a mere move leaves it valid and sends no
  // WM_NCCALCSIZE.
  if (resized || (applied & SWP_FRAMECHANGED)) {
    newClient = CalculateClient(handle, newRect);
    window = Windows().Find(handle);
    if (!window) return false;
  }
  // Stored only now, because CalculateClient reads the old window and client rectangles from the
  // record.
  window->rect = newRect;
  window->client = newClient;
  bool reordered = !(applied & SWP_NOZORDER);
  if (reordered) {
    // Only a top-level window going to the top takes its owned windows along. Every other change
    // of order moves this one window in its list.
    if (!window->parent && (pos.hwndInsertAfter == HWND_TOP || pos.hwndInsertAfter == HWND_TOPMOST)) {
      RaiseTopLevel(*window);
    } else {
      Reorder(*window, pos.hwndInsertAfter);
    }
  }
  if (applied & SWP_SHOWWINDOW) window->style |= WS_VISIBLE;
  if (applied & SWP_HIDEWINDOW) window->style &= ~WS_VISIBLE;
  bool visibilityChanged = applied & (SWP_SHOWWINDOW | SWP_HIDEWINDOW);

  if (!window->parent) {
    // A change that came from the native window is not sent back to it.
    if ((resized || moved) && !(applied & kFromNativeWindow)) SyncNativeGeometry(*window, resized);
    if (visibilityChanged) SyncNativeVisibility(*window, !(applied & SWP_NOACTIVATE));
    if (reordered) RaiseNativeInOrder();
    // A new size is a new framebuffer: everything in it is drawn again.
    if (resized || (applied & (SWP_SHOWWINDOW | SWP_FRAMECHANGED))) InvalidateWhole(*window);
    RetargetContexts(*window);
  } else {
    bool changed = resized || moved || visibilityChanged || reordered || (applied & SWP_FRAMECHANGED);
    if (changed && !(applied & SWP_NOREDRAW)) {
      // The old rectangle and visibility were saved before the record changed; together with the
      // record's new state they tell what was uncovered.
      InvalidateAroundChild(*window, oldRect, wasVisible, reordered);
      if ((window = Windows().Find(handle)) && (window->style & WS_VISIBLE)) InvalidateWhole(*window);
    }
    RetargetContexts(TopLevelOf(*window));
  }

  // Activation waits until the record and the native window show the new state. Child windows are
  // not activated by being shown.
  if ((applied & SWP_SHOWWINDOW) && !window->parent && !(applied & SWP_NOACTIVATE)) {
    ActivateWindow(handle, WA_ACTIVE);
  }
  if (applied & SWP_HIDEWINDOW) {
    if (WindowRecord* hidden = Windows().Find(handle)) LeaveWindow(*hidden, false);
  }
  window = Windows().Find(handle);
  if (!window) return true;
  // The client corner is compared in the parent's coordinates, so window and frame count together.
  // If the window goes from 100 to 95 while its client offset grows from 3 to 8, the corner stays
  // at 103 and the client has not moved.
  bool clientResized = Width(window->client) != Width(oldClient) || Height(window->client) != Height(oldClient);
  bool clientMoved = window->rect.left + window->client.left != oldRect.left + oldClient.left ||
                     window->rect.top + window->client.top != oldRect.top + oldClient.top;
  // Place and size are read from the record, so the message reports what the window has now, not
  // what was asked for.
  WINDOWPOS changed{handle, pos.hwndInsertAfter, window->rect.left, window->rect.top,
                    Width(window->rect), Height(window->rect), pos.flags};
  if (!clientResized) changed.flags |= kNoClientSize;
  if (!clientMoved) changed.flags |= kNoClientMove;
  // SWP_NOSENDCHANGING silences this message only when the client kept its size and place and the
  // visibility stayed the same, as after a mere change of order.
  if (!(flags & SWP_NOSENDCHANGING) || clientResized || clientMoved || visibilityChanged) {
    Send(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&changed));
  }
  return true;
}

// Finds the topmost visible top-level window at a screen point, then the deepest child in it that
// holds the point; null when there is none. A window in `passedOver` is skipped together with
// everything inside it.
HWND WindowAtScreenPoint(POINT point, bool skipDisabled, const std::vector<HWND>& passedOver) {
  auto isPassedOver = [&](HWND handle) {
    return std::find(passedOver.begin(), passedOver.end(), handle) != passedOver.end();
  };
  for (HWND top : Windows().TopLevels()) {
    WindowRecord* window = Windows().Find(top);
    if (!window || !(window->style & WS_VISIBLE) || isPassedOver(top)) continue;
    POINT local{point.x - window->rect.left, point.y - window->rect.top};
    // The right and bottom edges are exclusive: a window at 100 that is 50 wide holds 100 to 149.
    if (local.x < 0 || local.y < 0 || local.x >= Width(window->rect) || local.y >= Height(window->rect)) continue;
    // A point in a part cut away by the window region goes on to the windows below.
    if (window->shape && !window->shape->Contains(local.x, local.y)) continue;
    // Down through the children that hold the point, topmost first.
    WindowRecord* current = window;
    while (true) {
      POINT client = ClientScreenOrigin(*current);
      POINT inClient{point.x - client.x, point.y - client.y};
      // Children lie within the client area, so a point on the frame belongs to `current` itself.
      if (inClient.x < 0 || inClient.y < 0 || inClient.x >= Width(current->client) ||
          inClient.y >= Height(current->client)) {
        break;
      }
      WindowRecord* next = nullptr;
      for (HWND child : current->children) {
        WindowRecord* record = Windows().Find(child);
        if (!record || !(record->style & WS_VISIBLE) || isPassedOver(child)) continue;
        const RECT& r = record->rect;
        if (inClient.x < r.left || inClient.y < r.top || inClient.x >= r.right || inClient.y >= r.bottom) continue;
        if (record->shape && !record->shape->Contains(inClient.x - r.left, inClient.y - r.top)) continue;
        next = record;
        break;
      }
      // A disabled child ends the descent at its parent; the siblings beneath it are not tried. A
      // disabled top-level window can still be returned.
      if (!next || (skipDisabled && (next->style & WS_DISABLED))) break;
      current = next;
    }
    return current->handle;
  }
  return nullptr;
}

}  // namespace platform::user

using namespace platform::user;

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  if (!FindWindowRecord(window)) return FALSE;
  // A program cannot claim that a change came from the native window: the internal flag is removed
  // from what it passes.
  return PlaceWindow(window, insertAfter, x, y, width, height, flags & ~kFromNativeWindow) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  // SWP_NOZORDER makes the null `insertAfter` below meaningless, so the window keeps its place in
  // the order.
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW);
  return SetWindowPos(window, nullptr, x, y, width, height, flags);
}

BOOL BringWindowToTop(HWND handle) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  // The zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE. The window is raised without being
  // activated.
  return PlaceWindow(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE) ? TRUE : FALSE;
}

namespace {
// The minimise, maximise and restore commands of ShowWindow, for a top-level window.
void ShowInState(HWND handle, int command) {
  switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      MinimizeTopLevel(handle);
      return;
    case SW_SHOWMAXIMIZED:
      MaximizeTopLevel(handle);
      return;
    case SW_RESTORE:
      RestoreTopLevel(handle);
      return;
    default:
      return;
  }
}
}  // namespace

// The result tells whether the window was visible before the call, not whether the call succeeded.
BOOL ShowWindow(HWND handle, int command) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  bool wasVisible = window->style & WS_VISIBLE;
  bool show = command != SW_HIDE;
  // Child windows are not activated, nor are windows shown with the commands missing here, such as
  // SW_SHOWNOACTIVATE, SW_SHOWNA and SW_MINIMIZE.
  bool activate = !window->parent &&
                  (command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_SHOWMAXIMIZED ||
                   command == SW_SHOWMINIMIZED || command == SW_RESTORE || command == SW_SHOWDEFAULT);
  // Visibility stays as it is, so neither WM_SHOWWINDOW nor a placement follows. The command can
  // still activate the window or change its state.
  if (show == wasVisible) {
    if (show && activate && Focus().active != handle) ActivateWindow(handle, WA_ACTIVE);
    ShowInState(handle, command);
    return wasVisible ? TRUE : FALSE;
  }
  Send(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  // The WM_SHOWWINDOW handler may have destroyed the window.
  if (!Windows().Find(handle)) return wasVisible;
  // Only visibility is to change; these flags make the zeros and the null handle passed below
  // count for nothing.
  UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
  if (!activate) flags |= SWP_NOACTIVATE;
  PlaceWindow(handle, nullptr, 0, 0, 0, 0, flags);
  window = Windows().Find(handle);
  if (show && window && !window->shownOnce) {
    // A window shown for the first time learns its size again, so that a layout made while it
    // was hidden counts what is visible now.
    window->shownOnce = true;
    // Copied before sending, since the WM_SIZE handler may destroy the window and its record with
    // it.
    RECT client = window->client;
    Send(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(Width(client)), static_cast<WORD>(Height(client))));
    if ((window = Windows().Find(handle))) {
      // WM_MOVE carries the client corner, in parent coordinates for a child. The cast keeps the
      // low 16 bits, so -8 travels as 0xFFF8 and reads as -8 again when taken as a signed short.
      Send(handle, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(window->rect.left + window->client.left),
                                          static_cast<WORD>(window->rect.top + window->client.top)));
    }
  }
  ShowInState(handle, command);
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND handle) {
  WindowRecord* window = Windows().Find(handle);
  // A window whose own style says visible still counts as hidden when one of its parents is
  // hidden.
  return window && IsShownTree(*window) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND handle) {
  WindowRecord* window = Windows().Find(handle);
  // Unlike visibility, this looks at the window's own style and not at its parents.
  return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

// Returns whether the window was disabled before the call, so FALSE is also the normal answer for
// one that was enabled.
BOOL EnableWindow(HWND handle, BOOL enable) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  bool wasDisabled = window->style & WS_DISABLED;
  // Both sides say "disabled": the old state and the requested one. When they agree nothing
  // changes and no WM_ENABLE is sent.
  if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
  if (enable) {
    window->style &= ~WS_DISABLED;
  } else {
    window->style |= WS_DISABLED;
    // A disabled window neither keeps the keyboard nor the mouse.
    if (Focus().focus) {
      WindowRecord* focused = Windows().Find(Focus().focus);
      // IsDescendant counts the window itself, so the focus is taken away whether this window or
      // something inside it holds it. The capture below is treated the same way.
      if (focused && IsDescendant(*window, *focused)) MoveFocus(nullptr);
    }
    if (Focus().capture) {
      WindowRecord* captured = Windows().Find(Focus().capture);
      if (captured && IsDescendant(*window, *captured)) ReleaseCapture();
    }
  }
  if (Windows().Find(handle)) Send(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsIconic(HWND handle) {
  WindowRecord* window = Windows().Find(handle);
  return window && (window->style & WS_MINIMIZE) ? TRUE : FALSE;
}
BOOL IsZoomed(HWND handle) {
  WindowRecord* window = Windows().Find(handle);
  return window && (window->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

namespace {
using platform::FromHandle;
using platform::Region;
using platform::ToHandle;
// The table is made on first use and shared by the three functions below. A batch stays in it from
// BeginDeferWindowPos until EndDeferWindowPos or a failed DeferWindowPos.
platform::HandleTable<std::vector<WINDOWPOS>>& DeferredBatches() {
  static platform::HandleTable<std::vector<WINDOWPOS>> table(platform::HandleKind::DeferPos);
  return table;
}
// A batch holds at most this many moves; layouts move a handful of windows.
constexpr int kMaxDeferredMoves = 4096;
}  // namespace

HDWP BeginDeferWindowPos(int count) {
  // `count` only sizes the reservation. Zero is accepted, and more moves than announced may be
  // added up to the limit.
  if (count < 0 || count > kMaxDeferredMoves) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<WINDOWPOS> moves;
  moves.reserve(static_cast<size_t>(count));
  return ToHandle<HDWP>(DeferredBatches().Add(std::move(moves)));
}

HDWP DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int width,
                    int height, UINT flags) {
  std::vector<WINDOWPOS>* moves = DeferredBatches().Find(FromHandle(batch));
  if (!moves) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!FindWindowRecord(window) || moves->size() >= kMaxDeferredMoves) {
    // The whole batch is abandoned, as on Windows; its handle is no longer valid.
    DeferredBatches().Remove(FromHandle(batch));
    return nullptr;
  }
  // The move is only recorded; the window stays where it is until EndDeferWindowPos.
  moves->push_back(WINDOWPOS{window, insertAfter, x, y, width, height, flags});
  return batch;
}

BOOL EndDeferWindowPos(HDWP batch) {
  std::vector<WINDOWPOS>* found = DeferredBatches().Find(FromHandle(batch));
  if (!found) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The moves are taken out and the handle is removed before any window is placed, because
  // PlaceWindow sends messages whose handlers may use batches of their own and change the table.
  std::vector<WINDOWPOS> moves = std::move(*found);
  DeferredBatches().Remove(FromHandle(batch));
  BOOL result = TRUE;
  // The moves run in the order they were added, each with its own messages. A window destroyed in
  // the meantime makes the result FALSE, but the others are still placed.
  for (const WINDOWPOS& move : moves) {
    if (!Windows().Find(move.hwnd)) {
      result = FALSE;
      continue;
    }
    PlaceWindow(move.hwnd, move.hwndInsertAfter, move.x, move.y, move.cx, move.cy,
                move.flags & ~kFromNativeWindow);
  }
  return result;
}

BOOL GetWindowRect(HWND handle, LPRECT rect) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window || !rect) return FALSE;
  // The stored rectangle of a child is relative to its parent's client area, so only its size is
  // used and the corner is worked out on the screen.
  POINT origin = WindowScreenOrigin(*window);
  *rect = RECT{origin.x, origin.y, origin.x + Width(window->rect), origin.y + Height(window->rect)};
  return TRUE;
}

BOOL GetClientRect(HWND handle, LPRECT rect) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window || !rect) return FALSE;
  *rect = RECT{0, 0, Width(window->client), Height(window->client)};
  return TRUE;
}

BOOL ClientToScreen(HWND handle, LPPOINT point) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window || !point) return FALSE;
  // With the client corner at 103,130 on the screen, the client point 5,5 becomes 108,135.
  // ScreenToClient subtracts the same corner.
  POINT origin = ClientScreenOrigin(*window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND handle, LPPOINT point) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window || !point) return FALSE;
  POINT origin = ClientScreenOrigin(*window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  // A null handle stands for the screen, whose origin is 0,0.
  POINT fromOrigin{0, 0}, toOrigin{0, 0};
  if (from) {
    WindowRecord* window = FindWindowRecord(from);
    if (!window) return 0;
    fromOrigin = ClientScreenOrigin(*window);
  }
  if (to) {
    WindowRecord* window = FindWindowRecord(to);
    if (!window) return 0;
    toOrigin = ClientScreenOrigin(*window);
  }
  // One shift serves all points: from a client corner at 100,50 to one at 30,20 it is 70,30, so
  // the point 5,5 becomes 75,35.
  int dx = fromOrigin.x - toOrigin.x, dy = fromOrigin.y - toOrigin.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // The shift is packed as two 16-bit halves, x in the low one. Zero is returned both for an
  // unknown window and for two equal origins.
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HWND WindowFromPoint(POINT point) {
  HWND found = WindowAtScreenPoint(point, true);
  WindowRecord* window = found ? Windows().Find(found) : nullptr;
  // The search stops above disabled children, so a disabled window found here is a top-level one,
  // and there is nothing above it to return instead.
  if (window && (window->style & WS_DISABLED)) return nullptr;
  return found;
}

// Looks at direct children only, with `point` in the parent's client coordinates. Outside the
// client area the result is null; inside it, where no child matches, it is the parent itself.
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
  WindowRecord* window = FindWindowRecord(parent);
  if (!window) return nullptr;
  if (point.x < 0 || point.y < 0 || point.x >= Width(window->client) || point.y >= Height(window->client)) {
    return nullptr;
  }
  // The list starts with the topmost child, so the first match wins where children overlap. Window
  // regions are not considered.
  for (HWND child : window->children) {
    WindowRecord* record = Windows().Find(child);
    if (!record) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(record->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (record->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (record->exStyle & WS_EX_TRANSPARENT)) continue;
    const RECT& r = record->rect;
    if (point.x >= r.left && point.y >= r.top && point.x < r.right && point.y < r.bottom) return child;
  }
  return parent;
}

// CWP_ALL sets none of the skip flags, so hidden and disabled children are found too.
HWND ChildWindowFromPoint(HWND parent, POINT point) { return ChildWindowFromPointEx(parent, point, CWP_ALL); }

int SetWindowRgn(HWND handle, HRGN region, BOOL redraw) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window) return 0;
  if (region) {
    auto* object = platform::FindGdiObjectAs<platform::RegionObject>(region);
    if (!object) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    // The shape is a copy, relative to the window's top left corner, and so outlasts the region
    // object deleted below.
    window->shape = object->region;
    // The system owns the region from now on.
    DeleteObject(region);
  } else {
    window->shape.reset();
  }
  if (!window->parent) SyncNativeShape(*window);
  if (redraw) {
    if (window->parent) {
      if (WindowRecord* parent = Windows().Find(window->parent)) {
        // The child's whole rectangle is drawn again in the parent, since the new shape may
        // uncover parts that the child filled before.
        Region area(window->rect);
        Invalidate(*parent, &area, true, false, false, false);
      }
    }
    if ((window = Windows().Find(handle))) InvalidateWhole(*window);
  }
  return 1;
}

// Copies the shape into the caller's region object and returns its kind. A window without a shape
// gives ERROR and leaves that object unchanged.
int GetWindowRgn(HWND handle, HRGN region) {
  WindowRecord* window = FindWindowRecord(handle);
  if (!window || !window->shape) return ERROR;
  auto* object = platform::FindGdiObjectAs<platform::RegionObject>(region);
  if (!object) return ERROR;
  object->region = *window->shape;
  if (object->region.IsEmpty()) return NULLREGION;
  return object->region.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
