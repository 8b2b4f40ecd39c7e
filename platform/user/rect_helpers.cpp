// The rectangle helpers of the interface; rectangles exclude their right and bottom edges.
#include <algorithm>

#include "platform/win32_user.h"

// The result is stored whole, and a null target is refused before anything is written.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT destination, const RECT* source) {
  if (!destination || !source) return FALSE;
  *destination = *source;
  return TRUE;
}

// A null rectangle counts as empty, and so does an inverted one: {10, 0, 5, 8} has its right edge
// 5 below its left edge 10.
BOOL IsRectEmpty(const RECT* rect) {
  return !rect || rect->right <= rect->left || rect->bottom <= rect->top ? TRUE : FALSE;
}

// In {0, 0, 10, 10} the point (9, 9) is inside and (10, 9) is not, so neighbours sharing an edge
// do not both claim a point.
BOOL PtInRect(const RECT* rect, POINT point) {
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
                 point.y < rect->bottom
             ? TRUE
             : FALSE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = RECT{rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
  return TRUE;
}

// Each side moves, so the size changes by twice the amount: {10, 10, 20, 20} by 2 and 3 becomes
// {8, 7, 22, 23}. Negative amounts shrink, and nothing stops the edges from crossing.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = RECT{rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
  return TRUE;
}

BOOL IntersectRect(LPRECT destination, const RECT* a, const RECT* b) {
  if (!destination || !a || !b) return FALSE;
  // The result is built in a local, so the destination may be one of the two sources.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  // Rectangles that merely touch do not intersect: {0, 0, 10, 10} and {10, 0, 20, 10} give left 10
  // and right 10.
  if (r.right <= r.left || r.bottom <= r.top) {
    *destination = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *destination = r;
  return TRUE;
}

BOOL UnionRect(LPRECT destination, const RECT* a, const RECT* b) {
  if (!destination || !a || !b) return FALSE;
  // An empty rectangle must not stretch the union: {0, 0, 0, 0} with {50, 50, 60, 60} gives the
  // second one alone, not {0, 0, 60, 60}.
  bool aEmpty = IsRectEmpty(a), bEmpty = IsRectEmpty(b);
  if (aEmpty && bEmpty) {
    *destination = RECT{0, 0, 0, 0};
    return FALSE;
  }
  if (aEmpty) {
    *destination = *b;
  } else if (bEmpty) {
    *destination = *a;
  } else {
    *destination = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                        std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
  }
  return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
                 a->bottom == b->bottom
             ? TRUE
             : FALSE;
}

