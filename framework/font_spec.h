// A font description with the font made from it and a text colour: the About box's link text.
#pragma once

#include "framework/owned_handle.h"
#include "platform/win32.h"

namespace framework {

// A FontSpec owns at most one font; ReleaseFont deletes it, and so does the FontSpec's end.
struct FontSpec {
  FontSpec() = default;
  FontSpec(const FontSpec&) = delete;
  FontSpec& operator=(const FontSpec&) = delete;

  // Replaces the font with one made from logFont, then reads the metrics of the font selected in
  // `dc` at that time (not yet the new one) into charWidth and lineHeight.
  void MakeFont(HDC dc);
  // Sets the face (unless `faceName` is empty; a longer name than LOGFONTA holds is cut) and a
  // height of `points` on `dc`'s resolution, then makes the font.
  void SetFace(HDC dc, LPCSTR faceName, int points);
  // Sets the text colour and selects the font into `dc`; answers the font selected before.
  HGDIOBJ Select(HDC dc) const;
  // Deletes the font if there is one: the result of DeleteObject, or 0 when there was none.
  BOOL ReleaseFont();

  int charWidth = 0;
  int lineHeight = 0;
  OwnedFont font;
  COLORREF color = 0;
  LOGFONTA logFont{};
};

}  // namespace framework
