// The About command: the round About box over the frame, with the program's version, its
// authors and a link to the project's web page.
#pragma once

#include "sizorama_version.h"

namespace app {

constexpr const char* kAboutText = "Sizorama - Version " SIZORAMA_VERSION "\n(c) 2026 the Sizorama developers";
constexpr const char* kProjectPage = "https://sizorama.example.org/";

// Shows the box and returns when it is closed.
void RunAboutCommand();

}  // namespace app
