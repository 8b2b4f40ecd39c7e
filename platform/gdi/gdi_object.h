// The table of drawing objects (pens, brushes, fonts, regions) behind HGDIOBJ handles.
#pragma once

#include <memory>
#include <variant>

#include "platform/base/handle_table.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/region.h"
#include "platform/win32_gdi.h"

namespace platform {


struct PenObject {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

struct BrushObject {
  bool hollow = false;
  COLORREF color = 0;
};

struct FontObject {
  LOGFONTA logFont{};
  FontRequest request;
  // Loaded on first use, so that creating the stock objects costs no font loading.
  std::shared_ptr<const FontFace> face;
  bool loaded = false;
};

// The face of a font object; null when it cannot be loaded, in which case text draws nothing
// and metric calls fail.
const FontFace* FaceOf(FontObject& font);

struct RegionObject {
  Region region;
};

struct GdiObject {
  std::variant<PenObject, BrushObject, FontObject, RegionObject> value;
  bool stock = false;          // never deleted
  int selections = 0;          // live contexts that hold it selected
  bool deletePending = false;  // DeleteObject came while it was selected
};

HandleTable<GdiObject>& GdiObjects();

// The live object behind `handle` (stock objects included); null for stale handles and for
// objects waiting to be deleted once deselected.
GdiObject* FindGdiObject(const void* handle);
template <class T>
T* FindGdiObjectAs(const void* handle) {
  GdiObject* object = FindGdiObject(handle);
  return object ? std::get_if<T>(&object->value) : nullptr;
}

// An object that a context holds selected: found even after DeleteObject was asked for, since
// the context goes on drawing with it until it is deselected.
template <class T>
T* FindSelectedAs(const void* handle) {
  GdiObject* object = GdiObjects().Find(reinterpret_cast<uintptr_t>(handle));
  return object ? std::get_if<T>(&object->value) : nullptr;
}

// Bookkeeping for contexts: an object selected into, or released from, a context. Releasing
// the last selection of an object whose deletion was asked for deletes it.
void NoteSelected(HGDIOBJ handle);
void NoteDeselected(HGDIOBJ handle);

// The stock objects as typed handles (created on first use).
HPEN StockPen(int index);
HBRUSH StockBrush(int index);
HFONT StockFont(int index);

}  // namespace platform
