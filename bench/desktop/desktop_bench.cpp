// Times the desktop program's survey as a person meets it against sizorama-report's on the same
// tree: from the Enter that starts the scan in the drive chooser to the totals on the status
// bar, in a private Xvfb server, with the keys sent as real input (XTEST). The program tells the
// moment its totals are on the screen through its milestone trace (SIZORAMA_TRACE), here the
// write end of a pipe that this process waits on, so the end of a run is taken as it comes.
// Every run starts a fresh program; runs of the desktop and the report tool are interleaved,
// after one of each. Prints one line: both medians and their ratio.
//
//   desktop_bench MODE PROGRAM REPORT_TOOL TREE RUNS
//
// MODE is warm, cold (the page cache dropped just before each Enter and each report run: root
// only, otherwise it says the runs were skipped) or two-cores (warm, with this process bound to
// CPUs 0 and 1 before anything starts, so that the X server and both tools run there alone).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/page_cache.h"
#include "bench/support/xvfb_server.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kWindowTimeout = std::chrono::seconds(30);  // a window shows and takes the focus
constexpr auto kScanTimeout = std::chrono::minutes(10);    // the longest survey waited for
constexpr auto kLookInterval = std::chrono::milliseconds(1);
constexpr int kTraceFd = 3;  // where the program's trace goes, in the program
constexpr const char* kShownMark = "status shown: ";
constexpr const char* kTotalsMark = "Total files:";

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Real key presses through the XTEST extension, whose library is loaded at run time: building the
// benchmarks needs no more X headers than the program does.
class KeyInput {
 public:
  explicit KeyInput(Display* display) : display_(display) {
    library_ = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    if (library_ != nullptr) fake_ = reinterpret_cast<FakeKey>(dlsym(library_, "XTestFakeKeyEvent"));
  }
  // The library stays loaded: its extension leaves hooks on the display until that closes.
  KeyInput(const KeyInput&) = delete;
  KeyInput& operator=(const KeyInput&) = delete;

  bool Ready() const { return fake_ != nullptr; }
  void Press(KeySym key) { Send(key, true); }
  void Release(KeySym key) { Send(key, false); }

 private:
  using FakeKey = int (*)(Display*, unsigned int keycode, int isPress, unsigned long delay);
  void Send(KeySym key, bool press) {
    fake_(display_, XKeysymToKeycode(display_, key), press ? True : False, CurrentTime);
    XFlush(display_);
  }

  Display* display_;
  void* library_ = nullptr;
  FakeKey fake_ = nullptr;
};

// The viewable top-level window titled `title` of process `pid`, when it has the input focus.
std::optional<Window> FocusedWindow(Display* display, const char* title, pid_t pid) {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  if (focus == None || focus == PointerRoot) return std::nullopt;
  char* name = nullptr;
  const bool titled = XFetchName(display, focus, &name) != 0 && name != nullptr && std::strcmp(name, title) == 0;
  if (name != nullptr) XFree(name);
  if (!titled) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  bool ours = false;
  if (XGetWindowProperty(display, focus, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                         &data) == Success &&
      data != nullptr && format == 32 && count == 1) {
    ours = *reinterpret_cast<long*>(data) == pid;
  }
  if (data != nullptr) XFree(data);
  XWindowAttributes attributes{};
  if (!ours || XGetWindowAttributes(display, focus, &attributes) == 0 || attributes.map_state != IsViewable) {
    return std::nullopt;
  }
  return focus;
}

// Waits until the program's window titled `title` is shown and has the focus, so that keys sent
// now go to it; false after kWindowTimeout.
bool WaitForFocus(Display* display, const char* title, pid_t pid) {
  const auto deadline = Clock::now() + kWindowTimeout;
  while (!FocusedWindow(display, title, pid)) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(kLookInterval);
  }
  return true;
}


// The lines a program writes on its trace pipe, as they come.
class TraceReader {
 public:
  explicit TraceReader(int fd) : fd_(fd) {}
  // Waits until `deadline` for the next line beginning with `mark`; that line, or nullopt when
  // none came in time or the program closed its end first.
  std::optional<std::string> WaitForLine(const std::string& mark, Clock::time_point deadline) {
    while (true) {
      for (std::size_t end; (end = buffer_.find('\n')) != std::string::npos;) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        if (line.compare(0, mark.size(), mark) == 0) return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return std::nullopt;
      pollfd reader{fd_, POLLIN, 0};
      if (poll(&reader, 1, static_cast<int>(left)) <= 0) continue;
      char chunk[4096];
      const ssize_t got = read(fd_, chunk, sizeof chunk);
      if (got <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(got));
    }
  }

 private:
  int fd_;
  std::string buffer_;
};

// The environment of a child: this process's, with `set` replacing or adding variables.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& set) {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    const std::string name = variable.substr(0, variable.find('='));
    const bool replaced = std::any_of(set.begin(), set.end(), [&](const std::string& s) {
      return s.compare(0, name.size() + 1, name + "=") == 0;
    });
    if (!replaced) variables.push_back(variable);
  }
  variables.insert(variables.end(), set.begin(), set.end());
  return variables;
}

// Starts `argv` with `environment`, its output thrown away and `traceFd` (when not -1) as its
// descriptor kTraceFd; its process id, or -1.
pid_t Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int traceFd = -1) {
  std::vector<char*> args, env;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : environment) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (traceFd >= 0) posix_spawn_file_actions_adddup2(&actions, traceFd, kTraceFd);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int WaitExit(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct DesktopRun {
  double enterToTotals = 0;  // milliseconds
  double enterToWalk = 0;    // milliseconds from the Enter to the walk's start
};

class DesktopBench {
 public:
  DesktopBench(Display* display, KeyInput& keys, std::string program, std::string tree, std::string display_name,
               std::string configFolder, bool cold)
      : display_(display), keys_(keys), program_(std::move(program)), tree_(std::move(tree)),
        displayName_(std::move(display_name)), configFolder_(std::move(configFolder)), cold_(cold) {}

  // One survey in a fresh program: Start, then Enter in the drive chooser; nullopt (and a word on
  // standard error) when a step did not come.
  std::optional<DesktopRun> Run() {
    int trace[2];
    if (pipe2(trace, O_CLOEXEC) != 0) return Failed("no pipe for the trace");
    const pid_t pid = Start({program_},
                            ChildEnvironment({"DISPLAY=" + displayName_, "SIZORAMA_DRIVES=D=" + tree_ + ",fixed",
                                              "SIZORAMA_TRACE=/dev/fd/" + std::to_string(kTraceFd),
                                              "XDG_CONFIG_HOME=" + configFolder_}),
                            trace[1]);
    close(trace[1]);
    std::optional<DesktopRun> run = pid > 0 ? Drive(pid, trace[0]) : Failed("the program did not start");
    close(trace[0]);
    if (pid > 0) {
      kill(pid, SIGTERM);
      WaitExit(pid);
    }
    return run;
  }

 private:
  std::optional<DesktopRun> Drive(pid_t pid, int traceFd) {
    if (!WaitForFocus(display_, "Sizorama", pid)) return Failed("the main window did not take the focus");
    keys_.Press(XK_Alt_L);
    keys_.Press(XK_s);
    keys_.Release(XK_s);
    keys_.Release(XK_Alt_L);
    if (!WaitForFocus(display_, "Choose drive", pid)) return Failed("the drive chooser did not take the focus");
    if (cold_ && !bench_support::DropPageCache()) return Failed("the page cache could not be dropped");
    TraceReader reader(traceFd);
    const auto enter = Clock::now();
    keys_.Press(XK_Return);
    keys_.Release(XK_Return);
    const auto deadline = enter + kScanTimeout;
    const auto started = reader.WaitForLine("scan started", deadline);
    const auto walk = Clock::now();
    const auto shown = started ? reader.WaitForLine(kShownMark, deadline) : std::nullopt;
    const auto end = Clock::now();
    if (!shown) return Failed("no totals on the status bar");
    if (shown->find(kTotalsMark) == std::string::npos) return Failed("the status bar shows: " + *shown);
    return DesktopRun{Milliseconds(end - enter), Milliseconds(walk - enter)};
  }

  static std::optional<DesktopRun> Failed(const std::string& why) {
    std::fprintf(stderr, "desktop_bench: %s\n", why.c_str());
    return std::nullopt;
  }

  Display* display_;
  KeyInput& keys_;
  std::string program_, tree_, displayName_, configFolder_;
  bool cold_;
};

// One run of the report tool on the tree, in milliseconds; nullopt when it failed.
std::optional<double> ReportRun(const std::string& report, const std::string& tree, bool cold) {
  if (cold && !bench_support::DropPageCache()) return std::nullopt;
  const auto start = Clock::now();
  const pid_t pid = Start({report, "--json", tree}, ChildEnvironment({}));
  if (pid <= 0 || WaitExit(pid) != 0) return std::nullopt;
  return Milliseconds(Clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s warm|cold|two-cores PROGRAM REPORT_TOOL TREE RUNS\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  if (mode != "warm" && mode != "cold" && mode != "two-cores") {
    std::fprintf(stderr, "desktop_bench: unknown mode %s\n", mode.c_str());
    return 2;
  }
  const std::string program = argv[2], report = argv[3], tree = argv[4];
  const int runs = std::max(1, std::atoi(argv[5]));
  const bool cold = mode == "cold";
  if (cold && !bench_support::DropPageCache()) {
    std::printf("skipped (dropping the page cache needs root)\n");
    return 0;
  }
  if (mode == "two-cores") {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    CPU_SET(0, &cpus);
    CPU_SET(1, &cpus);
    if (sched_setaffinity(0, sizeof cpus, &cpus) != 0) {
      std::printf("skipped (this process cannot be bound to CPUs 0 and 1)\n");
      return 0;
    }
  }
  bench_support::XvfbServer server;
  if (!server.Started()) {
    std::printf("skipped (Xvfb could not be started: is it installed?)\n");
    return 0;
  }
  Display* display = XOpenDisplay(server.Display().c_str());
  if (display == nullptr) {
    std::printf("skipped (the display %s cannot be opened)\n", server.Display().c_str());
    return 0;
  }
  int status = 0;
  {
    KeyInput keys(display);
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() / ("sizorama-desktop-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(config);
    DesktopBench desktop(display, keys, program, tree, server.Display(), config.string(), cold);
    std::vector<double> desktopMs, walkMs, reportMs;
    if (!keys.Ready()) {
      std::printf("skipped (no XTEST library, libXtst.so.6, to send keys with)\n");
    } else if (!desktop.Run() || !ReportRun(report, tree, false)) {
      // The first run of each brings the tree into the cache and shows that both work.
      std::printf("failed: a first run did not end as it should\n");
      status = 1;
    } else {
      // Interleaved, so that a slow moment of the machine is shared by both.
      for (int i = 0; i < runs && status == 0; ++i) {
        const auto run = desktop.Run();
        const auto reportRun = ReportRun(report, tree, cold);
        if (!run || !reportRun) {
          std::printf("failed: run %d did not end as it should\n", i + 1);
          status = 1;
          break;
        }
        desktopMs.push_back(run->enterToTotals);
        walkMs.push_back(run->enterToWalk);
        reportMs.push_back(*reportRun);
      }
    }
    if (status == 0 && !desktopMs.empty()) {
      const double desktopMedian = Median(desktopMs), reportMedian = Median(reportMs);
      std::printf("%.1f ms against %.1f ms: ratio %.3f (target at most 1.05; medians of %d runs each, interleaved; "
                  "the walk began %.1f ms after the Enter)\n",
                  desktopMedian, reportMedian, desktopMedian / reportMedian, runs, Median(walkMs));
    }
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
  }
  XCloseDisplay(display);
  return status;
}
