// Renders the program's dialogs headless into PNG files, in the states a person looks at:
// each dialog as it opens, the drive list dropped and chosen, the data list scrolled.
// Usage: controls_dialog_gallery OUTPUT_FOLDER
#include <cstdio>
#include <string>

#include "dialog_test_support.h"
#include "program_dialog_contents.h"
#include "views/dialog_ids.h"

namespace {

using namespace controls_test;
using platform::testing::Click;
using platform::testing::PressKey;

// Set once in main, before the first picture is taken.
std::string folder;

// A picture that cannot be written is reported on stderr and the run goes on with the next one.
void Shot(HWND window, const std::string& name) {
  std::string path = folder + "/" + name + ".png";
  if (!platform::testing::WritePng(window, path, false)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

POINT DropButton(HWND dialog) {
  HWND combo = GetDlgItem(dialog, views::dialog_ids::kDriveList);
  RECT client;
  GetClientRect(combo, &client);
  return platform::testing::ScreenPointOf(combo, client.right - 6, client.bottom / 2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  folder = argv[1];
  HINSTANCE program = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000));
  DialogHarness harness;
  for (int id : kProgramDialogs) {
    std::string name = std::to_string(id);
    std::vector<DialogHarness::Step> steps = {[&](HWND dialog) { Shot(dialog, name); }};
    if (id == views::dialog_ids::kChooseDrive) {
      steps.push_back([](HWND dialog) { Click(DropButton(dialog)); });
      steps.push_back([&](HWND dialog) {
        Shot(dialog, name + "-dropped");
        if (HWND list = FindWindowA("ComboLBox", nullptr)) Shot(list, name + "-dropped-list");
        RECT list;
        SendDlgItemMessageA(dialog, views::dialog_ids::kDriveList, CB_GETDROPPEDCONTROLRECT, 0,
                            reinterpret_cast<LPARAM>(&list));
        int height = static_cast<int>(
            SendDlgItemMessageA(dialog, views::dialog_ids::kDriveList, CB_GETITEMHEIGHT, 0, 0));
        POINT third{list.left + 10, list.top + 1 + 2 * height + height / 2};
        platform::testing::MoveMouse(third);
        Click(third);
      });
      steps.push_back([&](HWND dialog) { Shot(dialog, name + "-chosen"); });
    }
    if (id == views::dialog_ids::kData) {
      steps.push_back([](HWND dialog) {
        SetFocus(GetDlgItem(dialog, views::dialog_ids::kDataList));
        PressKey(VK_END);
      });
      steps.push_back([&](HWND dialog) { Shot(dialog, name + "-end"); });
    }
    if (id == views::dialog_ids::kGraphRange) {
      steps.push_back([](HWND) { PressKey(VK_TAB); });
      steps.push_back([&](HWND dialog) { Shot(dialog, name + "-cancel-focused"); });
    }
    steps.push_back([](HWND) { PressKey(VK_ESCAPE); });
    harness.Run(id, steps, FillProgramDialog, program);
  }
  // The test script's form: every control kind, a disabled button, mnemonics.
  harness.Run(200, {[](HWND dialog) {
                      SetDlgItemTextA(dialog, 210, "C:\\data");
                      SetFocus(GetDlgItem(dialog, 210));
                      SendDlgItemMessageA(dialog, 210, EM_SETSEL, 3, 7);
                    },
                    [](HWND dialog) { Shot(dialog, "form"); },
                    [](HWND) { PressKey(VK_ESCAPE); }},
              [](HWND dialog) {
                for (const char* line : {"first\t1", "second\t22", "third\t333"}) {
                  SendDlgItemMessageA(dialog, 212, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
                }
                SendDlgItemMessageA(dialog, 212, LB_SETCURSEL, 1, 0);
                CheckRadioButton(dialog, 213, 215, 214);
              });
  harness.RunBox([](HWND owner) { return MessageBoxA(owner, "Too many files.\nThe scan stops here.", "Sizorama", MB_OK | MB_ICONWARNING); },
                 {[&](HWND box) { Shot(box, "messagebox"); }, [](HWND) { PressKey(VK_RETURN); }});
  return 0;
}
