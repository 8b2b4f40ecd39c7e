// A one-pixel sunken frame: dark on the left and top, light on the right and bottom.
#pragma once

#include "platform/win32.h"

namespace framework {

struct BevelFrame {
  // `width` of kNoFrame means that there is no frame to draw.
  static constexpr int kNoFrame = -1;

  // Takes the system's button highlight and shadow colours; no frame yet.
  BevelFrame();

  // Frames `rect` with its right and bottom edges included.
  void FitToRect(const RECT& rect);
  // Draws the frame into `dc`, leaving the previous pen selected; answers -1 (drawing nothing) when
  // there is no frame, else 0.
  int Draw(HDC dc) const;

  COLORREF highlight;
  COLORREF shadow;
  int x = 0;
  int y = 0;
  int width = kNoFrame;
  int height = 0;
};

}  // namespace framework
