/*
 * Holds the window records in a handle table and works out, by walking the parent links, where a
 * window lies, whether it is shown and which part of it may be drawn. A child's rectangle is
 * relative to its parent's client area, and a client rectangle to its own window, so a position is
 * a sum over the chain of parents. The lists of siblings are in z-order, topmost first, and
 * clipping relies on that. A parent that can no longer be found ends a walk as if the window had
 * none.
 */
#include "platform/user/window_tree.h"

#include <algorithm>

namespace platform::user {

WindowRecord* WindowTree::Find(HWND handle) {
  std::unique_ptr<WindowRecord>* slot = table_.Find(FromHandle(handle));
  return slot ? slot->get() : nullptr;
}

// Only the table takes the record; putting the handle into a list of siblings is left to the
// caller. The raw pointer is taken first because the move empties `record`.
WindowRecord& WindowTree::Add(std::unique_ptr<WindowRecord> record) {
  WindowRecord* raw = record.get();
  raw->handle = ToHandle<HWND>(table_.Add(std::move(record)));
  return *raw;
}

// Takes the handle out of the top-level list only; a parent's list of children is not changed
// here.
void WindowTree::Remove(HWND handle) {
  std::erase(topLevels_, handle);
  table_.Remove(FromHandle(handle));
}

std::vector<HWND>& WindowTree::SiblingsOf(const WindowRecord& window) {
  if (window.parent) {
    if (WindowRecord* parent = Find(window.parent)) return parent->children;
  }
  return topLevels_;
}

WindowTree& Windows() {
  static WindowTree tree;
  return tree;
}

WindowRecord* FindWindowRecord(HWND handle) {
  WindowRecord* record = Windows().Find(handle);
  if (!record) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return record;
}

bool IsTopLevel(const WindowRecord& window) { return window.parent == nullptr; }

// Calls ClientScreenOrigin for the parent, which calls back here, up to the top. With the parent
// at 100,100, its client at 3,25 and the child at 10,10, the result is 113,135.
POINT WindowScreenOrigin(const WindowRecord& window) {
  if (!window.parent) return {window.rect.left, window.rect.top};
  WindowRecord* parent = Windows().Find(window.parent);
  if (!parent) return {window.rect.left, window.rect.top};
  POINT origin = ClientScreenOrigin(*parent);
  return {origin.x + window.rect.left, origin.y + window.rect.top};
}

POINT ClientScreenOrigin(const WindowRecord& window) {
  POINT origin = WindowScreenOrigin(window);
  return {origin.x + window.client.left, origin.y + window.client.top};
}

WindowRecord& TopLevelOf(WindowRecord& window) {
  WindowRecord* current = &window;
  while (current->parent) {
    WindowRecord* parent = Windows().Find(current->parent);
    if (!parent) break;
    current = parent;
  }
  return *current;
}

bool IsShownTree(const WindowRecord& window) {
  const WindowRecord* current = &window;
  while (current) {
    if (!(current->style & WS_VISIBLE)) return false;
    current = current->parent ? Windows().Find(current->parent) : nullptr;
  }
  return true;
}

bool IsEnabledTree(const WindowRecord& window) {
  const WindowRecord* current = &window;
  while (current) {
    if (current->style & WS_DISABLED) return false;
    current = current->parent ? Windows().Find(current->parent) : nullptr;
  }
  return true;
}

// A window counts as its own descendant.
bool IsDescendant(const WindowRecord& ancestor, const WindowRecord& window) {
  const WindowRecord* current = &window;
  while (current) {
    if (current == &ancestor) return true;
    current = current->parent ? Windows().Find(current->parent) : nullptr;
  }
  return false;
}

// The position within the top-level window, measured from that window's outer corner and not from
// its client area; a top-level window gives 0,0.
POINT SurfaceOrigin(WindowRecord& window) {
  POINT origin = WindowScreenOrigin(window);
  POINT top = WindowScreenOrigin(TopLevelOf(window));
  return {origin.x - top.x, origin.y - top.y};
}

namespace {

// Subtracts the visible siblings above `window` (in z-order) from `region`.
void ClipSiblingsAbove(WindowRecord& window, Region& region) {
  std::vector<HWND>& siblings = Windows().SiblingsOf(window);
  // Siblings are placed relative to the parent's client corner, while `region` is in surface
  // coordinates, so that corner is added to each of them.
  POINT parentOrigin{0, 0};
  if (window.parent) {
    if (WindowRecord* parent = Windows().Find(window.parent)) {
      POINT origin = SurfaceOrigin(*parent);
      parentOrigin = {origin.x + parent->client.left, origin.y + parent->client.top};
    }
  }
  for (HWND sibling : siblings) {
    // What follows in the list lies below the window and covers nothing of it.
    if (sibling == window.handle) break;
    WindowRecord* above = Windows().Find(sibling);
    if (!above || !(above->style & WS_VISIBLE)) continue;
    Region covered(OffsetBy(above->rect, parentOrigin.x, parentOrigin.y));
    if (above->shape) {
      covered = covered.Intersect(
          Region(*above->shape).Offset(parentOrigin.x + above->rect.left, parentOrigin.y + above->rect.top));
    }
    region = region.Subtract(covered);
  }
}

}  // namespace

// The result is in surface coordinates, and empty when the window or one of its parents is hidden.
// It starts as the whole window or its client area and is only ever cut down.
Region VisibleRegion(WindowRecord& window, bool clientOnly, bool clipChildren) {
  if (!IsShownTree(window)) return Region();
  POINT origin = SurfaceOrigin(window);
  RECT area = clientOnly ? OffsetBy(window.client, origin.x, origin.y)
                         : RECT{origin.x, origin.y, origin.x + Width(window.rect),
                                origin.y + Height(window.rect)};
  Region region(area);
  if (window.shape) region = region.Intersect(Region(*window.shape).Offset(origin.x, origin.y));
  // Only children are clipped here. Top-level windows each have a surface of their own, so their
  // rectangles do not share these coordinates.
  if (window.style & WS_CLIPSIBLINGS && window.parent) ClipSiblingsAbove(window, region);
  if (clipChildren) {
    for (HWND child : window.children) {
      WindowRecord* record = Windows().Find(child);
      if (!record || !(record->style & WS_VISIBLE)) continue;
      POINT childOrigin = SurfaceOrigin(*record);
      Region covered(RECT{childOrigin.x, childOrigin.y, childOrigin.x + Width(record->rect),
                          childOrigin.y + Height(record->rect)});
      if (record->shape) covered = covered.Intersect(Region(*record->shape).Offset(childOrigin.x, childOrigin.y));
      region = region.Subtract(covered);
    }
  }
  // Every parent's client area (and window region) bounds what a child may touch.
  WindowRecord* current = &window;
  while (current->parent) {
    WindowRecord* parent = Windows().Find(current->parent);
    if (!parent) break;
    POINT parentOrigin = SurfaceOrigin(*parent);
    region = region.Intersect(OffsetBy(parent->client, parentOrigin.x, parentOrigin.y));
    if (parent->shape) region = region.Intersect(Region(*parent->shape).Offset(parentOrigin.x, parentOrigin.y));
    // A sibling lying above a parent also covers what is inside that parent, so the clipping is
    // repeated at each level.
    if (parent->style & WS_CLIPSIBLINGS && parent->parent) ClipSiblingsAbove(*parent, region);
    current = parent;
  }
  return region;
}

}  // namespace platform::user
