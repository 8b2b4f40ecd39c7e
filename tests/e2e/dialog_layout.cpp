#include "tests/e2e/dialog_layout.h"

#include <functional>
#include <sstream>

#include "platform/testing.h"
#include "platform/user/program.h"
#include "tests/e2e/headless_display.h"

namespace e2e {

namespace {

constexpr int kMaxReportedDifferences = 5;

Box Relative(const RECT& rect, const RECT& origin) {
  return Box{rect.left - origin.left, rect.top - origin.top, rect.right - origin.left,
             rect.bottom - origin.top};
}

// Runs the dialog until it waits for input, hands it to `look`, then closes it with Esc.
void WhileOpen(int templateId, DLGPROC proc, LPARAM parameter,
               const std::function<void(HWND)>& look) {
  UseHeadlessDisplayOnce();
  bool looked = false;
  // Installed before the dialog opens, since DialogBoxParamA blocks. `looked` keeps a later idle
  // call, made while the dialog is still closing, from looking and pressing Esc a second time.
  platform::testing::OnIdle([&]() {
    if (looked) {
      return false;
    }
    looked = true;
    look(GetActiveWindow());
    platform::testing::PressKey(VK_ESCAPE);
    return true;
  });
  DialogBoxParamA(platform::ProgramInstance(), MAKEINTRESOURCEA(templateId), nullptr, proc,
                  parameter);
  // The callback holds references to this call's locals, so it is replaced before they go out of
  // scope.
  platform::testing::OnIdle({});
}

// Shows a template as it stands; Esc (IDCANCEL) ends it.
INT_PTR CALLBACK PlainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

}  // namespace

DialogLayout MeasureDialog(int templateId) {
  DialogLayout layout;
  WhileOpen(templateId, PlainDialogProc, 0, [&](HWND dialog) {
    RECT window;
    GetWindowRect(dialog, &window);
    layout.window = Relative(window, window);
    RECT client;
    GetClientRect(dialog, &client);
    POINT corner{0, 0};
    ClientToScreen(dialog, &corner);
    // GetClientRect starts at (0, 0), so its right and bottom are the client's size. With the
    // window at (100, 100), the client corner at (103, 122) and a size of 200 x 80, the box is {3,
    // 22, 203, 102}.
    layout.client = Relative(RECT{corner.x, corner.y, corner.x + client.right, corner.y + client.bottom},
                             window);
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      RECT rect;
      GetWindowRect(child, &rect);
      // Keyed by id: where several direct children share one, the last in z-order stays.
      layout.controls[GetDlgCtrlID(child)] = Relative(rect, window);
    }
  });
  return layout;
}

Image RenderDialog(int templateId, DLGPROC proc, LPARAM parameter) {
  Image image;
  WhileOpen(templateId, proc, parameter, [&](HWND dialog) {
    const platform::testing::Snapshot shot = platform::testing::CaptureWindow(dialog);
    image.width = shot.width;
    image.height = shot.height;
    image.pixels.reserve(shot.pixels.size());
    for (COLORREF colour : shot.pixels) {
      image.pixels.push_back(Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)});
    }
  });
  return image;
}

Box OnScreen(const DialogLayout& layout, int control, int x, int y) {
  const auto found = layout.controls.find(control);
  if (found == layout.controls.end()) {
    return Box{};
  }
  const Box& box = found->second;
  return Box{box.left + x, box.top + y, box.right + x, box.bottom + y};
}

std::string CompareArea(const Image& screen, const Box& area, const Image& expected,
                        const Box& ignored) {
  std::ostringstream differences;
  int count = 0;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      if (x >= ignored.left && x < ignored.right && y >= ignored.top && y < ignored.bottom) {
        continue;
      }
      const int sx = area.left + x;
      const int sy = area.top + y;
      if (!screen.Contains(sx, sy) || !(screen.At(sx, sy) == expected.At(x, y))) {
        if (count++ < kMaxReportedDifferences) {
          differences << "(" << x << ", " << y << ") differs; ";
        }
      }
    }
  }
  if (count > 0) {
    differences << count << " pixels differ";
  }
  return differences.str();
}

}  // namespace e2e
