// The main, top-level window (class "MainClass") and the main message loop.
#pragma once

#include "framework/button_bar.h"
#include "framework/status_bar.h"
#include "framework/window.h"

namespace framework {

// The frame carries three child windows it does not own: a button bar along the top, a workspace in
// the middle and a status bar along the bottom. It lays them out on every resize, hands the
// keyboard focus to the workspace, asks CanClose before closing and ends the message loop when
// destroyed.
class FrameWindow : public Window {
 public:
  static constexpr LPCSTR kClassName = "MainClass";
  // Space added to the font height for the button bar strip, in pixels.
  static constexpr int kBarPadding = 12;

  FrameWindow() = default;

  void OnDestroyed() override;
  int RegisterWindowClass() override;
  void OnClose() override;
  int OnCreate() override;
  int OnQueryEndSession() override;
  void OnSetFocus() override;
  void OnSize(WPARAM wParam, LPARAM lParam) override;

  // Whether the frame may close (on WM_CLOSE and WM_QUERYENDSESSION); the default says yes.
  virtual int CanClose();
  // Called by ShowFrame; nonzero means the override showed the window, so ShowWindow is skipped.
  virtual int PreShow();

  // Creates the frame window (whose creation makes the status bar), the bar and the workspace.
  // Answers 1 when all exist, else 0 (what was made is left standing).
  int CreateFrame(Window* work, ButtonBar* bar, StatusBar* status);
  // Registers the class and creates the frame window: 1 if it exists.
  int CreateMainWindow();
  // Places the bar, the workspace and the status bar in one deferred batch; moves nothing while
  // any of them has no window yet.
  void LayoutChildren();
  // Resizes the frame, keeping its position, so that the workspace gets `width` by `height` with
  // room for the bar (and as much again for the status bar).
  void FitWorkspace(int width, int height);
  // Shows the frame with `showCommand` unless PreShow did, updates it, and lays it out again so
  // that the now visible status bar takes its room.
  void ShowFrame(int showCommand);
  // Loads the accelerator table `table` from AppInstance: 1 if loaded.
  int UseAccelerators(LPCSTR table);
  // Runs until WM_QUIT, translating accelerators for the frame; answers the quit code.
  int RunMessageLoop();

  HACCEL accelerators = nullptr;
  int clientWidth = 0;
  int clientHeight = 0;
  int barHeight = 0;
  ButtonBar* buttonBar = nullptr;
  StatusBar* statusBar = nullptr;
  Window* workSpace = nullptr;
};

}  // namespace framework
