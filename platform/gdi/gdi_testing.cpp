#include "platform/gdi/gdi_testing.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_object.h"

namespace platform::testing {

std::size_t LiveDrawingObjects() {
  std::size_t count = 0;
  GdiObjects().ForEach([&count](uintptr_t, const GdiObject& object) {
    if (!object.stock) ++count;
  });
  return count;
}

std::size_t LiveDeviceContexts() { return LiveContextCount(); }

}  // namespace platform::testing
