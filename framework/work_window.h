// The progress window (class "WKWND"): a small captionless popup showing one line of text centred
// in a sunken frame while the program is busy on its only thread.
#pragma once

#include "framework/window.h"
#include "platform/win32.h"

namespace framework {

// Placed over an owner window, optionally modal (the owner is disabled while it exists), and
// optionally with a Cancel button that calls a cancel handler. Its own WndProc handles its
// messages and gives every other one to DefWindowProcA. It ignores close requests: only the
// work it announces ends it.
class WorkWindow : public Window {
 public:
  static constexpr LPCSTR kClassName = "WKWND";
  // Called on a click of Cancel with the target given to SetCancelHandler; no result.
  using CancelAction = void (*)(void* target);

  // Registers the window class; black text on light grey, no Cancel button.
  WorkWindow();

  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int RegisterWindowClass() override;

  // Colours for the next paint; set them before Show.
  void SetColors(COLORREF foreground, COLORREF background);
  // Gives the window a Cancel button that calls `action` on `target` (null `target`: no button).
  // Must come before Show, since the window's height and the button depend on it.
  void SetCancelHandler(void* target, CancelAction action);
  // Shows `message` (not copied: keep it alive until the window is destroyed) centred over
  // `ownerWindow`'s window rectangle and paints it at once; `isModal` nonzero disables the owner
  // meanwhile. Answers 0 when the display's text metrics cannot be read (nothing is shown), else
  // 1. Creates no second window while one exists. Destroy removes it.
  int Show(HWND ownerWindow, LPCSTR message, int isModal);

  // Width of the window beyond the text, in average characters.
  static constexpr int kExtraChars = 12;
  // Height in lines without and with a Cancel button.
  static constexpr int kPlainLines = 5;
  static constexpr int kCancelLines = 7;

  int modal = 0;
  HWND owner = nullptr;
  HWND cancelButton = nullptr;
  int charWidth = 0;
  int lineHeight = 0;
  void* cancelTarget = nullptr;
  CancelAction cancelAction = nullptr;
  LPCSTR text = nullptr;
  COLORREF textColor = 0x000000;
  COLORREF backColor = 0xC0C0C0;
  RECT textRect{};

 private:
  void OnWorkCreate();
  void OnWorkSize(LPARAM lParam);
  void OnWorkPaint();
};

}  // namespace framework
