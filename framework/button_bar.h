// The strip of command buttons along the top of the frame (window class "BtnBarClass").
#pragma once

#include <memory>

#include "framework/push_button.h"
#include "framework/window.h"

namespace framework {

// Each button stands for a command id: a click reaches the bar's parent as WM_COMMAND with that id
// (high word 0) and the bar's own window as lParam, exactly like an accelerator. A command is
// available exactly when its button is enabled.
class ButtonBar : public Window {
 public:
  static constexpr LPCSTR kClassName = "BtnBarClass";
  // A message that the bar passes up to its parent unchanged.
  static constexpr UINT kRelayedMessage = 0xFA7E;

  // Registers the window class; the bar is marked visible.
  ButtonBar();

  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int RegisterWindowClass() override;
  // Creates the bar window in `parent`; answers 1 if it exists, else 0.
  virtual int CreateBar(HWND parent, int x, int y, int width, int height);

  // Reserves room for `buttonCount` buttons; on failure no button can be added.
  void ReserveButtons(int buttonCount);
  // Adds a button after the last one, `width` pixels wide, for `commandId`; `disabled` nonzero adds
  // it greyed out. Answers 1 if it was added, else 0 (the next call then retries the same place).
  int AddButton(LPCSTR text, int width, int commandId, int disabled);
  // Enables (nonzero) or disables the first button of `commandId`; an unknown id changes nothing.
  void EnableCommand(int commandId, int enable);
  // Nonzero if the first button of `commandId` exists and is enabled.
  int IsCommandEnabled(int commandId) const;

  // The x of the first button and the gap between neighbours, in pixels.
  static constexpr int kFirstButtonX = 2;
  static constexpr int kButtonGap = 3;
  // Space kept above and below the buttons inside the bar, in pixels.
  static constexpr int kButtonMargin = 3;

  int capacity = 0;
  int nextX = 0;
  int count = 0;
  int barHeight = 0;
  std::unique_ptr<int[]> commandIds;
  std::unique_ptr<PushButton[]> buttons;
  int visible = 1;

 private:
  // Index of the first button of `commandId`, or -1.
  int IndexOf(int commandId) const;
  void PaintBorder();
  void OnBarCommand(WPARAM wParam, LPARAM lParam);
};

}  // namespace framework
