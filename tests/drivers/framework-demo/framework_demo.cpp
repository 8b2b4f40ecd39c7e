// Shows the framework's windows one scene at a time on the display, for a person or a script to
// look at: the frame with its button bar and status bar, a message box of each button set, the
// About box and the progress window.
//
// Usage: sizorama-framework-demo SCENE
//   SCENE: frame, ok, okcancel, yesno, yesnocancel, about or progress.
// A box scene ends when its box is closed and prints the box's result; the frame and progress
// scenes end with Escape, the Exit button or the close box.
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/about_window.h"
#include "framework/app_instance.h"
#include "framework/button_bar.h"
#include "framework/center_window.h"
#include "framework/frame_window.h"
#include "framework/msg_window.h"
#include "framework/status_bar.h"
#include "framework/work_window.h"
#include "platform/user/program.h"

namespace {

constexpr LPCSTR kWorkspaceClass = "DemoWorkspaceClass";
constexpr int kExitCommand = 40007;
// Posted to the frame once it is shown, to open the scene's window.
constexpr UINT kOpenScene = WM_APP + 1;

struct Scene {
  const char* name;
  UINT style;  // for the message box scenes
  const char* text;
  const char* caption;
};

constexpr Scene kScenes[] = {
    {"frame", 0, nullptr, nullptr},
    {"ok", MB_OK | MB_ICONEXCLAMATION, "Too many files", "Sizorama"},
    {"okcancel", MB_OKCANCEL | MB_ICONASTERISK, "The scan will read every folder\nof drive C:.",
     "Scan drive"},
    {"yesno", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "Keep the results of the last scan?",
     "Results"},
    {"yesnocancel", MB_YESNOCANCEL, "Scan drive D: as well?\n\nIt may take a while.",
     "Another drive"},
    {"about", 0, nullptr, nullptr},
    {"progress", 0, nullptr, nullptr},
};

const Scene* chosenScene = nullptr;

class DemoFrame;

class DemoWorkspace : public framework::Window {
 public:
  DemoWorkspace();
  int Create(HWND parent, HMENU id, LPCSTR title, int x, int y, int width, int height) override {
    return CreateWindowHandle(kWorkspaceClass, parent, id, title, x, y, width, height);
  }
  int RegisterWindowClass() override;
  int OnCreate() override;
  void OnPaint() override;
  void OnKeyDown(WPARAM key, LPARAM) override;
};

class DemoFrame : public framework::FrameWindow {
 public:
  void AdjustCreate(CREATESTRUCTA& params) override { params.lpszName = "Framework demo"; }
  void OnCommand(WPARAM wParam, LPARAM) override {
    if (LOWORD(wParam) == kExitCommand) Destroy();
  }
  int OnOtherMessage(UINT message, WPARAM, LPARAM) override {
    if (message != kOpenScene) return 0;
    RunScene();
    return 1;
  }
  void RunScene();
};

framework::ButtonBar bar;
framework::AboutWindow about;
DemoFrame frame;
framework::StatusBar status;
framework::WorkWindow work;
DemoWorkspace workspace;
framework::MsgWindow box;

DemoWorkspace::DemoWorkspace() {
  windowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  RegisterWindowClass();
}

int DemoWorkspace::RegisterWindowClass() {
  static bool registered = false;
  const WNDCLASSA windowClass = ClassOf(kWorkspaceClass, 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  return RegisterClassOnce(registered, windowClass);
}

int DemoWorkspace::OnCreate() {
  const struct {
    LPCSTR caption;
    int width;
    int disabled;
  } buttons[] = {{"&Start", 60, 0},     {"&Graph", 60, 0},       {"&Data", 60, 1},
                 {"&Misc Info", 70, 1}, {"S&lack Space", 90, 1}, {"&About", 60, 0},
                 {"E&xit", 60, 0}};
  int added = 0;
  for (int i = 0; i < 7; ++i) {
    added = bar.AddButton(buttons[i].caption, buttons[i].width, 40001 + i, buttons[i].disabled);
  }
  if (added == 0) return 0;
  frame.FitWorkspace(598, 382);
  framework::CenterWindow(frame.hwnd);
  return 1;
}

void DemoWorkspace::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
  const std::string line = std::string("Scene: ") + chosenScene->name;
  TextOutA(dc, 20, 20, line.c_str(), static_cast<int>(line.size()));
  EndPaint(hwnd, &paint);
}

void DemoWorkspace::OnKeyDown(WPARAM key, LPARAM) {
  if (key == VK_ESCAPE) frame.Destroy();
}

void DemoFrame::RunScene() {
  const std::string name = chosenScene->name;
  if (name == "frame") {
    status.SetPartText(0, "C:\\home\\demo\\documents");
  } else if (name == "progress") {
    work.SetColors(0x000000, 0x00FF00);
    work.Show(workspace.hwnd, "Scanning...", 0);
    std::printf("shown\n");  // tells a driving script that the window is up
  } else if (name == "about") {
    const int result = about.Run(hwnd, "Sizorama - Version 1.06\n(c) 2026 the Sizorama developers",
                                 "https://sizorama.example.org/", 0, MAKEINTRESOURCEA(101),
                                 0x000000, 0xC0C0C0, 0x808080);
    std::printf("result %d\n", result);
    Destroy();
  } else {
    const int result = box.Run(hwnd, chosenScene->text, chosenScene->caption, chosenScene->style,
                               nullptr, 0x000000, 0xC0C0C0, 0x808080);
    std::printf("result %d\n", result);
    Destroy();
  }
  std::fflush(stdout);
}

int WINAPI DemoMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  framework::AppInstance = instance;
  bar.ReserveButtons(7);
  status.ReserveParts(1);
  status.AddPart(80, 0);
  if (frame.CreateFrame(&workspace, &bar, &status) == 0) return 1;
  frame.ShowFrame(showCommand);
  PostMessageA(frame.hwnd, kOpenScene, 0, 0);
  const int code = frame.RunMessageLoop();
  about.linkFont.ReleaseFont();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  for (const Scene& scene : kScenes) {
    if (argc == 2 && std::strcmp(argv[1], scene.name) == 0) chosenScene = &scene;
  }
  if (chosenScene == nullptr) {
    std::fprintf(stderr, "usage: %s frame|ok|okcancel|yesno|yesnocancel|about|progress\n", argv[0]);
    return 2;
  }
  return platform::RunProgram(DemoMain);
}
