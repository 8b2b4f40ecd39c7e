// The window in the middle of the frame, between the button bar and the status bar (window
// class "WorkSpaceClass").
#pragma once

#include "framework/window.h"

namespace app {

class WorkSpace : public framework::Window {
 public:
  static constexpr LPCSTR kClassName = "WorkSpaceClass";

  // Sets the child style and registers the window class at once.
  WorkSpace();

  int Create(HWND parent, HMENU menuOrId, LPCSTR title, int x, int y, int width,
             int height) override;
  // Registers "WorkSpaceClass" once per run: 1 if it registered now, else 0.
  int RegisterWindowClass() override;

 protected:
  ~WorkSpace() = default;
};

}  // namespace app
