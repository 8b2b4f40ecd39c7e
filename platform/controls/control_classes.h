// Registration of the layer's control classes. They are global classes, found from any
// instance; registering twice is harmless.
#pragma once

#include "platform/win32.h"

namespace platform::controls {

// Registers "BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX", the combo box's dropped list,
// the status window and the dialog class, once per process.
void RegisterControlClasses();

// The class names the layer registers beside the documented ones.
inline constexpr const char* kDialogClass = "#32770";
inline constexpr const char* kComboListClass = "ComboLBox";

// Each control's window procedure, for registration and for the combo box's own parts.
LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StatusProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::controls
