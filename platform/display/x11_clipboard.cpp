/*
 * Serves the program's text to other X clients on request. Offer stores the text and takes the
 * selection with a small window that is never mapped; nothing is sent at that point. Afterwards
 * the event loop has to pass its events to HandleEvent, which lets Answer and Convert write the
 * stored text in the format asked for, or drops it when another client takes over. Without that
 * loop, pasting programs would wait for a reply.
 */
#include "platform/display/x11_clipboard.h"

#include <X11/Xatom.h>

#include <vector>

namespace platform::display {

namespace {

// Room kept in a request besides the property's bytes.
constexpr std::size_t kRequestOverhead = 256;

}  // namespace

std::string Latin1Of(std::string_view utf8) {
  std::string latin1;
  latin1.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      latin1.push_back(static_cast<char>(lead));
      ++i;
      continue;
    }
    // The length of the sequence by its lead byte; a stray continuation byte counts as one.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Tested before the continuation bytes are read, so a sequence cut off at the end is not read
    // past the text.
    bool whole = i + length <= utf8.size();
    for (std::size_t k = 1; whole && k < length; ++k) {
      whole = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
    }
    // C3 is the last lead byte whose codes fit in one byte; C4 starts at 0x100. The bytes C3 A9
    // give (3 << 6) | 0x29 = 0xE9.
    if (whole && length == 2 && lead <= 0xC3) {
      const unsigned code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      // Leads C0 and C1 spell codes below 0x80 in two bytes, which is not valid UTF-8: C1 81 would
      // otherwise pass as 'A'.
      latin1.push_back(code >= 0x80 ? static_cast<char>(code) : '?');
    } else {
      latin1.push_back('?');
    }
    // A broken sequence gives up its lead byte alone, so E2 41 becomes "?A" and the letter
    // survives.
    i += whole ? length : 1;
  }
  return latin1;
}

X11Clipboard::X11Clipboard(::Display* connection, ::Window root)
    : display_(connection),
      root_(root),
      clipboard_(XInternAtom(connection, "CLIPBOARD", False)),
      targets_(XInternAtom(connection, "TARGETS", False)),
      timestamp_(XInternAtom(connection, "TIMESTAMP", False)),
      utf8String_(XInternAtom(connection, "UTF8_STRING", False)),
      text_(XInternAtom(connection, "TEXT", False)),
      timeProbe_(XInternAtom(connection, "_SIZORAMA_CLIPBOARD_TIME", False)) {}

// Needs window_ with PropertyChangeMask selected, and blocks until the server answers. Appending
// nothing leaves the property's contents alone but still raises the event; other events stay
// queued.
Time X11Clipboard::ServerTime() {
  XChangeProperty(display_, window_, timeProbe_, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent event;
  XWindowEvent(display_, window_, PropertyChangeMask, &event);
  return event.xproperty.time;
}

bool X11Clipboard::Offer(std::string_view utf8Text) {
  if (window_ == 0) {
    window_ = XCreateSimpleWindow(display_, root_, -10, -10, 1, 1, 0, 0, 0);
    // Has to precede ServerTime, which would otherwise wait for an event that is not delivered.
    XSelectInput(display_, window_, PropertyChangeMask);
  }
  utf8Text_.assign(utf8Text);
  // The selection is taken at a real server time, so that requests made before it can be told.
  ownedSince_ = ServerTime();
  XSetSelectionOwner(display_, clipboard_, window_, ownedSince_);
  // XSetSelectionOwner reports no refusal, so the owner is asked for to learn whether the request
  // took effect.
  owned_ = XGetSelectionOwner(display_, clipboard_) == window_;
  if (!owned_) utf8Text_.clear();
  XFlush(display_);
  return owned_;
}

bool X11Clipboard::HandleEvent(const XEvent& event) {
  if (window_ == 0) return false;
  switch (event.type) {
    case SelectionRequest:
      if (event.xselectionrequest.owner != window_) return false;
      Answer(event.xselectionrequest);
      return true;
    case SelectionClear:
      if (event.xselectionclear.window != window_) return false;
      if (event.xselectionclear.selection == clipboard_) {
        owned_ = false;
        utf8Text_.clear();
      }
      return true;
    case PropertyNotify:
      // Property changes on our own window, such as those of the time probe, stop here.
      return event.xproperty.window == window_;
    default:
      return false;
  }
}

bool X11Clipboard::Fits(std::size_t bytes) const {
  long maximum = XExtendedMaxRequestSize(display_);
  if (maximum == 0) maximum = XMaxRequestSize(display_);
  // The server states its limit in units of four bytes: 65535 units are 262140 bytes, which leaves
  // 261884 for the text.
  return bytes + kRequestOverhead <= static_cast<std::size_t>(maximum) * 4;
}

bool X11Clipboard::Convert(::Window requestor, Atom target, Atom property) {
  if (target == targets_) {
    // Has to list the same targets as the branches below handle, since requestors choose from it.
    const Atom offered[] = {targets_, timestamp_, utf8String_, XA_STRING, text_};
    XChangeProperty(display_, requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), sizeof offered / sizeof offered[0]);
    return true;
  }
  if (target == timestamp_) {
    // Xlib takes format-32 data as longs, so the time is passed in one.
    const long time = static_cast<long>(ownedSince_);
    XChangeProperty(display_, requestor, property, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&time), 1);
    return true;
  }
  std::string bytes;
  Atom type = 0;
  if (target == utf8String_ || target == text_) {
    bytes = utf8Text_;
    // TEXT leaves the encoding to the owner, so the property's type names the one used.
    type = utf8String_;
  } else if (target == XA_STRING) {
    bytes = Latin1Of(utf8Text_);
    type = XA_STRING;
  } else {
    return false;
  }
  // Text beyond one request would need the incremental protocol; page texts are far smaller.
  if (!Fits(bytes.size())) return false;
  XChangeProperty(display_, requestor, property, type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  return true;
}

// Replies to refused requests as well, with property None, because the requestor waits for an
// answer. The data is written before the reply that tells the requestor to read it.
void X11Clipboard::Answer(const XSelectionRequestEvent& request) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = request.display;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  // Clients of old name no property: the target's name serves as one.
  const Atom property = request.property != None ? request.property : request.target;
  // A request older than our ownership was meant for an earlier owner. CurrentTime is 0 and would
  // fail the comparison, so it is accepted separately.
  const bool current = request.time == CurrentTime || request.time >= ownedSince_;
  // Convert comes last, so a request refused by the earlier tests leaves the requestor's window
  // untouched.
  const bool served = owned_ && request.selection == clipboard_ && current &&
                      Convert(request.requestor, request.target, property);
  reply.property = served ? property : None;
  XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(display_);
}

}  // namespace platform::display
