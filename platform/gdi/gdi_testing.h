// Test seams of the drawing layer: how many objects and contexts are alive, so that a test can
// show that what a window makes for itself is released again.
#pragma once

#include <cstddef>

namespace platform::testing {

// Pens, brushes, fonts and regions made and not yet deleted (stock objects are not counted); an
// object deleted while a context still holds it counts until the context lets it go.
std::size_t LiveDrawingObjects();
// Device and information contexts not yet released or deleted.
std::size_t LiveDeviceContexts();

}  // namespace platform::testing
