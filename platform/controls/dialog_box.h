// The dialog manager's own parts: dialogs built from templates, their modal loop, and what the
// controls ask of the dialog they sit in.
#pragma once

#include "platform/controls/dialog_units.h"
#include "platform/resources/dialog_template.h"
#include "platform/win32.h"

namespace platform::controls {

// Builds the dialog of `dialogTemplate` over `owner`, runs it until EndDialog, a WM_QUIT or its
// destruction, and answers the EndDialog result; -1 when the dialog cannot be created.
INT_PTR RunModalDialog(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner,
                       DLGPROC dialogProc, LPARAM initParam);

// Whether `window` is a dialog built by this layer.
bool IsLayerDialog(HWND window);
// The dialog's base units: from its font, or the system font's for a window that is no dialog.
BaseUnits DialogBaseUnitsOf(HWND dialog);
// The base units of `font` by the documented rule.
BaseUnits MeasureBaseUnits(HFONT font);

// Gives `control` the focus as the dialog manager does: an edit field gets its text selected.
void DialogSetFocus(HWND dialog, HWND control);
// Moves the default push button's look to `focus` when it is a push button, else back to the
// dialog's default button.
void FollowFocusWithDefaultButton(HWND dialog, HWND focus);
// The direct child of `dialog` that holds `window` (the combo box of its edit field), or null.
HWND DialogChildOf(HWND dialog, HWND window);

}  // namespace platform::controls
