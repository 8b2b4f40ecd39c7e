/*
 * Stores icons as copied pixel arrays behind handles and draws them, scaled if needed, into a
 * device context. DrawIconEx resolves both handles, fills the optional background, then plots
 * pixels through a Painter limited to the context's clip.
 */
#include "platform/gdi/icon_store.h"

#include <vector>

#include "platform/base/handle_table.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/painter.h"
#include "platform/win32_gdi.h"

namespace platform {

namespace {

// Pixels run row by row from the top, width * height of them, with alpha in the highest byte.
struct Icon {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;
};

HandleTable<Icon>& Icons() {
  static HandleTable<Icon> table(HandleKind::Icon);
  return table;
}

// Standard icon size, for DI_DEFAULTSIZE.
constexpr int kDefaultIconSize = 32;

}  // namespace

HICON CreateIconFromPixels(int width, int height, const uint32_t* argb) {
  if (width <= 0 || height <= 0 || !argb) return nullptr;
  Icon icon{width, height, std::vector<uint32_t>(argb, argb + static_cast<size_t>(width) * height)};
  return ToHandle<HICON>(Icons().Add(std::move(icon)));
}

// The pixel pointer is borrowed from the stored icon and ends with it. On failure the outputs are
// left untouched.
bool GetIconPixels(HICON handle, int* width, int* height, const uint32_t** argb) {
  const Icon* icon = Icons().Find(FromHandle(handle));
  if (!icon) return false;
  *width = icon->width;
  *height = icon->height;
  *argb = icon->argb.data();
  return true;
}

}  // namespace platform

BOOL DestroyIcon(HICON icon) {
  if (!platform::Icons().Remove(platform::FromHandle(icon))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON handle, int width, int height, UINT, HBRUSH background,
                UINT flags) {
  platform::DeviceContext* context = platform::FindDeviceContext(dc);
  const platform::Icon* icon = platform::Icons().Find(platform::FromHandle(handle));
  if (!context || !icon) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Only zero selects a default size. A negative size stays and draws no picture.
  if (width == 0) width = (flags & DI_DEFAULTSIZE) ? platform::kDefaultIconSize : icon->width;
  if (height == 0) height = (flags & DI_DEFAULTSIZE) ? platform::kDefaultIconSize : icon->height;
  // Filled before the origin is added, because FillRect takes logical coordinates while the
  // painter below takes surface ones.
  if (background) {
    RECT area{x, y, x + width, y + height};
    FillRect(dc, &area, background);
  }
  if (!context->canDraw || width <= 0 || height <= 0) return TRUE;
  platform::Painter painter(context->surface, context->clip);
  int left = x + context->origin.x, top = y + context->origin.y;
  // Nearest-neighbour scaling when drawn at another size than the picture's.
  for (int row = 0; row < height; ++row) {
    // Multiplying before dividing keeps the fraction: a 16-row picture drawn 32 high uses source
    // row 2 for row 5.
    const uint32_t* source = icon->argb.data() + static_cast<size_t>(row * icon->height / height) * icon->width;
    for (int col = 0; col < width; ++col) {
      uint32_t value = source[col * icon->width / width];
      // Alpha acts as a mask without blending: any non-zero value plots the full colour.
      if ((value >> 24) != 0) painter.Plot(left + col, top + row, value & 0xFFFFFF);
    }
  }
  return TRUE;
}

// Zero sizes without DI_DEFAULTSIZE draw the icon at its stored size.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }
