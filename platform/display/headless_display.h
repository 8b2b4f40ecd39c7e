// The headless display: top-level surfaces in memory and input injected by tests.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/display/display.h"

namespace platform::display {

class HeadlessDisplay : public Display {
 public:
  HeadlessDisplay(int width, int height);

  bool IsHeadless() const override { return true; }
  SIZE ScreenSize() const override { return screen_; }
  NativeId CreateWindow(const RECT& screenRect, const NativeWindowOptions& options) override;
  void DestroyWindow(NativeId window) override;
  Surface WindowSurface(NativeId window) override;
  void SetGeometry(NativeId window, const RECT& screenRect) override;
  void SetVisible(NativeId window, bool visible, bool activate) override;
  void Raise(NativeId) override {}
  void SetTitle(NativeId, std::string_view) override {}
  void SetShape(NativeId, const std::vector<RECT>*) override {}
  void SetKeyboardFocus(NativeId) override {}
  void Present(NativeId, const RECT&) override {}
  bool BeginWindowManagerMove(NativeId, POINT, int) override { return false; }
  void Bell() override {}
  POINT PointerPosition() override { return pointer_; }
  bool OfferClipboard(std::string_view utf8Text) override {
    clipboard_.assign(utf8Text);
    return true;
  }
  // What the program last offered on the clipboard.
  const std::string& ClipboardText() const { return clipboard_; }
  void ReadEvents(std::vector<Event>& events) override;
  bool WaitEvents(std::vector<Event>& events, int timeoutMs) override;

  // Queues an event as if the user had made it; mouse events move the pointer.
  void Inject(const Event& event);
  // Called when a wait finds no input; it may inject some and answers whether it did.
  void SetIdleHandler(std::function<bool()> handler) { idleHandler_ = std::move(handler); }
  // The display's clock: injected events are stamped with it; a wait with a timeout advances it.
  uint32_t Now() const { return now_; }
  void Advance(uint32_t milliseconds) { now_ += milliseconds; }

 private:
  struct NativeWindow {
    RECT rect;
    bool visible = false;
    std::vector<uint32_t> pixels;
  };

  SIZE screen_;
  NativeId nextId_ = 1;
  std::map<NativeId, NativeWindow> windows_;
  std::deque<Event> pending_;
  std::function<bool()> idleHandler_;
  POINT pointer_{0, 0};
  uint32_t now_ = 1000;
  std::string clipboard_;
};

}  // namespace platform::display
