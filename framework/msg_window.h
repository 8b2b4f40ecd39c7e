// The framework's own modal message box (window class "CMSGCLASS").
#pragma once

#include "framework/bevel_frame.h"
#include "framework/push_button.h"
#include "framework/window.h"

namespace framework {

// Run creates the box over an owner, disables the owner and serves every message of the thread
// until a button ends the box, then answers that button's result id (IDOK, IDCANCEL, IDYES, IDNO).
// The style word uses MessageBoxA's values for the button set, the icon and the default button.
// The buttons and the keyboard state are shared globals, so only one box may be up at a time.
class MsgWindow : public Window {
 public:
  static constexpr LPCSTR kClassName = "CMSGCLASS";
  // Shown instead of the text when the box cannot copy it.
  static constexpr LPCSTR kOutOfMemoryText = "Out of memory";
  // Size of each box button, in pixels.
  static constexpr int kButtonWidth = 60;
  static constexpr int kButtonHeight = 30;
  // Room left of the text for a 32-pixel icon, and the left margin without one.
  static constexpr int kIconMargin = 64;
  static constexpr int kPlainMargin = 8;

  // Registers the window class.
  MsgWindow();
  // Releases the text copy of a box that was never closed (one left up by a quit message).
  ~MsgWindow() { ReleaseText(); }

  int RegisterWindowClass() override;
  void OnClose() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int OnCreate() override;
  void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnSetFocus() override;

  // Called right after the box window is created.
  virtual void AfterCreate();
  // A WM_COMMAND from a control that is none of the box buttons.
  virtual void OnOtherCommand(int controlId, HWND control);
  // Creates and places the buttons of the style's button set; sets buttonResults and
  // BoxButtonCount.
  virtual void CreateButtons();
  // Computes the window size and creates the box window.
  virtual void CreateBox();

  // Shows the box and waits for its end. `message` is split into lines at line feeds; `title` is
  // the caption and must stay alive while the box is up; `iconResource` is a resource of the
  // program (used unless the style names a system icon) or null. Answers the chosen button's
  // result id, or 0 when nothing could be shown or the box was closed without a button.
  int Run(HWND ownerWindow, LPCSTR message, LPCSTR title, UINT boxStyle, LPCSTR iconResource,
          COLORREF foreground, COLORREF background, COLORREF shadowColor);

  int running = 0;
  HWND owner = nullptr;
  HICON icon = nullptr;
  int charWidth = 0;
  int lineHeight = 0;
  int lineCount = 0;
  int widest = 0;
  int result = 0;
  int buttonResults[3] = {0, 0, 0};
  UINT style = 0;
  COLORREF textColor = 0;
  COLORREF backColor = 0;
  char* text = nullptr;
  LPCSTR caption = nullptr;
  RECT textRect{};
  BevelFrame bevel;

 protected:
  // The button set of `style` (MB_OK for any set the box does not offer).
  static UINT ButtonSetOf(UINT style);
  // Replaces the box's copy of the text (the constant fallback when it cannot be made).
  void CopyText(LPCSTR source);
  // Releases the box's copy of the text (never the constant fallback).
  void ReleaseText();
  // The least text width of the style's button set, in pixels.
  int MinimumTextWidth() const;
  // Counts and measures the lines of `source` on `display` and sets the text rectangle's sides.
  void MeasureText(HDC display, LPCSTR source, bool withIcon);
  // Waits until the box ends or a quit message is next, serving the thread's messages meanwhile.
  void WaitForEnd();
};

// The buttons of the box being shown; entry 0 is the leftmost.
constexpr int kMaxBoxButtons = 3;
extern PushButton BoxButtons[kMaxBoxButtons];
// How many entries the current box uses (1 to 3).
extern int BoxButtonCount;
// Index of the entry that has, or last had, the keyboard focus.
extern int FocusedButton;
// The BUTTON class procedure, saved before ButtonKeyProc is installed on the box buttons.
extern WNDPROC ButtonClassProc;

// The keyboard procedure of every box button: Tab and the right arrow move the focus right, the
// left arrow left (both wrapping), Enter chooses the focused button, a mnemonic key chooses its
// button; every message then goes on to the BUTTON class, so Space still clicks.
LRESULT CALLBACK ButtonKeyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace framework
