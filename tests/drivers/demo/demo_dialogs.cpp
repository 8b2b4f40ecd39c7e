#include "tests/drivers/demo/demo_dialogs.h"

#include <cstdio>
#include <string>

#include "views/dialog_ids.h"

namespace demo {

namespace {

// Choose drive, Data, Misc. info, Slack Space and Graph range, in the order they are shown.
constexpr int kTourTemplates[] = {views::dialog_ids::kChooseDrive, views::dialog_ids::kData,
                                  views::dialog_ids::kMiscInfo, views::dialog_ids::kSlackSpace,
                                  views::dialog_ids::kGraphRange};
constexpr int kTourLength = static_cast<int>(sizeof kTourTemplates / sizeof kTourTemplates[0]);

constexpr int kDriveLetters = 26;  // bits 0 (A) to 25 (Z) of the logical drive mask
constexpr int kBins = 512;         // the Data list: one line per 2 KB step up to 1 MB
constexpr int kBinStep = 2;        // kilobytes per line
constexpr int kPageMargin = 12;    // where the painted lines of the two text pages start
constexpr int kPageLineStep = 16;  // pixels from one painted line to the next

int tourPosition = 0;

// Every drive letter in use, as the program lists them.
void FillDrives(HWND combo) {
  const DWORD drives = GetLogicalDrives();
  for (int i = 0; i < kDriveLetters; ++i) {
    if ((drives & (DWORD{1} << i)) == 0) continue;
    const char item[] = {static_cast<char>('A' + i), ':', '\0'};
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
}

// 512 lines of made-up counts, with the list's tab stops.
void FillBins(HWND list) {
  int stops[] = {64, 120};
  SendMessageA(list, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
  for (int bin = 0; bin < kBins; ++bin) {
    const std::string line = std::to_string(kBinStep * bin) + "k - " + std::to_string(kBinStep * (bin + 1)) +
                             "k\t" + std::to_string((bin * 7919) % 1000);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
}

// Misc. info and Slack Space paint their own pages; the demo paints two sample lines.
void PaintPage(HWND dialog, int templateId) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  SetBkMode(dc, TRANSPARENT);
  const char* first =
      templateId == views::dialog_ids::kMiscInfo ? "Drive C:  sample page" : "Cluster size   Slack";
  const char* second =
      templateId == views::dialog_ids::kMiscInfo ? "Total files:  1234" : "4096           12 %";
  TextOutA(dc, kPageMargin, kPageMargin, first, static_cast<int>(std::string(first).size()));
  TextOutA(dc, kPageMargin, kPageMargin + kPageLineStep, second, static_cast<int>(std::string(second).size()));
  EndPaint(dialog, &paint);
}

// Where a script finds the dialog: its dialog base units, and the middle of its list, if any.
void Announce(HWND dialog, int templateId) {
  RECT units{0, 0, 4, 8};
  MapDialogRect(dialog, &units);
  std::printf("dialog %d open base %d %d", templateId, static_cast<int>(units.right),
              static_cast<int>(units.bottom));
  if (HWND list = GetDlgItem(dialog, views::dialog_ids::kDataList)) {
    RECT client;
    GetClientRect(list, &client);
    POINT middle{client.right / 2, client.bottom / 2};
    ClientToScreen(list, &middle);
    std::printf(" list %d %d", static_cast<int>(middle.x), static_cast<int>(middle.y));
  }
  std::printf("\n");
  std::fflush(stdout);
}

INT_PTR CALLBACK TourProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  const int templateId = kTourTemplates[tourPosition];
  switch (message) {
    case WM_INITDIALOG:
      if (HWND combo = GetDlgItem(dialog, views::dialog_ids::kDriveList)) FillDrives(combo);
      if (HWND list = GetDlgItem(dialog, views::dialog_ids::kDataList)) FillBins(list);
      if (GetDlgItem(dialog, views::dialog_ids::kRange512k)) {
        CheckRadioButton(dialog, views::dialog_ids::kRange1024k, views::dialog_ids::kRange256k,
                         views::dialog_ids::kRange512k);
      }
      Announce(dialog, templateId);
      return TRUE;
    case WM_PAINT:
      if (templateId != views::dialog_ids::kMiscInfo &&
          templateId != views::dialog_ids::kSlackSpace)
        return FALSE;
      PaintPage(dialog, templateId);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR OpenNextDialog(HINSTANCE instance, HWND owner) {
  const int templateId = kTourTemplates[tourPosition];
  const INT_PTR result = DialogBoxParamA(instance, MAKEINTRESOURCEA(templateId), owner, TourProc, templateId);
  std::printf("dialog %d result %d\n", templateId, static_cast<int>(result));
  std::fflush(stdout);
  tourPosition = (tourPosition + 1) % kTourLength;
  return result;
}

}  // namespace demo
