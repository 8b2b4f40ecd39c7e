#include "platform/gdi/gdi_object.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {

namespace {

// Stock indices run from WHITE_BRUSH (0) to DEFAULT_GUI_FONT (17).
constexpr int kStockCount = DEFAULT_GUI_FONT + 1;

// The table is declared before the handle array because the constructor adds to it. Indices that
// receive no object keep handle 0.
struct Objects {
  HandleTable<GdiObject> table{HandleKind::GdiObject};
  std::array<uintptr_t, kStockCount> stock{};

  Objects() {
    auto addStock = [this](int index, decltype(GdiObject::value) value) {
      GdiObject object;
      object.value = std::move(value);
      object.stock = true;
      stock[index] = table.Add(std::move(object));
    };
    addStock(WHITE_BRUSH, BrushObject{false, 0xFFFFFF});
    addStock(LTGRAY_BRUSH, BrushObject{false, 0xC0C0C0});
    addStock(GRAY_BRUSH, BrushObject{false, 0x808080});
    addStock(DKGRAY_BRUSH, BrushObject{false, 0x404040});
    addStock(BLACK_BRUSH, BrushObject{false, 0x000000});
    addStock(NULL_BRUSH, BrushObject{true, 0});
    addStock(WHITE_PEN, PenObject{PS_SOLID, 1, 0xFFFFFF});
    addStock(BLACK_PEN, PenObject{PS_SOLID, 1, 0x000000});
    addStock(NULL_PEN, PenObject{PS_NULL, 1, 0});
    for (int index : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                      DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT}) {
      FontObject font;
      font.logFont = StockLogFont(index);
      font.request = StockFontRequest(index);
      addStock(index, std::move(font));
    }
  }
};

// Never destroyed: a global object of the program may delete what it holds in its destructor,
// after the layer's own statics are gone.
Objects& TheObjects() {
  static Objects& objects = *new Objects;
  return objects;
}

HGDIOBJ AddObject(GdiObject object) {
  return ToHandle<HGDIOBJ>(GdiObjects().Add(std::move(object)));
}

}  // namespace

HandleTable<GdiObject>& GdiObjects() { return TheObjects().table; }

GdiObject* FindGdiObject(const void* handle) {
  GdiObject* object = GdiObjects().Find(reinterpret_cast<uintptr_t>(handle));
  return object && !object->deletePending ? object : nullptr;
}

// Each call must be paired with one NoteDeselected for the same handle, or the count never returns
// to zero and a deferred deletion never happens.
void NoteSelected(HGDIOBJ handle) {
  if (GdiObject* object = GdiObjects().Find(FromHandle(handle))) ++object->selections;
}

// Searches the table directly, since FindGdiObject would hide an object marked for deletion. A pen
// held by two contexts and then deleted survives the first release and is removed at the second.
void NoteDeselected(HGDIOBJ handle) {
  GdiObject* object = GdiObjects().Find(FromHandle(handle));
  if (!object) return;
  if (--object->selections == 0 && object->deletePending) GdiObjects().Remove(FromHandle(handle));
}

// These three index the array without a check, so callers must pass a stock index from 0 to 17 of
// the matching kind.
HPEN StockPen(int index) { return ToHandle<HPEN>(TheObjects().stock[index]); }
HBRUSH StockBrush(int index) { return ToHandle<HBRUSH>(TheObjects().stock[index]); }
HFONT StockFont(int index) { return ToHandle<HFONT>(TheObjects().stock[index]); }

// The flag is set even when loading fails, so this font object does not search again; another
// object with the same request does. The pointer is borrowed from the font object.
const FontFace* FaceOf(FontObject& font) {
  if (!font.loaded) {
    font.face = LoadFontFace(font.request);
    font.loaded = true;
  }
  return font.face.get();
}

}  // namespace platform

using platform::GdiObject;

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index >= platform::kStockCount) return nullptr;
  return platform::ToHandle<HGDIOBJ>(platform::TheObjects().stock[index]);  // 0 where unused
}

// Deleting a stock object succeeds and does nothing. A second call on an object still waiting for
// deselection fails, because the lookup no longer returns it.
BOOL DeleteObject(HGDIOBJ handle) {
  GdiObject* object = platform::FindGdiObject(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (object->stock) return TRUE;
  if (object->selections > 0) {
    object->deletePending = true;
  } else {
    platform::GdiObjects().Remove(platform::FromHandle(handle));
  }
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle) {
  GdiObject* object = platform::FindGdiObject(handle);
  if (!object) return 0;
  // The order must follow the alternatives of GdiObject::value, since the variant's index selects
  // the entry.
  static constexpr DWORD kTypes[] = {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_REGION};
  return kTypes[object->value.index()];
}

// A null buffer asks for the size needed. A buffer that is too small gets nothing written and the
// result is 0, as it is for regions.
int GetObjectA(HGDIOBJ handle, int size, LPVOID buffer) {
  GdiObject* object = platform::FindGdiObject(handle);
  if (!object) return 0;
  auto copyOut = [&](const auto& value) {
    int needed = static_cast<int>(sizeof(value));
    if (!buffer) return needed;
    if (size < needed) return 0;
    std::memcpy(buffer, &value, sizeof(value));
    return needed;
  };
  if (auto* pen = std::get_if<platform::PenObject>(&object->value)) {
    return copyOut(LOGPEN{static_cast<UINT>(pen->style), POINT{pen->width, 0}, pen->color});
  }
  if (auto* brush = std::get_if<platform::BrushObject>(&object->value)) {
    return copyOut(LOGBRUSH{brush->hollow ? BS_NULL : BS_SOLID, brush->color, 0});
  }
  if (auto* font = std::get_if<platform::FontObject>(&object->value)) return copyOut(font->logFont);
  return 0;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  GdiObject object;
  // Width 0 or less becomes 1, and the top byte of the colour is dropped: 0x02FF0000 is stored as
  // 0xFF0000.
  object.value = platform::PenObject{style, std::max(width, 1), color & 0xFFFFFF};
  return static_cast<HPEN>(platform::AddObject(std::move(object)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  GdiObject object;
  object.value = platform::BrushObject{false, color & 0xFFFFFF};
  return static_cast<HBRUSH>(platform::AddObject(std::move(object)));
}

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
  if (!logFont) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  platform::FontObject font;
  font.logFont = *logFont;
  // Terminated in the stored copy, so GetObjectA later returns a proper string. That call gives
  // back the description as requested, not the face it was mapped to.
  font.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
  font.request = platform::MapLogFont(font.logFont);
  GdiObject object;
  object.value = std::move(font);
  return static_cast<HFONT>(platform::AddObject(std::move(object)));
}
