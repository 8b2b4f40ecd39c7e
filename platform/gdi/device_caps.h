// The screen size that GetDeviceCaps reports, set by the window layer from its display.
#pragma once

namespace platform {

// Defaults to 1024 x 768, the headless screen.
void SetScreenSize(int width, int height);

}  // namespace platform
