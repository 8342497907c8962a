// Times a program's first picture from outside, as a user would see it:
//   keldoran-first-pixel DISPLAY COMMAND [ARG...]
// runs COMMAND with DISPLAY set to DISPLAY (the rest of the environment as
// given) and watches that display's root window until a pixel that is not
// black shows. It prints the milliseconds from the command's exec to the
// poll that saw it, then ends the command (SIGTERM, SIGKILL after 5 s) and
// reaps it. Exits 0 with the figure; 1 when the screen is not black to begin
// with, the command cannot run or ends first, or nothing shows within 10 s;
// 2 on bad usage.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace {

// A board is some 400 px wide and 300 high at the least, so full-height
// columns this far apart always cross it; one poll reads a few kilobytes.
constexpr int kColumnSpacing = 256;
constexpr long kPollNanoseconds = 1'000'000;
constexpr int kLimitSeconds = 10;
constexpr int kTermSeconds = 5;

volatile sig_atomic_t stopRequested = 0;
void requestStop(int) {
  stopRequested = 1;
}

int64_t nowNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

struct Screen {
  xcb_connection_t* connection;
  xcb_window_t root;
  uint16_t width, height;
  std::vector<int16_t> columns;
};

enum class Look { Black, Shown, Failed };

// One poll: every column's request is sent before any reply is read.
Look lookAt(const Screen& screen) {
  std::vector<xcb_get_image_cookie_t> cookies;
  for (int16_t x : screen.columns)
    cookies.push_back(xcb_get_image(screen.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen.root, x, 0,
                                    1, screen.height, ~0u));
  Look look = Look::Black;
  for (xcb_get_image_cookie_t cookie : cookies) {
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(screen.connection, cookie, nullptr), &std::free);
    if (!reply) {
      look = Look::Failed;
      continue;
    }
    if (reply->depth != 24 && reply->depth != 32) {
      look = Look::Failed;
      continue;
    }
    // Depth 24 comes as 32-bit pixels; the pad byte is not a colour.
    const uint8_t* data = xcb_get_image_data(reply.get());
    const int length = xcb_get_image_data_length(reply.get());
    for (int i = 0; i + 4 <= length && look == Look::Black; i += 4) {
      uint32_t pixel;
      std::memcpy(&pixel, data + i, 4);
      if ((pixel & 0xFFFFFF) != 0) look = Look::Shown;
    }
  }
  return look;
}

// Starts the command; `execNanoseconds` is read just before its exec, and
// a failed exec comes back as its errno through the same close-on-exec pipe.
pid_t startCommand(const char* display, char** command, int64_t& execNanoseconds) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeEnds[0]);
    setenv("DISPLAY", display, 1);
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    const int64_t before = nowNanoseconds();
    if (write(pipeEnds[1], &before, sizeof before) != sizeof before) _exit(127);
    execvp(command[0], command);
    const int error = errno;
    if (write(pipeEnds[1], &error, sizeof error) != sizeof error) _exit(127);
    _exit(127);
  }
  close(pipeEnds[1]);
  if (pid < 0) {
    close(pipeEnds[0]);
    return -1;
  }
  int error = 0;
  bool started =
      read(pipeEnds[0], &execNanoseconds, sizeof execNanoseconds) == sizeof execNanoseconds;
  if (started && read(pipeEnds[0], &error, sizeof error) == sizeof error) started = false;
  close(pipeEnds[0]);
  if (!started) {
    std::fprintf(stderr, "keldoran-first-pixel: cannot run %s: %s\n", command[0],
                 std::strerror(error ? error : EIO));
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

void endCommand(pid_t pid) {
  kill(pid, SIGTERM);
  const int64_t deadline = nowNanoseconds() + int64_t{kTermSeconds} * 1'000'000'000;
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (nowNanoseconds() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return;
    }
    const timespec pause{0, 10'000'000};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DISPLAY COMMAND [ARG...]\n", argv[0]);
    return 2;
  }
  const char* display = argv[1];
  Screen screen{};
  int screenNumber = 0;
  screen.connection = xcb_connect(display, &screenNumber);
  if (xcb_connection_has_error(screen.connection)) {
    std::fprintf(stderr, "keldoran-first-pixel: cannot open display %s\n", display);
    return 1;
  }
  xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(screen.connection));
  for (int i = 0; i < screenNumber && roots.rem > 0; ++i) xcb_screen_next(&roots);
  screen.root = roots.data->root;
  screen.width = roots.data->width_in_pixels;
  screen.height = roots.data->height_in_pixels;
  for (int x = kColumnSpacing / 2; x < screen.width; x += kColumnSpacing)
    screen.columns.push_back(static_cast<int16_t>(x));
  if (screen.columns.empty()) screen.columns.push_back(0);

  if (lookAt(screen) != Look::Black) {
    std::fprintf(stderr, "keldoran-first-pixel: the screen of %s is not black to begin with\n",
                 display);
    return 1;
  }
  struct sigaction stop {};
  stop.sa_handler = requestStop;
  sigaction(SIGTERM, &stop, nullptr);
  sigaction(SIGINT, &stop, nullptr);

  int64_t execAt = 0;
  const pid_t pid = startCommand(display, argv + 2, execAt);
  if (pid < 0) return 1;
  const int64_t limit = execAt + int64_t{kLimitSeconds} * 1'000'000'000;
  int status = 1;
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  bool ended = false;
  while (!stopRequested) {
    // Whether the command has ended is asked before the look, so that what
    // a command drew just before it ended is still seen.
    ended = waitpid(pid, nullptr, WNOHANG) == pid;
    const Look look = lookAt(screen);
    const int64_t seen = nowNanoseconds();
    if (look == Look::Shown) {
      std::printf("%.1f\n", static_cast<double>(seen - execAt) / 1e6);
      std::fflush(stdout);
      status = 0;
      break;
    }
    if (look == Look::Failed) {
      std::fprintf(stderr, "keldoran-first-pixel: cannot read the screen of %s\n", display);
      break;
    }
    if (ended) {
      std::fprintf(stderr, "keldoran-first-pixel: %s ended before anything showed\n", argv[2]);
      break;
    }
    if (seen > limit) {
      std::fprintf(stderr, "keldoran-first-pixel: nothing showed within %d s\n", kLimitSeconds);
      break;
    }
    // Polls on a steady cadence, whatever a read costs.
    next.tv_nsec += kPollNanoseconds;
    if (next.tv_nsec >= 1'000'000'000) {
      next.tv_nsec -= 1'000'000'000;
      ++next.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
  }
  // A command already reaped is not signalled: its pid may be another's now.
  if (!ended) endCommand(pid);
  xcb_disconnect(screen.connection);
  return status;
}
