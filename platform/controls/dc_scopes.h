// Device contexts of the controls with their font selected, given back by scope: the old font is
// selected again and the context ended or released whichever way the code leaves.
#pragma once

#include "platform/win32.h"

namespace platform::controls {

// One paint: BeginPaint with the font selected, EndPaint at the end.
class PaintScope {
 public:
  // A null `font` selects nothing. When BeginPaint fails, dc() is null and nothing is to end.
  PaintScope(HWND window, HFONT font);
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

  HDC dc() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_ = nullptr;
  HGDIOBJ oldFont_ = nullptr;
};

// A context taken with GetDC for measuring, with the font selected; ReleaseDC at the end.
class WindowDcScope {
 public:
  WindowDcScope(HWND window, HFONT font);
  ~WindowDcScope();
  WindowDcScope(const WindowDcScope&) = delete;
  WindowDcScope& operator=(const WindowDcScope&) = delete;

  HDC dc() const { return dc_; }

 private:
  HWND window_;
  HDC dc_ = nullptr;
  HGDIOBJ oldFont_ = nullptr;
};

}  // namespace platform::controls
