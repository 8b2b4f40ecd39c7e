// A headless harness for dialog tests: an owner window that plays a script of steps, one each
// time the modal loop goes idle (WM_ENTERIDLE), and a dialog procedure that records what the
// dialog reports.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/win32.h"

namespace controls_test {

// The instance the test script's resources are registered under.
HINSTANCE TestInstance();

// What the recording dialog procedure saw.
struct Recorded {
  std::vector<std::pair<int, int>> commands;  // (control id, notification code)
  std::vector<DRAWITEMSTRUCT> drawItems;
  std::vector<std::pair<UINT, int>> colorRequests;  // (WM_CTLCOLOR* message, control id)
  int firstFocusId = 0;  // the id of the control WM_INITDIALOG's wParam names
  LPARAM initParam = 0;
  HBRUSH staticBrush = nullptr;  // when set, the answer to WM_CTLCOLORSTATIC
  bool endInInitDialog = false;  // EndDialog(77) from WM_INITDIALOG
};

class DialogHarness {
 public:
  using Step = std::function<void(HWND dialog)>;

  DialogHarness();
  ~DialogHarness();

  HWND Owner() const { return owner_; }
  Recorded& Record() { return recorded_; }
  // Settings of the recording procedure for the next Run; Run keeps them.
  Recorded& Setup() { return setup_; }

  // Runs from the script or the program's templates (a non-test instance) with the recording
  // procedure, which answers TRUE to WM_INITDIALOG after calling `onInit`, ends the dialog with
  // the id of IDOK and IDCANCEL commands, and leaves every other message to the system.
  INT_PTR Run(int templateId, std::vector<Step> steps, std::function<void(HWND)> onInit = {},
              HINSTANCE instance = nullptr);
  // Runs the script while `body` shows a modal box of its own (a message box).
  int RunBox(const std::function<int(HWND owner)>& body, std::vector<Step> steps);

  static LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static INT_PTR CALLBACK RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void NextStep(HWND dialog);

  HWND owner_ = nullptr;
  Recorded recorded_;
  Recorded setup_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  std::function<void(HWND)> onInit_;
};

// The screen point at the centre of a window's client area, and of a dialog item.
POINT CentreOf(HWND window);
POINT CentreOfItem(HWND dialog, int id);
// The screen point of the close box of a window with a caption, found by hit testing.
POINT CloseBoxOf(HWND window);
// The dialog id of the window with the focus, or of its dialog-child (a combo box's edit field
// reports the combo box); 0 when none.
int FocusedId(HWND dialog);
std::string WindowText(HWND window);

// Result used when a script has no step left: a test that sees it has failed.
constexpr INT_PTR kScriptRanOut = 9999;

}  // namespace controls_test
