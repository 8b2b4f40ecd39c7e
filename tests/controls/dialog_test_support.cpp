/*
 * Plays a test's script from inside a dialog's own modal loop. When the loop runs dry, the owner
 * window gets WM_ENTERIDLE, and OwnerProc passes the dialog to NextStep, which runs one step.
 * Meanwhile RecordingProc stores what the dialog reports in recorded_ for the test to check after
 * Run returns. Both window callbacks are static and find the harness through the file-level
 * pointer, so one harness at a time can be alive. Its constructor registers the resources and
 * creates the owner, and both must exist before Run.
 */
#include "dialog_test_support.h"

#include <gtest/gtest.h>

#include "controls_test_resources.h"
#include "platform/resources/resource_registry.h"

namespace controls_test {

namespace {
// A second harness alive at the same time would take over the callbacks of the first, and
// destroying either would leave both without one.
DialogHarness* current = nullptr;
constexpr const char* kOwnerClass = "ControlsTestOwner";
}  // namespace

// The handle is a made-up number used as a key for registered resources, so it must not be treated
// as the address of a loaded module.
HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x7E570000)); }

DialogHarness::DialogHarness() {
  platform::testing::UseHeadlessDisplay();
  platform::RegisterResourceModule(TestInstance(), ControlsTestResources());
  WNDCLASSA ownerClass{};
  ownerClass.lpfnWndProc = OwnerProc;
  ownerClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  ownerClass.lpszClassName = kOwnerClass;
  RegisterClassA(&ownerClass);  // stays registered across tests
  owner_ = CreateWindowExA(0, kOwnerClass, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 700,
                           600, nullptr, nullptr, TestInstance(), nullptr);
  current = this;
}

DialogHarness::~DialogHarness() {
  // Cleared before the window goes, so messages sent during destruction fall through to default
  // handling instead of reaching a half-destroyed harness.
  current = nullptr;
  if (IsWindow(owner_)) DestroyWindow(owner_);
  platform::UnregisterResourceModule(TestInstance());
}

INT_PTR DialogHarness::Run(int templateId, std::vector<Step> steps, std::function<void(HWND)> onInit,
                           HINSTANCE instance) {
  steps_ = std::move(steps);
  next_ = 0;
  onInit_ = std::move(onInit);
  // Replaces the previous run's record while carrying over the staticBrush and endInInitDialog
  // settings.
  recorded_ = setup_;
  // 0x5151 comes back as the lParam of WM_INITDIALOG, so a test can find it in initParam.
  return DialogBoxParamA(instance ? instance : TestInstance(), MAKEINTRESOURCEA(templateId), owner_,
                         RecordingProc, 0x5151);
}

// The body must own its box with the window it is given, or the idle messages will not reach
// OwnerProc. The record of an earlier Run is left as it was.
int DialogHarness::RunBox(const std::function<int(HWND owner)>& body, std::vector<Step> steps) {
  steps_ = std::move(steps);
  next_ = 0;
  return body(owner_);
}

void DialogHarness::NextStep(HWND dialog) {
  if (next_ >= steps_.size()) {
    // Ending the dialog here turns a script that is too short into a test failure instead of an
    // endless wait.
    ADD_FAILURE() << "the dialog is still up after the last step";
    EndDialog(dialog, kScriptRanOut);
    return;
  }
  // The index moves on before the step runs, so a step that opens a nested modal box hands the
  // following step to it rather than repeating itself.
  steps_[next_++](dialog);
  // Make sure the loop turns once more even when the step queued nothing.
  if (IsWindow(dialog)) PostMessageA(dialog, WM_NULL, 0, 0);
}

LRESULT CALLBACK DialogHarness::OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_ENTERIDLE is also sent for menus, where lParam is not a dialog; the MSGF_DIALOGBOX check
  // keeps those out.
  if (message == WM_ENTERIDLE && current && wParam == MSGF_DIALOGBOX) {
    current->NextStep(reinterpret_cast<HWND>(lParam));
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

INT_PTR CALLBACK DialogHarness::RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!current) return FALSE;
  Recorded& record = current->recorded_;
  switch (message) {
    case WM_INITDIALOG:
      record.firstFocusId = GetDlgCtrlID(reinterpret_cast<HWND>(wParam));
      record.initParam = lParam;
      if (current->onInit_) current->onInit_(dialog);
      if (record.endInInitDialog) EndDialog(dialog, 77);
      return TRUE;
    case WM_COMMAND:
      record.commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    case WM_DRAWITEM:
      // The structure is copied because the pointer is good only during the message. The device
      // context inside the copy must not be drawn on later.
      record.drawItems.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      record.colorRequests.emplace_back(message, GetDlgCtrlID(reinterpret_cast<HWND>(lParam)));
      // For the WM_CTLCOLOR messages a dialog procedure returns the brush itself as its result,
      // not TRUE.
      if (message == WM_CTLCOLORSTATIC && record.staticBrush) {
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 0, 0));
        return reinterpret_cast<INT_PTR>(record.staticBrush);
      }
      return FALSE;
    default:
      return FALSE;
  }
}

POINT CentreOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return platform::testing::ScreenPointOf(window, client.right / 2, client.bottom / 2);
}

POINT CentreOfItem(HWND dialog, int id) { return CentreOf(GetDlgItem(dialog, id)); }

POINT CloseBoxOf(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  // Scans the top 30 rows from right to left, so the first hit is the top right corner of the
  // close box. Moving three pixels left and down puts the point inside it.
  for (int y = rect.top; y < rect.top + 30; ++y) {
    for (int x = rect.right - 1; x > rect.right - 40; --x) {
      LPARAM point = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
      if (SendMessageA(window, WM_NCHITTEST, 0, point) == HTCLOSE) return POINT{x - 3, y + 3};
    }
  }
  ADD_FAILURE() << "no close box found";
  return POINT{rect.right - 8, rect.top + 8};
}

int FocusedId(HWND dialog) {
  // Climbs from the focused window until it finds a direct child of the dialog, since the focus
  // may sit deeper, and ends with 0 if the focus is outside the dialog.
  for (HWND window = GetFocus(); window; window = GetParent(window)) {
    if (GetParent(window) == dialog) return GetDlgCtrlID(window);
  }
  return 0;
}

std::string WindowText(HWND window) {
  // Text longer than 255 characters comes back cut to that length.
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

}  // namespace controls_test
