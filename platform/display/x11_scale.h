// The scale an X display is shown at (see display_scale.h): SIZORAMA_SCALE when set, else from
// the Xft.dpi resource, else from the screen's size in pixels and millimetres.
#pragma once

typedef struct _XDisplay Display;

namespace platform::display {

int ChooseX11Scale(::Display* connection);

}  // namespace platform::display
