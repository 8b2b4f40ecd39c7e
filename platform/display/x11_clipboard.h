// The CLIPBOARD selection of the X11 backend: the program's text served to other clients, as
// UTF8_STRING and STRING (and TEXT), until the program ends or another client takes it.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <string_view>

namespace platform::display {

class X11Clipboard {
 public:
  // `connection` outlives this object; the selection's window is made on first use and goes
  // with the connection.
  X11Clipboard(::Display* connection, ::Window root);

  // Takes the selection for `utf8Text`; false when the server gave it to no one.
  bool Offer(std::string_view utf8Text);
  // Answers a request for the selection, or notes its loss; true when `event` was the
  // clipboard's (and needs no other handling).
  bool HandleEvent(const XEvent& event);

 private:
  // The server's time now, read from the property change of an empty append to our window.
  Time ServerTime();
  void Answer(const XSelectionRequestEvent& request);
  // Writes `target` of the selection to the requestor's `property`; false when it cannot.
  bool Convert(::Window requestor, Atom target, Atom property);
  bool Fits(std::size_t bytes) const;

  ::Display* display_;
  ::Window root_;
  ::Window window_ = 0;
  Atom clipboard_, targets_, timestamp_, utf8String_, text_, timeProbe_;
  std::string utf8Text_;
  Time ownedSince_ = CurrentTime;
  bool owned_ = false;
};

// `utf8` in ISO 8859-1, the encoding of the STRING target; what it cannot hold becomes '?'.
std::string Latin1Of(std::string_view utf8);

}  // namespace platform::display
