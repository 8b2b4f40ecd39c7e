// LoadIconA: the program's icons and the system's, as shared icon handles.
#include <map>

#include "platform/gdi/icon_store.h"
#include "platform/resources/resource_registry.h"
#include "platform/resources/system_icons.h"
#include "platform/win32_resources.h"

namespace {

// One handle per picture, as loaded icons are shared; made again if someone destroyed it.
HICON SharedIcon(const platform::IconImage& image) {
  static std::map<const platform::IconImage*, HICON> loaded;
  HICON& icon = loaded[&image];
  int width = 0;
  int height = 0;
  const uint32_t* pixels = nullptr;
  if (icon == nullptr || !platform::GetIconPixels(icon, &width, &height, &pixels)) {
    icon = platform::CreateIconFromPixels(image.width, image.height, image.argb.data());
  }
  return icon;
}

}  // namespace

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  const platform::IconImage* image =
      instance == nullptr ? platform::FindSystemIcon(name) : platform::FindIconImage(instance, name);
  if (image == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  HICON icon = SharedIcon(*image);
  if (icon == nullptr) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return icon;
}
