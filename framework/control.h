// The base of the thin wrappers around child controls that the platform draws itself.
#pragma once

#include "platform/win32.h"

namespace framework {

// A wrapper keeps the control's window, styles and id, and stores its own address in the control's
// user-data slot so that the parent can offer the control's notifications back to it (WM_NOTIFY in
// the Window dispatcher, WM_COMMAND in the button bar).
class Control {
 public:
  // Called on a click with the context given to SetClickHandler and the control's id.
  using ClickHandler = void (*)(void* context, int id);

  Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The virtual operations, in slot order.
  // The default shows the "Missing Create" warning and answers 0.
  virtual int Create(HWND parent, int id, LPCSTR text, int x, int y, int width, int height);
  // A WM_COMMAND of this control seen by its parent; nonzero when the control dealt with it.
  virtual int OnReflectedCommand(int notifyCode, int id);
  // A WM_NOTIFY of this control seen by its parent; the result becomes the parent's answer.
  virtual int OnReflectedNotify(NMHDR* header);
  virtual void SetClickHandler(void* context, ClickHandler handler);
  // Every message of a control whose procedure was replaced by SharedControlProc; the result is
  // the message's (pointer-sized, as WM_GETFONT's is). The default answers 0.
  virtual LRESULT OnSubclassMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // Adopts the parent's child of this control's id (a control from a dialog template) or creates
  // one, then attaches this object to it. Answers 1 if the control exists, else 0.
  int CreateControl(LPCSTR className, HWND parent, LPCSTR text, int x, int y, int width,
                    int height);
  // Takes the next automatic control id into `id` and answers it.
  int AllocateId();

  HWND hwnd = nullptr;
  DWORD windowStyle = 0;
  DWORD extendedStyle = 0;
  int id = 0;
  void* handlerContext = nullptr;
  ClickHandler clickHandler = nullptr;

 protected:
  ~Control() = default;
};

// The next automatic control id. Ids are never given back, so every box shown uses new ones.
extern int NextControlId;
// The first automatic control id of the process.
constexpr int kFirstAutomaticControlId = 900;
// The procedure that the first PushButton::Subclass call replaced; none until then.
extern WNDPROC FirstPreviousProc;

// Replaces the window procedure of `window`: answers the replaced procedure, or none when the
// window does not exist or no procedure is given (nothing is then changed).
WNDPROC SubclassWindow(HWND window, WNDPROC procedure);
// Gives every message of the control to its wrapper's OnSubclassMessage.
LRESULT CALLBACK SharedControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace framework
