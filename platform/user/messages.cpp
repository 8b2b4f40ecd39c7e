// Sending, posting, retrieving, translating and dispatching messages.
#include <cstdio>
#include <cstdlib>

#include "platform/user/input_router.h"
#include "platform/user/message_queue.h"
#include "platform/user/window_operations.h"

namespace platform::user {

// Moves messages between callers, the thread's queue and window procedures. Posted messages and
// the characters made from key presses go into the queue; PeekMessageA, GetMessageA and
// WaitMessage search it through Retrieve, which also notes the time and cursor position that
// GetMessageTime and GetMessagePos answer. Sent messages skip the queue: Send finds the window and
// calls its procedure on the caller's stack, so windows may be gone when it returns.
// DispatchMessageA passes a retrieved message to Send, or to a timer's callback.
LRESULT Send(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* window = Windows().Find(handle);
  if (!window || !window->procedure) return 0;
  return window->procedure(handle, message, wParam, lParam);
}

namespace {

// Peeking without removal updates the last time and position too. When nothing matches, both keep
// their earlier values.
bool Retrieve(MSG& message, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
  if (!Queue().Next(message, filter, filterMin, filterMax, remove)) return false;
  Queue().lastTime = message.time;
  Queue().lastPoint = message.pt;
  return true;
}

[[noreturn]] void FailEndlessWait() {
  std::fprintf(stderr,
               "GetMessageA would wait forever: the headless display has no input and no timer "
               "is due (inject input or post a message first)\n");
  // abort does not promise to flush open streams, so the explanation is pushed out first.
  std::fflush(stderr);
  std::abort();
}

}  // namespace

}  // namespace platform::user

using namespace platform::user;

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!FindWindowRecord(window)) return 0;
  return Send(window, message, wParam, lParam);
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!procedure) return 0;
  return procedure(window, message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window is accepted and queues a message for the thread itself; DispatchMessageA later
  // drops it, as it has no procedure to go to.
  if (window && !FindWindowRecord(window)) return FALSE;
  Queue().Post(MSG{window, message, wParam, lParam, static_cast<DWORD>(CoarseMilliseconds()), CursorPosition()});
  return TRUE;
}

void PostQuitMessage(int exitCode) { Queue().PostQuit(exitCode); }

BOOL PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!message) return FALSE;
  if (window && !FindWindowRecord(window)) return FALSE;
  return Retrieve(*message, window, filterMin, filterMax, removeFlags & PM_REMOVE) ? TRUE : FALSE;
}

BOOL GetMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
  // Bad arguments answer -1, which is nonzero: a loop that tests the result for truth alone takes
  // it for a message.
  if (!message) return -1;
  if (window && !FindWindowRecord(window)) return -1;
  while (!Retrieve(*message, window, filterMin, filterMax, true)) {
    // Wait answers false when nothing can ever arrive. That ends the program on a headless or
    // absent display; with a real display the loop searches again.
    if (!Queue().Wait()) {
      platform::display::Display* display = platform::display::CurrentDisplay();
      if (!display || display->IsHeadless()) FailEndlessWait();
    }
  }
  return message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage() {
  MSG message;
  // Looks without removing, so the message is still there for the caller's next retrieval.
  if (Retrieve(message, nullptr, 0, 0, false)) return TRUE;
  if (!Queue().Wait()) {
    platform::display::Display* display = platform::display::CurrentDisplay();
    if (!display || display->IsHeadless()) FailEndlessWait();
  }
  return TRUE;
}

BOOL TranslateMessage(const MSG* message) {
  if (!message) return FALSE;
  bool system = message->message == WM_SYSKEYDOWN;
  if (message->message != WM_KEYDOWN && !system) return FALSE;
  bool shift = KeyState(VK_SHIFT) < 0;
  // Control is ignored for WM_SYSKEYDOWN, so the key gives its plain or shifted character there.
  bool control = KeyState(VK_CONTROL) < 0 && !system;
  char character = CharacterOfKey(static_cast<unsigned>(message->wParam), shift, control);
  if (character == 0) return FALSE;
  // The detour through unsigned char prevents sign extension: where char is signed, byte 0xE4 is
  // -28 and would otherwise become a huge WPARAM instead of 228. The key's own time and position
  // are kept.
  Queue().Post(MSG{message->hwnd, system ? WM_SYSCHAR : WM_CHAR,
                   static_cast<WPARAM>(static_cast<unsigned char>(character)), message->lParam,
                   message->time, message->pt});
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* message) {
  if (!message) return 0;
  // A timer with a callback carries its address in lParam. It is called before the window checks,
  // so it works for timers without a window.
  if (message->message == WM_TIMER && message->lParam) {
    auto procedure = reinterpret_cast<TIMERPROC>(message->lParam);
    procedure(message->hwnd, WM_TIMER, message->wParam, message->time);
    return 0;
  }
  if (!message->hwnd) return 0;
  // The window may have been destroyed between retrieval and dispatch.
  if (!FindWindowRecord(message->hwnd)) return 0;
  return Send(message->hwnd, message->message, message->wParam, message->lParam);
}

DWORD GetMessageTime() { return Queue().lastTime; }

DWORD GetMessagePos() {
  POINT p = Queue().lastPoint;
  // x goes in the low word and y in the high word: (10, 20) gives 20 * 65536 + 10 = 1310730.
  // Negative coordinates keep their low 16 bits, so readers must sign-extend each half.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

// The cut to 32 bits wraps after about 49.7 days of clock time; unsigned subtraction of two
// readings still gives the right span across one wrap.
DWORD GetTickCount() { return static_cast<DWORD>(CoarseMilliseconds()); }

BOOL InSendMessage() { return FALSE; }

BOOL MessageBeep(UINT) {
  if (platform::display::Display* display = platform::display::CurrentDisplay()) display->Bell();
  return TRUE;
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
  if (window && !FindWindowRecord(window)) return 0;
  // Timers without a window are told apart by an id the layer picks.
  static UINT_PTR nextThreadTimer = 1;
  if (!window && id == 0) id = nextThreadTimer++;
  Queue().SetTimer(window, id, elapse, procedure);
  // Zero means failure to the caller, so a window timer with id 0 answers 1. It is stored under 0
  // all the same, and KillTimer needs that 0.
  return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) { return Queue().KillTimer(window, id) ? TRUE : FALSE; }

SHORT GetKeyState(int virtualKey) { return KeyState(virtualKey); }
SHORT GetAsyncKeyState(int virtualKey) { return KeyState(virtualKey); }

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = CursorPosition();
  return TRUE;
}
