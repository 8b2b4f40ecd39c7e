// Registration of the control classes, the common controls' initialisation and the status
// window's creation call.
#include "platform/controls/control_classes.h"
#include "platform/controls/control_window.h"

namespace platform::controls {

namespace {

void RegisterOne(const char* name, WNDPROC procedure, UINT style, int extraBytes, HCURSOR cursor) {
  WNDCLASSA description{};
  description.style = style | CS_GLOBALCLASS;
  description.lpfnWndProc = procedure;
  description.cbWndExtra = extraBytes;
  description.hCursor = cursor;
  description.lpszClassName = name;
  RegisterClassA(&description);  // an earlier registration of the same class stays
}

// The dialog class's extra bytes: DWLP_MSGRESULT, DWLP_DLGPROC and DWLP_USER.
constexpr int kDialogExtraBytes = DWLP_USER + static_cast<int>(sizeof(LONG_PTR));

}  // namespace

void RegisterControlClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  RegisterOne("BUTTON", ButtonProc, CS_DBLCLKS | CS_PARENTDC, kControlExtraBytes, arrow);
  RegisterOne("STATIC", StaticProc, CS_PARENTDC, kControlExtraBytes, arrow);
  RegisterOne("EDIT", EditProc, CS_DBLCLKS | CS_PARENTDC, kControlExtraBytes, LoadCursorA(nullptr, IDC_IBEAM));
  RegisterOne("LISTBOX", ListBoxProc, CS_DBLCLKS | CS_PARENTDC, kControlExtraBytes, arrow);
  RegisterOne(kComboListClass, ListBoxProc, CS_DBLCLKS | CS_SAVEBITS, kControlExtraBytes, arrow);
  RegisterOne("COMBOBOX", ComboBoxProc, CS_DBLCLKS | CS_PARENTDC, kControlExtraBytes, arrow);
  RegisterOne(STATUSCLASSNAMEA, StatusProc, CS_DBLCLKS, kControlExtraBytes, arrow);
  RegisterOne(kDialogClass, DefDlgProcA, CS_SAVEBITS | CS_DBLCLKS, kDialogExtraBytes, arrow);
}

}  // namespace platform::controls

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  platform::controls::RegisterControlClasses();
  return TRUE;
}

void InitCommonControls() { platform::controls::RegisterControlClasses(); }

HWND CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id) {
  platform::controls::RegisterControlClasses();
  auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongA(parent, GWL_HINSTANCE));
  return CreateWindowExA(0, STATUSCLASSNAMEA, text, static_cast<DWORD>(style), 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), instance, nullptr);
}

namespace {
// The system classes exist before the program's first window, as on Windows: classes are
// registered when the program starts, not only by the calls above.
const bool kClassesRegisteredAtStart = (platform::controls::RegisterControlClasses(), true);
}  // namespace
