/*
 * Each constructor obtains a device context and selects the font into it; the matching destructor
 * undoes both in reverse order, or does nothing when no context was obtained.
 */
#include "platform/controls/dc_scopes.h"

namespace platform::controls {

PaintScope::PaintScope(HWND window, HFONT font) : window_(window) {
  dc_ = BeginPaint(window, &paint_);
  if (dc_ != nullptr && font != nullptr) oldFont_ = SelectObject(dc_, font);
}

PaintScope::~PaintScope() {
  if (dc_ == nullptr) return;
  // The font goes back first, while the context is still held.
  if (oldFont_ != nullptr) SelectObject(dc_, oldFont_);
  EndPaint(window_, &paint_);
}

WindowDcScope::WindowDcScope(HWND window, HFONT font) : window_(window) {
  dc_ = GetDC(window);
  if (dc_ != nullptr && font != nullptr) oldFont_ = SelectObject(dc_, font);
}

WindowDcScope::~WindowDcScope() {
  if (dc_ == nullptr) return;
  if (oldFont_ != nullptr) SelectObject(dc_, oldFont_);
  ReleaseDC(window_, dc_);
}

}  // namespace platform::controls
