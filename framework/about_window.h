// The program's About box: an elliptical box with the icon, centred text, a link and one "&Ok".
#pragma once

#include "framework/font_spec.h"
#include "framework/msg_window.h"
#include "framework/push_button.h"

namespace framework {

// Run (from MsgWindow) takes the link address as its caption. A click on the link opens it with
// the shell's "open" verb and ends the box as "&Ok" does. The link text is drawn by an owner-drawn
// button placed over it at the first paint of each showing, in an underlined navy font.
class AboutWindow : public MsgWindow {
 public:
  // The face and size of the link font, and its colour.
  static constexpr LPCSTR kLinkFace = "MS Sans Serif";
  static constexpr int kLinkPoints = 12;
  static constexpr COLORREF kLinkColor = 0x800000;
  // The rim of the oval face.
  static constexpr COLORREF kRimColor = 0x0000FF;
  static constexpr int kRimWidth = 3;
  // Where the icon sits below the top of the oval, in pixels.
  static constexpr int kIconTop = 18;

  AboutWindow() = default;

  void OnDrawItem(WPARAM wParam, LPARAM drawItem) override;
  void OnPaint() override;
  void OnOtherCommand(int controlId, HWND control) override;
  void CreateButtons() override;
  void CreateBox() override;

  int linkPlaced = 0;
  int ovalWidth = 0;
  int ovalHeight = 0;
  RECT linkRect{};
  FontSpec linkFont;
  PushButton linkButton{0};

 private:
  // Makes the link font and creates the link button one empty line below `textBottom`.
  void PlaceLink(HDC dc, int textBottom);
};

}  // namespace framework
