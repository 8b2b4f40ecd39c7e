// clipboard-probe: puts its first argument on the clipboard through the window layer, says so,
// and keeps its window's message loop running (serving the clipboard) until it is ended.
#include <cstdio>
#include <cstring>

#include "platform/user/program.h"
#include "platform/win32.h"

namespace {

const char* clipboardText = "";

bool PutText(HWND owner, const char* text) {
  const size_t size = std::strlen(text) + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == nullptr) return false;
  std::memcpy(block, text, size);
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  const bool taken = SetClipboardData(CF_TEXT, block) != nullptr;
  if (!taken) GlobalFree(block);
  return CloseClipboard() && taken;
}

int ProbeMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "ClipboardProbe";
  if (!RegisterClassA(&windowClass)) return 2;
  HWND window = CreateWindowExA(0, "ClipboardProbe", "Clipboard probe", WS_POPUP | WS_VISIBLE, 10, 10,
                                100, 100, nullptr, nullptr, instance, nullptr);
  if (!window || !PutText(window, clipboardText)) return 2;
  std::printf("ready\n");
  std::fflush(stdout);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0)) DispatchMessageA(&message);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  clipboardText = argv[1];
  return platform::RunProgram(ProbeMain);
}
