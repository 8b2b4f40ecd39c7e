// Resources compiled from the program's resource script: icons, accelerators, dialog
// templates and the version block (platform/resources/).
#pragma once

#include "platform/win32_user.h"

// System icons, loaded with a null instance.
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDI_HAND MAKEINTRESOURCEA(32513)
#define IDI_QUESTION MAKEINTRESOURCEA(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEA(32515)
#define IDI_ASTERISK MAKEINTRESOURCEA(32516)
#define IDI_ERROR IDI_HAND
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_INFORMATION IDI_ASTERISK

// The program's icon `name` from `instance`, or a system icon when `instance` is null.
// Loading the same icon again answers the same handle. Null when there is no such icon.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);

// Accelerator flags (ACCEL::fVirt).
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
using LPACCEL = ACCEL*;

// The accelerator table `name` of `instance`; null when there is none. Loading the same table
// again answers the same handle.
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
BOOL DestroyAcceleratorTable(HACCEL table);

// When `message` is a key press that an entry of `table` names, sends `window` WM_COMMAND
// with MAKEWPARAM(command, 1) and lParam 0, and answers nonzero; otherwise answers 0.
// Virtual-key entries match WM_KEYDOWN and WM_SYSKEYDOWN; FALT needs Alt held (a
// WM_SYSKEYDOWN made with Alt, or Alt down by GetKeyState), FCONTROL and FSHIFT are read
// with GetKeyState, and a modifier the entry lacks must be up. Character entries match WM_CHAR, or WM_SYSCHAR for FALT.
int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG message);
