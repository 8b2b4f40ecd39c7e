#include "framework/frame_window.h"

#include <cassert>

#include "framework/app_instance.h"
#include "framework/owned_handle.h"

namespace framework {

namespace {

bool classRegistered = false;

}  // namespace

int FrameWindow::RegisterWindowClass() {
  if (classRegistered) return 0;
  WNDCLASSA windowClass =
      ClassOf(kClassName, CS_BYTEALIGNCLIENT, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  AdjustClass(windowClass);
  return RegisterClassOnce(classRegistered, windowClass);
}

int FrameWindow::CreateMainWindow() {
  RegisterWindowClass();
  CREATESTRUCTA params{};
  params.dwExStyle = 0;
  params.lpszClass = kClassName;
  params.lpszName = "";
  params.style = static_cast<LONG>(WS_OVERLAPPEDWINDOW);
  params.x = CW_USEDEFAULT;
  params.y = CW_USEDEFAULT;
  params.cx = CW_USEDEFAULT;
  params.cy = CW_USEDEFAULT;
  AdjustCreate(params);
  hwnd = CreateWindowExA(params.dwExStyle, params.lpszClass, params.lpszName,
                         static_cast<DWORD>(params.style), params.x, params.y, params.cx, params.cy,
                         nullptr, nullptr, AppInstance, this);
  return hwnd != nullptr ? 1 : 0;
}

int FrameWindow::CreateFrame(Window* work, ButtonBar* bar, StatusBar* status) {
  assert(work != nullptr && bar != nullptr && status != nullptr);
  workSpace = work;
  buttonBar = bar;
  statusBar = status;
  if (CreateMainWindow() == 0) return 0;

  TEXTMETRICA metrics{};
  {
    const OwnedInfoContext display(CreateICA("DISPLAY", nullptr, nullptr, nullptr));
    if (!display || !GetTextMetricsA(display.Get(), &metrics)) return 0;
  }

  RECT client{};
  GetClientRect(hwnd, &client);
  barHeight = metrics.tmHeight + kBarPadding;
  if (bar->CreateBar(hwnd, 0, 0, client.right, barHeight) == 0) return 0;

  work->extendedStyle = WS_EX_CLIENTEDGE;
  // The workspace's final place comes from the layout that its creation runs.
  const int created = work->Create(hwnd, nullptr, "", CW_USEDEFAULT, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT);
  return created != 0 ? 1 : 0;
}

int FrameWindow::OnCreate() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  // The eight control-class groups from list views to animation, the status window's among them.
  controls.dwICC = ICC_WIN95_CLASSES;
  // The status window's class must be registered before CreateStatus can use it.
  InitCommonControlsEx(&controls);
  return statusBar != nullptr && statusBar->CreateStatus(hwnd) != 0 ? 1 : 0;
}

void FrameWindow::OnSize(WPARAM wParam, LPARAM lParam) {
  clientWidth = LOWORD(static_cast<uintptr_t>(lParam));
  clientHeight = HIWORD(static_cast<uintptr_t>(lParam));
  // The status bar sees the new size before LayoutChildren asks for its height.
  if (statusBar != nullptr) statusBar->OnParentSize(wParam, lParam);
  LayoutChildren();
}

void FrameWindow::LayoutChildren() {
  if (buttonBar == nullptr || workSpace == nullptr || statusBar == nullptr) return;
  // Until the bar and the workspace exist (the frame's own first WM_SIZE) the batch is abandoned.
  if (!IsWindow(buttonBar->hwnd) || !IsWindow(workSpace->hwnd) || !IsWindow(statusBar->hwnd))
    return;

  const int statusHeight = statusBar->VisibleHeight();
  // A hidden bar takes no room. With a client area of 640 by 480, a 26-pixel bar and a 20-pixel
  // status bar, the workspace starts at y 26 and is 480 - 26 - 20 = 434 high, and the status bar
  // starts at 460.
  const int top = buttonBar->visible != 0 ? barHeight : 0;

  HDWP batch = BeginDeferWindowPos(3);
  if (batch != nullptr) {
    // Each call may return a different handle, so the result replaces the old one. Null means that
    // the batch failed, and it must then be neither extended nor ended.
    batch = DeferWindowPos(batch, buttonBar->hwnd, nullptr, 0, 0, clientWidth, top, SWP_SHOWWINDOW);
  }
  if (batch != nullptr) {
    batch = DeferWindowPos(batch, workSpace->hwnd, nullptr, 0, top, clientWidth,
                           clientHeight - top - statusHeight, SWP_SHOWWINDOW);
  }
  if (batch != nullptr) {
    batch = DeferWindowPos(batch, statusBar->hwnd, nullptr, 0, clientHeight - statusHeight,
                           clientWidth, statusHeight, SWP_SHOWWINDOW);
  }
  if (batch != nullptr) EndDeferWindowPos(batch);
}

void FrameWindow::FitWorkspace(int width, int height) {
  // One barHeight is allowed below the workspace, and a second for a visible button bar. If the
  // window is 27 pixels taller than its client area and barHeight is 26, a workspace height of 200
  // gives 27 + 52 + 200 = 279.
  const int extra = buttonBar != nullptr && buttonBar->visible != 0 ? 2 * barHeight : barHeight;
  RECT window{};
  RECT client{};
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  MoveWindow(hwnd, window.left, window.top, (window.right - window.left - client.right) + width,
             (window.bottom - window.top - client.bottom) + extra + height, TRUE);
}

void FrameWindow::ShowFrame(int showCommand) {
  // A nonzero answer from PreShow means that the window is not to be shown here.
  if (PreShow() == 0) ShowWindow(hwnd, showCommand);
  UpdateWindow(hwnd);
  // The layouts made while the frame was hidden gave the status bar no room; now it counts. A
  // minimised frame is laid out when it is restored.
  if (IsWindowVisible(hwnd) && !IsIconic(hwnd)) {
    RECT client{};
    GetClientRect(hwnd, &client);
    OnSize(SIZE_RESTORED,
           MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
  }
}

int FrameWindow::UseAccelerators(LPCSTR table) {
  accelerators = LoadAcceleratorsA(AppInstance, table);
  return accelerators != nullptr ? 1 : 0;
}

int FrameWindow::RunMessageLoop() {
  MSG message{};
  // GetMessageA answers -1 on an error; the loop ends then too instead of spinning.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    // A translated key has already been sent as a command, so dispatching it too would handle it
    // twice.
    if (accelerators != nullptr && TranslateAcceleratorA(hwnd, accelerators, &message) != 0)
      continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // For WM_QUIT, wParam is the exit code given to PostQuitMessage.
  return static_cast<int>(message.wParam);
}

// Overrides answer 0 to refuse; this covers both closing the window and ending the session.
int FrameWindow::CanClose() { return 1; }
int FrameWindow::PreShow() { return 0; }

void FrameWindow::OnClose() {
  if (CanClose() != 0) Destroy();
}

int FrameWindow::OnQueryEndSession() { return CanClose(); }

// Without this the message loop would keep waiting after the window is gone.
void FrameWindow::OnDestroyed() { PostQuitMessage(0); }

void FrameWindow::OnSetFocus() {
  // The frame passes the keyboard focus on, so typing reaches the workspace.
  if (workSpace != nullptr) SetFocus(workSpace->hwnd);
}

}  // namespace framework
