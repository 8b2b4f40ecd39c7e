// The base of every window object: one object drives one window of a class of the program's own.
#pragma once

#include "platform/win32.h"

namespace framework {

// A window object holds its window handle and its two creation styles. StaticWndProc, the window
// procedure of every framework class, attaches the object at WM_NCCREATE (the object arrives as the
// creation parameter) and hands it every later message. The default WndProc turns each message into
// a call of a named handler; a class overrides single handlers or replaces WndProc as a whole.
//
// Window objects are long-lived (globals in the program): an object must outlive its window,
// because the window's user-data slot points at it. Nothing here allocates.
class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The virtual operations, declared in their slot order. Handler results are 32-bit; the few that
  // carry a handle (the list box brush) are pointer-sized.

  // Creates the window; the default shows the "Missing Create" warning and answers 0.
  virtual int Create(HWND parent, HMENU menuOrId, LPCSTR title, int x, int y, int width,
                     int height);
  // Hooks that a class's own registration and creation code offers to derived classes.
  virtual void AdjustClass(WNDCLASSA& windowClass);
  virtual void AdjustCreate(CREATESTRUCTA& createParams);
  // The dispatcher: maps a message to its handler and answers the message's result. A WM_NOTIFY
  // from a child whose user-data slot holds an object goes to that object as a Control (only
  // control wrappers may notify this way); from any other child it goes to OnNotify.
  virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Last step of WM_DESTROY.
  virtual void OnDestroyed();
  // Messages without a handler of their own; nonzero means handled (the result is then 0).
  virtual int OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Registers the class's window class once per process: 1 if registered now, else 0.
  virtual int RegisterWindowClass() = 0;
  // Runs when the window ends and when the session ends, whichever comes first (possibly both).
  virtual int OnTerminate();
  virtual void OnChar(WPARAM wParam, LPARAM lParam);
  virtual void OnClose();
  virtual void OnCommand(WPARAM wParam, LPARAM lParam);
  virtual void OnContextMenu(WPARAM wParam, LPARAM lParam);
  // Answers nonzero to let the creation go on; the default 0 makes it fail.
  virtual int OnCreate();
  virtual LRESULT OnCtlColorListBox(WPARAM deviceContext, LPARAM listBox);
  virtual void OnDestroy();
  virtual void OnDrawItem(WPARAM wParam, LPARAM drawItem);
  virtual void OnDropFiles(WPARAM drop);
  virtual void OnEndSession(WPARAM wParam, LPARAM lParam);
  virtual void OnInitMenu();
  virtual void OnKeyDown(WPARAM wParam, LPARAM lParam);
  virtual void OnKeyUp(WPARAM wParam, LPARAM lParam);
  virtual void OnKillFocus();
  virtual void OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
  virtual void OnLButtonDown(WPARAM wParam, LPARAM lParam);
  virtual void OnLButtonUp(WPARAM wParam, LPARAM lParam);
  virtual int OnMenuSelect(WPARAM wParam, LPARAM lParam);
  virtual void OnMouseMove(WPARAM wParam, LPARAM lParam);
  virtual void OnMouseWheel(WPARAM wParam, LPARAM lParam);
  virtual void OnNotify(WPARAM wParam, LPARAM header);
  // The default validates the update region and draws nothing.
  virtual void OnPaint();
  // 1 lets a shut-down or log-off proceed.
  virtual int OnQueryEndSession();
  virtual void OnRButtonDown(WPARAM wParam, LPARAM lParam);
  virtual void OnRButtonUp(WPARAM wParam, LPARAM lParam);
  virtual void OnSetFocus();
  virtual void OnSize(WPARAM wParam, LPARAM lParam);
  virtual void OnSysColorChange();
  virtual void OnSysKeyDown(WPARAM wParam, LPARAM lParam);
  virtual void OnSysKeyUp(WPARAM wParam, LPARAM lParam);
  virtual void OnTimer(WPARAM timerId);
  // -1 asks the list box for its default action.
  virtual int OnVKeyToItem(WPARAM wParam);
  virtual void OnVScroll(WPARAM wParam, LPARAM lParam);

  // Creates the window with this object as its creation parameter, unless the object already has
  // one. Answers 1 if the object has a window afterwards, else 0.
  int CreateWindowHandle(LPCSTR className, HWND parent, HMENU menuOrId, LPCSTR title, int x, int y,
                         int width, int height);
  // Destroys the window (WM_DESTROY runs inside) and forgets its handle: 1 on success, else 0 with
  // the handle kept.
  int Destroy();

  // The window procedure of every framework class.
  static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd = nullptr;
  DWORD windowStyle = 0;
  DWORD extendedStyle = 0;

 protected:
  // Objects are never deleted through this base.
  ~Window() = default;

  // The shared part of every RegisterWindowClass: registers `windowClass` unless `registered` is
  // already set; sets it on success. Answers 1 if it registered now, else 0.
  static int RegisterClassOnce(bool& registered, const WNDCLASSA& windowClass);
  // The window extra bytes every class of the program reserves.
  static constexpr int kClassExtraBytes = 4;
  // A class named `name` whose windows' messages reach their objects through StaticWndProc: the
  // program's instance, the arrow cursor, kClassExtraBytes, and the given style and background
  // brush (null: the window paints its own background); no icon, no menu.
  static WNDCLASSA ClassOf(LPCSTR name, UINT style, HBRUSH background);
};

// The warning of a window or control class that is asked to create itself through a Create it does
// not supply: "Missing Create", caption "App Error", no owner.
void ShowMissingCreate();

}  // namespace framework
