#include "tests/e2e/x_session.h"

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace e2e {

namespace {

constexpr double kServerStartSeconds = 20;  // Xvfb up and answering
constexpr double kPollSeconds = 0.05;
constexpr double kButtonHoldSeconds = 0.1;
constexpr double kPointerSeconds = 10;  // the pointer reaches where it was moved
constexpr int kDisplayFd = 3;  // where Xvfb writes the display number it chose

// Goes through a map so that an extra value replaces the inherited one instead of standing beside
// it: with DISPLAY=:0 inherited and :99 in `extra`, the child gets :99 alone.
std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& extra) {
  std::map<std::string, std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const char* equals = std::strchr(*entry, '=');
    if (equals != nullptr) {
      merged[std::string(*entry, static_cast<size_t>(equals - *entry))] = equals + 1;
    }
  }
  for (const auto& [name, value] : extra) {
    merged[name] = value;
  }
  std::vector<std::string> result;
  for (const auto& [name, value] : merged) {
    result.push_back(name + "=" + value);
  }
  return result;
}

// The result points into `strings`, which must outlive it and stay unchanged. The closing null
// marks the end of the list for posix_spawnp.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) {
    pointers.push_back(s.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// Starts argv[0] (searched on PATH) with the given environment and file actions.
pid_t Spawn(std::vector<std::string> argv, const std::map<std::string, std::string>& extraEnv,
            posix_spawn_file_actions_t* actions) {
  // `argv` is a copy because Pointers needs writable strings; it and `env` live until posix_spawnp
  // has returned.
  std::vector<std::string> env = MergedEnvironment(extraEnv);
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> envPointers = Pointers(env);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argvPointers[0], actions, nullptr, argvPointers.data(),
                   envPointers.data()) != 0) {
    return -1;
  }
  return pid;
}

// Whether two screenshots of one size are alike inside `box` (clipped to the screen).
bool SameInside(const Image& a, const Image& b, const Box& box) {
  // The bounds come from `a` alone, so the caller checks first that both sizes match. A box
  // without pixels counts as alike.
  for (int y = std::max(box.top, 0); y < std::min(box.bottom, a.height); ++y) {
    for (int x = std::max(box.left, 0); x < std::min(box.right, a.width); ++x) {
      if (!(a.At(x, y) == b.At(x, y))) return false;
    }
  }
  return true;
}

}  // namespace

void Pause(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::optional<Image> ReadPng(const std::string& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
    return std::nullopt;
  }
  // Set between the two read calls: the first fills in the file's size and format, and this asks
  // the second to convert to three bytes per pixel, whatever the file holds.
  png.format = PNG_FORMAT_RGB;
  Image image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

Child::~Child() {
  // Running also reaps a process that has ended. The signal thus goes to one not yet waited for,
  // whose pid the system cannot have given to another process. The waitpid after it leaves no
  // zombie.
  if (pid_ > 0 && Running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

Child& Child::operator=(Child&& other) noexcept {
  if (this != &other) {
    // The process held so far is ended as in the destructor before the other one is taken over.
    if (pid_ > 0 && Running()) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = other.pid_;
    status_ = other.status_;
    // The source gives up its pid, or its destructor would kill the process that now belongs here.
    other.pid_ = -1;
    other.status_.reset();
  }
  return *this;
}

bool Child::Running() const {
  // waitpid hands out an exit status once, so the call that sees the end keeps it in status_, and
  // later calls answer from there.
  if (pid_ <= 0 || status_) {
    return false;
  }
  int status = 0;
  const pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == pid_) {
    status_ = status;
    return false;
  }
  return true;
}

std::optional<int> Child::WaitExit(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (Running() && std::chrono::steady_clock::now() < deadline) {
    Pause(kPollSeconds);
  }
  if (!status_ || !WIFEXITED(*status_)) {
    return std::nullopt;
  }
  return WEXITSTATUS(*status_);
}

std::optional<std::string> RunCommand(const std::vector<std::string>& argv,
                                      const std::map<std::string, std::string>& extraEnv) {
  int out[2];
  if (pipe(out) != 0) {
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child needs just the write end, as its standard output; its error output is discarded.
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const pid_t pid = Spawn(argv, extraEnv, &actions);
  posix_spawn_file_actions_destroy(&actions);
  // The read loop below sees the end of the output only when every write end is closed, this
  // process's copy included; left open, it would block for good.
  close(out[1]);
  std::string output;
  char buffer[4096];
  ssize_t n;
  // Reads to the end before waiting: a child that fills the pipe blocks until somebody reads, so
  // waiting first could hang both.
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
    output.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  if (pid < 0) {
    return std::nullopt;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Output of a command that failed is dropped. Success without output gives an empty string, not
  // nullopt, which is what Xdotool relies on.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return output;
}

XSession::XSession(const XScreen& screen) {
  char pattern[] = "/tmp/sizorama-e2e-XXXXXX";
  if (const char* dir = mkdtemp(pattern)) {
    workDir_ = dir;
  }
  int numberPipe[2];
  if (pipe(numberPipe) != 0) {
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The read end may itself be kDisplayFd: close it before the write end takes that number.
  posix_spawn_file_actions_addclose(&actions, numberPipe[0]);
  posix_spawn_file_actions_adddup2(&actions, numberPipe[1], kDisplayFd);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The server and the program start through setpriv with a parent-death signal, so that a
  // test process that is killed (a CTest timeout) takes them along.
  std::vector<std::string> command{"setpriv", "--pdeathsig", "TERM", "Xvfb", "-displayfd", std::to_string(kDisplayFd),
                                   "-screen", "0", std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x24",
                                   "-noreset", "-nolisten", "tcp"};
  if (screen.dotsPerInch > 0) {
    command.push_back("-dpi");
    command.push_back(std::to_string(screen.dotsPerInch));
  }
  server_ = Spawn(command, {}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(numberPipe[1]);
  std::string number;
  char c;
  while (server_ > 0 && read(numberPipe[0], &c, 1) == 1 && c != '\n') {
    number += c;
  }
  close(numberPipe[0]);
  if (number.empty()) {
    return;
  }
  const std::string display = ":" + number;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(kServerStartSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (RunCommand({"xdpyinfo"}, {{"DISPLAY", display}})) {
      display_ = display;
      return;
    }
    Pause(kPollSeconds);
  }
}

bool XSession::StartWindowManager(const std::string& name) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  windowManager_ = Spawn({"setpriv", "--pdeathsig", "TERM", name, "--sm-disable"}, Env(), &actions);
  posix_spawn_file_actions_destroy(&actions);
  if (windowManager_ <= 0) {
    return false;
  }
  // A window manager that has taken the screen names its check window on the root window.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(kServerStartSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    const auto check = RunCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, Env());
    if (check && check->find("window id") != std::string::npos) {
      return true;
    }
    Pause(kPollSeconds);
  }
  return false;
}

XSession::~XSession() {
  // Taken down in reverse order: the window manager while its server still runs, then the server,
  // and last the folder. Each waitpid makes sure the process is gone before the next step.
  if (windowManager_ > 0) {
    kill(windowManager_, SIGTERM);
    waitpid(windowManager_, nullptr, 0);
  }
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  if (!workDir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(workDir_, ignored);
  }
}

std::map<std::string, std::string> XSession::Env() const { return {{"DISPLAY", display_}}; }

Child XSession::Start(const std::string& program, const std::map<std::string, std::string>& extraEnv) {
  std::map<std::string, std::string> env = Env();
  // The program's remembered choices stay in the session's folder, out of the user's.
  env["XDG_CONFIG_HOME"] = workDir_ + "/config";
  // Applied last, so a caller can replace even DISPLAY or the configuration folder.
  for (const auto& [name, value] : extraEnv) {
    env[name] = value;
  }
  // If the spawn fails the Child gets pid -1: it counts as not running, and WaitExit gives
  // nullopt.
  return Child(Spawn({"setpriv", "--pdeathsig", "KILL", program}, env, nullptr));
}

bool XSession::Xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCommand(argv, Env()).has_value();
}

std::vector<std::string> XSession::FindWindows(const std::string& pattern) {
  std::vector<std::string> ids;
  // xdotool takes the name as a regular expression and fails when nothing matches, so a failed
  // search and one without a match both give an empty list.
  const auto output = RunCommand({"xdotool", "search", "--onlyvisible", "--name", pattern}, Env());
  if (output) {
    std::istringstream lines(*output);
    std::string id;
    while (lines >> id) {
      ids.push_back(id);
    }
  }
  return ids;
}

std::optional<std::string> XSession::WaitForWindow(const std::string& pattern, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  do {
    const auto ids = FindWindows(pattern);
    if (!ids.empty()) {
      return ids.front();
    }
    Pause(kPollSeconds);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

bool XSession::WaitForNoWindow(const std::string& pattern, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  do {
    if (FindWindows(pattern).empty()) {
      return true;
    }
    Pause(kPollSeconds);
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

std::optional<WindowGeometry> XSession::Geometry(const std::string& windowId) {
  const auto output = RunCommand({"xdotool", "getwindowgeometry", "--shell", windowId}, Env());
  if (!output) {
    return std::nullopt;
  }
  WindowGeometry geometry;
  std::istringstream lines(*output);
  std::string line;
  // The tool prints lines such as WIDTH=640. Each is split at the equals sign; names not listed
  // below are passed over.
  while (std::getline(lines, line)) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = line.substr(0, equals);
    const int value = std::atoi(line.c_str() + equals + 1);
    if (name == "X") geometry.x = value;
    if (name == "Y") geometry.y = value;
    if (name == "WIDTH") geometry.width = value;
    if (name == "HEIGHT") geometry.height = value;
  }
  return geometry;
}

std::optional<Image> XSession::Screenshot(const std::string& savePath) {
  const std::string path = savePath.empty() ? workDir_ + "/screen.png" : savePath;
  // The png: prefix fixes the format whatever extension the path has. Without a savePath, each
  // shot overwrites the one before.
  if (!RunCommand({"import", "-window", "root", "png:" + path}, Env())) {
    return std::nullopt;
  }
  return ReadPng(path);
}

std::optional<Image> XSession::WaitForStillScreen(const std::function<Box(const Image&)>& area,
                                                  const std::function<bool(const Image&)>& ready,
                                                  double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::optional<Image> previous;
  for (;;) {
    std::optional<Image> screen = Screenshot();
    if (screen && ready(*screen)) {
      const Box box = area(*screen);
      if (previous && previous->width == screen->width && previous->height == screen->height &&
          SameInside(*previous, *screen, box)) {
        return screen;
      }
      previous = std::move(screen);
    } else {
      previous.reset();
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    Pause(kPollSeconds);
  }
}

bool XSession::MovePointer(int x, int y) {
  Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
  // xdotool's own --sync waits for a motion, and never returns when there is none to make.
  const std::string want = "X=" + std::to_string(x) + "\nY=" + std::to_string(y) + "\n";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPointerSeconds);
  for (;;) {
    const auto where = RunCommand({"xdotool", "getmouselocation", "--shell"}, Env());
    if (where && where->rfind(want, 0) == 0) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Pause(kPollSeconds);
  }
}

void XSession::Click(int x, int y) {
  MovePointer(x, y);
  // A person holds the button for a moment; press and release do not arrive together.
  Xdotool({"mousedown", "1"});
  Pause(kButtonHoldSeconds);
  Xdotool({"mouseup", "1"});
}

// `keys` is in xdotool's notation, such as alt+x. No window is named, so the keys go to whichever
// has the focus.
void XSession::Key(const std::string& keys) { Xdotool({"key", keys}); }

}  // namespace e2e
