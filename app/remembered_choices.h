// The choices kept from one run to the next (the settings file): read once the windows exist,
// written when the message loop has ended.
#pragma once

#include <string>

namespace app {

// Reads the settings file and applies its choices: the chooser's first choice and the graph
// range. A file that cannot be used leaves the defaults and says why on standard error.
void LoadRememberedChoices();
// Writes the choices as they stand; a failure is said on standard error.
void SaveRememberedChoices();

// The folder the save dialog opens in, remembered with the other choices.
std::string& LastSaveFolder();

}  // namespace app
