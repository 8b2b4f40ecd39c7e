// The tree of windows: one record per window behind a checked handle, with the geometry
// helpers every window call uses.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/handle_table.h"
#include "platform/display/display.h"
#include "platform/gdi/region.h"
#include "platform/user/window_class_registry.h"
#include "platform/win32_user.h"

namespace platform::user {

struct WindowRecord {
  HWND handle = nullptr;
  WindowClass* windowClass = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};    // the window rectangle, in the parent's client coordinates (screen: top-level)
  RECT client{};  // the client rectangle, in window coordinates
  HWND parent = nullptr;  // set for child windows only
  HWND owner = nullptr;   // top-level windows only
  std::vector<HWND> children;  // z-order, topmost first
  std::string text;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  WNDPROC procedure = nullptr;
  HINSTANCE instance = nullptr;
  std::vector<uint8_t> extraBytes;

  Region update;            // client coordinates
  bool erasePending = false;
  bool framePending = false;  // the non-client area must be drawn
  bool internalPaint = false;
  std::optional<Region> shape;  // the window region, window coordinates

  display::NativeId native = 0;  // top-level windows only
  RECT drawn{};                  // top-level: surface pixels changed since the last present
  bool shownOnce = false;
  bool destroying = false;
  bool active = false;  // caption drawn active
  // Top-level: the place to go back to from minimised or maximised (WS_MINIMIZE, WS_MAXIMIZE).
  RECT normalRect{};
};

class WindowTree {
 public:
  WindowTree() : table_(HandleKind::Window) {}

  WindowRecord* Find(HWND handle);
  WindowRecord& Add(std::unique_ptr<WindowRecord> record);  // sets record->handle
  void Remove(HWND handle);

  // Top-level windows, topmost first.
  std::vector<HWND>& TopLevels() { return topLevels_; }
  // The siblings list that holds `window` (its parent's children, or the top-level list).
  std::vector<HWND>& SiblingsOf(const WindowRecord& window);

  template <class F>
  void ForEach(F&& f) {
    table_.ForEach([&](uintptr_t, std::unique_ptr<WindowRecord>& record) { f(*record); });
  }
  size_t Count() const { return table_.LiveCount(); }

 private:
  HandleTable<std::unique_ptr<WindowRecord>> table_;
  std::vector<HWND> topLevels_;
};

WindowTree& Windows();

// Finds a live window or sets ERROR_INVALID_WINDOW_HANDLE and answers null.
WindowRecord* FindWindowRecord(HWND handle);

inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }
inline RECT OffsetBy(RECT r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
bool IsTopLevel(const WindowRecord& window);

// Screen position of the window's top-left corner, and of its client area's.
POINT WindowScreenOrigin(const WindowRecord& window);
POINT ClientScreenOrigin(const WindowRecord& window);
// The top-level window whose surface `window` draws into.
WindowRecord& TopLevelOf(WindowRecord& window);
// Visible: the window and every parent have WS_VISIBLE. Enabled likewise for WS_DISABLED.
bool IsShownTree(const WindowRecord& window);
bool IsEnabledTree(const WindowRecord& window);
bool IsDescendant(const WindowRecord& ancestor, const WindowRecord& window);

// The pixels the window may draw on, in its top-level surface's coordinates: its rectangle
// (client only, or whole window) within every parent's client area, less the siblings above it
// that clip it, less its children when `clipChildren`, within the window regions.
Region VisibleRegion(WindowRecord& window, bool clientOnly, bool clipChildren);
// Offset of the window's top-left corner in its top-level surface.
POINT SurfaceOrigin(WindowRecord& window);

}  // namespace platform::user
