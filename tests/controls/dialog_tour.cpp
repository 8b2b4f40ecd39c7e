// Opens each of the program's dialogs in turn on the real display, over an owner window, for a
// person or a script (take-dialog-screenshots) to look at and close. Prints one line per dialog
// with the result it ended with, and exits 0 after the last one.
#include <cstdio>
#include <string>

#include "platform/user/program.h"
#include "platform/win32.h"
#include "program_dialog_contents.h"
#include "views/dialog_ids.h"

namespace {

using controls_test::FillProgramDialog;
using controls_test::kProgramDialogs;

// Converts to screen coordinates, which is what a script driving the real mouse needs.
void PrintPoint(const char* name, HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  std::printf("at %s %d %d\n", name, static_cast<int>(point.x), static_cast<int>(point.y));
}

// Tells a driving script where to click: the close box, the drop button, the third drive.
void PrintPoints(HWND dialog, int templateId) {
  RECT rect;
  GetWindowRect(dialog, &rect);
  for (int y = rect.top; y < rect.top + 30; ++y) {
    bool found = false;
    for (int x = rect.right - 1; x > rect.right - 40 && !found; --x) {
      if (SendMessageA(dialog, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y))) == HTCLOSE) {
        std::printf("at close %d %d\n", x - 4, y + 4);
        found = true;
      }
    }
    if (found) break;
  }
  if (HWND combo = GetDlgItem(dialog, views::dialog_ids::kDriveList)) {
    RECT client;
    GetClientRect(combo, &client);
    PrintPoint("drop", combo, client.right - 6, client.bottom / 2);
    RECT list;
    SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
    int height = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
    std::printf("at third %d %d\n", static_cast<int>(list.left + 12), static_cast<int>(list.top + 1 + 2 * height + height / 2));
  }
  if (HWND list = GetDlgItem(dialog, views::dialog_ids::kDataList)) {
    RECT client;
    GetClientRect(list, &client);
    PrintPoint("list", list, client.right / 2, client.bottom / 2);
  }
  if (HWND radio = GetDlgItem(dialog, views::dialog_ids::kRange256k)) {
    RECT client;
    GetClientRect(radio, &client);
    PrintPoint("radio", radio, 6, client.bottom / 2);
  }
  std::printf("open %d\n", templateId);
  std::fflush(stdout);
}

INT_PTR CALLBACK TourProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      FillProgramDialog(dialog);
      PrintPoints(dialog, static_cast<int>(lParam));  // the template id
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        if (HWND combo = GetDlgItem(dialog, views::dialog_ids::kDriveList)) {
          std::printf("selected %d\n", static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)));
        }
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

int TourMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA ownerClass{};
  ownerClass.lpfnWndProc = DefWindowProcA;
  ownerClass.hInstance = instance;
  ownerClass.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
  ownerClass.lpszClassName = "DialogTourOwner";
  RegisterClassA(&ownerClass);
  HWND owner = CreateWindowExA(0, "DialogTourOwner", "Dialog tour", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                               640, 480, nullptr, nullptr, instance, nullptr);
  if (!owner) return 1;
  for (int id : kProgramDialogs) {
    // The id is passed twice: once to pick the template and once as the init parameter, which
    // TourProc prints.
    INT_PTR result = DialogBoxParamA(instance, MAKEINTRESOURCEA(id), owner, TourProc, id);
    std::printf("dialog %d result %d\n", id, static_cast<int>(result));
    std::fflush(stdout);
    // TourProc ends a dialog only with IDOK or IDCANCEL, both positive, so a negative result means
    // the dialog could not be created. The tour stops there with exit code 1.
    if (result < 0) return 1;
  }
  DestroyWindow(owner);
  return 0;
}

}  // namespace

int main() { return platform::RunProgram(TourMain); }
