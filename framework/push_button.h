// A system "BUTTON" control: the buttons of the button bar and the message box, the About link.
#pragma once

#include "framework/control.h"

namespace framework {

class PushButton : public Control {
 public:
  // The style of a plain, visible child push button.
  static constexpr DWORD kDefaultStyle = WS_CHILD | WS_VISIBLE;

  // `subclass` nonzero subclasses the button with SharedControlProc right after creation.
  explicit PushButton(int subclass = 0);

  // Creates the button (id 0 takes an automatic id) and records the mnemonic of `text`.
  // Answers 1 if the button exists, else 0.
  int Create(HWND parent, int controlId, LPCSTR text, int x, int y, int width, int height) override;
  // On a click (notification code 0) calls the click handler if one is set: 1 then, else 0.
  int OnReflectedCommand(int notifyCode, int id) override;
  // Passes the message on to the procedure that Subclass replaced, so that a subclassed button
  // still paints and clicks; a derived button handles what it wants and calls this for the rest.
  LRESULT OnSubclassMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Replaces the button's procedure (SharedControlProc when none is given); answers the replaced
  // one.
  WNDPROC Subclass(WNDPROC procedure);

  // The character after the first '&' of a caption, or 0 ("&&" gives '&'; a final '&' gives 0).
  static char MnemonicOf(LPCSTR text);

  int subclassOnCreate;
  char mnemonic = 0;
  // The procedure that the last Subclass call replaced; none until then.
  WNDPROC replacedProc = nullptr;
};

}  // namespace framework
