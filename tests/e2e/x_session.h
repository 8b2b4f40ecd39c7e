// A private X server (Xvfb) for one test, and the tools a test uses on it: starting the
// program, driving it with xdotool (XTEST input), and taking screenshots.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// A screenshot of the whole screen, or a part of one.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row-major
  Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Reads a PNG file; nullopt when it cannot be read.
std::optional<Image> ReadPng(const std::string& path);

// A rectangle of the screen in pixels.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
  bool Empty() const { return right <= left || bottom <= top; }
  int CenterX() const { return (left + right) / 2; }
  int CenterY() const { return (top + bottom) / 2; }
};

struct WindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// A started child process.
class Child {
 public:
  Child() = default;
  Child(pid_t pid) : pid_(pid) {}
  ~Child();
  Child(Child&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
  // Ends a child still held, then takes over `other`'s.
  Child& operator=(Child&& other) noexcept;

  bool Running() const;
  // Waits up to `seconds` for the exit; the exit status, or nullopt when it did not end (or
  // died of a signal).
  std::optional<int> WaitExit(double seconds);
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  mutable std::optional<int> status_;
};

// Runs a command to its end and answers its standard output; nullopt when it failed.
std::optional<std::string> RunCommand(const std::vector<std::string>& argv,
                                      const std::map<std::string, std::string>& extraEnv = {});

// The screen of a private X server: its size in pixels and, when not 0, its dots per inch.
struct XScreen {
  int width = 1024;
  int height = 768;
  int dotsPerInch = 0;  // 0: the server's own choice
};

class XSession {
 public:
  // Starts Xvfb on a display number it picks itself (-displayfd) and waits until it answers.
  explicit XSession(const XScreen& screen = {});
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool Ready() const { return !display_.empty(); }
  // Starts window manager `name` (openbox, say) on this display and waits until it has taken
  // the screen; false when it cannot be started or does not.
  bool StartWindowManager(const std::string& name);
  const std::string& display() const { return display_; }

  // Starts `program` on this display with `extraEnv` added to the environment.
  Child Start(const std::string& program, const std::map<std::string, std::string>& extraEnv);
  // Runs xdotool with `args` on this display.
  bool Xdotool(const std::vector<std::string>& args);
  // The ids of visible windows whose title matches `pattern` (a regular expression).
  std::vector<std::string> FindWindows(const std::string& pattern);
  // Waits up to `seconds` for a visible window titled `pattern`; its id or nullopt.
  std::optional<std::string> WaitForWindow(const std::string& pattern, double seconds);
  // Waits up to `seconds` until no visible window is titled `pattern`.
  bool WaitForNoWindow(const std::string& pattern, double seconds);
  std::optional<WindowGeometry> Geometry(const std::string& windowId);

  // The whole screen, pixel exact; also saved as `savePath` when that is not empty.
  std::optional<Image> Screenshot(const std::string& savePath = "");
  // Takes screenshots, for up to `seconds`, until one shows what `ready` looks for and the part
  // of it that `area` names is the same as in the screenshot before: the program has painted
  // and stopped. That screenshot, or nullopt when it did not come in time.
  std::optional<Image> WaitForStillScreen(const std::function<Box(const Image&)>& area,
                                          const std::function<bool(const Image&)>& ready,
                                          double seconds);

  // Moves the pointer and waits until it is there; false when it did not get there.
  bool MovePointer(int x, int y);
  void Click(int x, int y);
  void Key(const std::string& keys);

 private:
  std::map<std::string, std::string> Env() const;
  pid_t server_ = -1;
  pid_t windowManager_ = -1;
  std::string display_;
  std::string workDir_;
};

// Sleeps for `seconds`.
void Pause(double seconds);

}  // namespace e2e
