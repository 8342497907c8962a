#include "host/present/guardian/guardian.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/present/common/shed_pages.h"
#include "host/present/guardian/child_process.h"
#include "host/present/guardian/link_socket.h"
#include "host/present/x11/monitor_choice.h"
#include "host/present/x11/x_side.h"

namespace host::guardian {

namespace {

using Clock = std::chrono::steady_clock;

// After the child reports, it has this long to end before it is killed.
constexpr auto kEndingGrace = std::chrono::seconds(1);
// Messages taken from the child in one round: a child that floods the link
// must not keep the guardian from its signals and the X server.
constexpr int kMessagesPerRound = 1000;
constexpr char kGivenUpNotice[] = "The saver cannot be started again. The screen stays locked.";

class Guardian {
 public:
  Guardian(char** argv, int signals) : argv_(argv), signals_(signals) {}
  // Starts the first child before the display is ours: its start-up runs
  // while the guardian connects and grabs.
  void startEarly();
  // Tells the child started early the saver's window-to-be (root
  // coordinates) and the monitors, so its start-up goes on while the
  // guardian makes its windows and grabs.
  void greetEarly(x11::XSide& x, const XRect& window);
  // Ends a child started early when the screen could not be taken.
  void abandon();
  int run(std::unique_ptr<x11::XSide> x);

 private:
  void startOne();
  // Starts a child process; false, with a reason, when it cannot be had.
  bool spawn(std::string* error);
  // The child's first message: the window, the monitors, the pointer.
  void greet(x11::XSide& x, const XRect& window);
  // Takes the child's end, if it has ended.
  void reap();
  void lost(const char* how);
  void readLink();
  bool handle(const LinkMessage& message);
  // False when the band does not lie inside the window.
  bool put(const PixelsMessage& band);
  // False when the X connection is gone; `readable`: the connection has
  // something to read.
  bool readX(bool readable);
  int end(int status);

  char** argv_;
  std::unique_ptr<x11::XSide> x_;
  int signals_;
  ChildProcess child_;
  Clock::time_point started_;
  Clock::time_point heard_;  // the child's last message, or its start
  int quickDeaths_ = 0;
  bool gaveUp_ = false;
  std::optional<int> reported_;
  Clock::time_point endingBy_;
  std::vector<x11::InputEvent> input_;
};

void Guardian::startEarly() {
  std::string error;
  // A child that cannot be started now is tried again, and told of, by run().
  spawn(&error);
}

bool Guardian::spawn(std::string* error) {
  child_ = startChild(argv_, error);
  started_ = heard_ = Clock::now();
  return child_.pid >= 0;
}

void Guardian::abandon() {
  end(0);
}

void Guardian::greetEarly(x11::XSide& x, const XRect& window) {
  if (child_.pid >= 0) greet(x, window);
}

int Guardian::run(std::unique_ptr<x11::XSide> x) {
  x_ = std::move(x);
  host::shedStartupPages();  // what taking the display and starting the child touched
  for (;;) {
    if (child_.pid < 0 && reported_) return end(*reported_);
    if (child_.pid < 0 && !gaveUp_) startOne();
    // Awake for the end of a reported child's grace, or for a silent
    // child's last chance to be heard.
    int timeout = -1;
    if (child_.pid >= 0) {
      const Clock::time_point by =
          reported_ ? endingBy_ : heard_ + std::chrono::milliseconds(kSilenceLimitMs);
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(by - Clock::now());
      timeout = static_cast<int>(std::max<long long>(left.count(), 0));
    }
    pollfd watched[] = {{x_->descriptor(), POLLIN, 0},
                        {signals_, POLLIN, 0},
                        {child_.link, POLLIN, 0}};  // -1: not watched
    if (poll(watched, 3, timeout) < 0 && errno != EINTR) return end(1);
    // Only what poll saw is read: a wake-up costs no call that finds nothing.
    signalfd_siginfo info;
    bool childEnded = false;
    while (watched[1].revents &&
           read(signals_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
      if (info.ssi_signo != SIGCHLD) return end(128 + static_cast<int>(info.ssi_signo));
      childEnded = true;
    }
    if (childEnded) reap();
    if (!readX(watched[0].revents != 0)) {
      std::fprintf(stderr, "keldoran: the X connection is gone\n");
      return end(1);
    }
    if (child_.link >= 0 && watched[2].revents) readLink();
    if (reported_ && child_.pid >= 0 && Clock::now() >= endingBy_) kill(child_.pid, SIGKILL);
    if (!reported_ && child_.pid >= 0 &&
        Clock::now() - heard_ >= std::chrono::milliseconds(kSilenceLimitMs)) {
      // A child that hangs is no saver either: it goes as a dead one does.
      std::fprintf(stderr, "keldoran: the saver's process has said nothing for %d s; ending it\n",
                   kSilenceLimitMs / 1000);
      kill(child_.pid, SIGKILL);
      heard_ = Clock::now();  // once: its end comes as SIGCHLD
    }
    x_->flush();
  }
}

void Guardian::startOne() {
  std::string error;
  if (!spawn(&error)) {
    std::fprintf(stderr, "keldoran: %s\n", error.c_str());
    lost("could not start");
    return;
  }
  greet(*x_, x_->windowBox());
  host::shedStartupPages();  // and what starting it touched
}

void Guardian::greet(x11::XSide& x, const XRect& window) {
  // The chosen monitor first: the child chooses the same one, however
  // many there are.
  const std::vector<XMonitor>& all = x.monitors();
  const size_t chosen = x11::chooseMonitor(all);
  HelloMessage hello;
  hello.window = window;
  x.pointerOnRoot(&hello.pointerX, &hello.pointerY);
  hello.pointerX -= window.x;
  hello.pointerY -= window.y;
  hello.monitors.push_back(all[chosen]);
  for (size_t i = 0; i < all.size() && hello.monitors.size() < kMaxMonitors; ++i) {
    if (i != chosen) hello.monitors.push_back(all[i]);
  }
  sendMessage(child_.link, hello, false);  // a child without it ends at once
}

void Guardian::reap() {
  if (child_.pid < 0) return;
  int status = 0;
  if (waitpid(child_.pid, &status, WNOHANG) != child_.pid) return;
  child_.pid = -1;  // reaped: the number may be another process's already
  // Its last words may still wait on the link.
  if (child_.link >= 0) readLink();
  if (child_.link >= 0) close(child_.link);
  child_.link = -1;
  if (reported_) return;
  char how[64];
  if (WIFSIGNALED(status)) {
    std::snprintf(how, sizeof how, "was killed by signal %d", WTERMSIG(status));
  } else {
    std::snprintf(how, sizeof how, "ended with %d and no report", WEXITSTATUS(status));
  }
  lost(how);
}

// The child is gone without the module's word: nothing of it stays on the
// screen, and the next one starts unless they keep dying at once.
void Guardian::lost(const char* how) {
  x_->putBand({0, 0, x_->windowBox().width, x_->windowBox().height}, nullptr);
  x_->setCursor(nullptr);
  x_->flush();
  const bool quick = Clock::now() - started_ < std::chrono::milliseconds(kQuickDeathMs);
  quickDeaths_ = quick ? quickDeaths_ + 1 : 0;
  if (quickDeaths_ < kQuickDeathsToGiveUp) {
    std::fprintf(stderr, "keldoran: the saver's process %s; starting it again\n", how);
    return;
  }
  gaveUp_ = true;
  std::fprintf(stderr,
               "keldoran: the saver's process %s, at once %d times in a row; not starting it "
               "again: the screen stays locked until keldoran is ended\n",
               how, quickDeaths_);
  x_->showNotice(kGivenUpNotice);
}

void Guardian::readLink() {
  for (int taken = 0; taken < kMessagesPerRound; ++taken) {
    LinkMessage message;
    const Received got = receiveMessage(child_.link, &message);
    if (got == Received::Nothing) return;
    if (got == Received::Message && handle(message)) {
      heard_ = Clock::now();
      continue;
    }
    if (got != Received::Closed) {
      std::fprintf(stderr, "keldoran: the saver's process sent nonsense; ending it\n");
    }
    // A child that cannot be heard from is no saver: it goes, and its end
    // is reaped as any other.
    close(child_.link);
    child_.link = -1;
    if (!reported_ && child_.pid >= 0) kill(child_.pid, SIGKILL);
    return;
  }
}

bool Guardian::handle(const LinkMessage& message) {
  if (const auto* band = std::get_if<PixelsMessage>(&message)) {
    // Nothing changes on the screen after the end.
    return reported_ || put(*band);
  }
  if (reported_ || std::holds_alternative<AliveMessage>(message)) return true;
  if (const auto* cursor = std::get_if<CursorMessage>(&message)) {
    x_->setCursor(cursor->shown ? &cursor->picture : nullptr);
  } else if (const auto* warp = std::get_if<WarpMessage>(&message)) {
    x_->warpPointer(warp->x, warp->y);
  } else if (const auto* exit = std::get_if<ExitMessage>(&message)) {
    reported_ = exit->code;
    endingBy_ = Clock::now() + kEndingGrace;
  } else {
    return false;  // the guardian's own messages never come back
  }
  return true;
}

bool Guardian::put(const PixelsMessage& band) {
  const XRect window = x_->windowBox();
  const XRect& r = band.rect;
  if (r.x < 0 || r.y < 0 || r.x + r.width > window.width || r.y + r.height > window.height) {
    return false;
  }
  x_->putBand(r, band.pixels.empty() ? nullptr : band.pixels.data());
  return true;
}

bool Guardian::readX(bool readable) {
  input_.clear();
  x_->takeQueuedEvents(&input_);
  if (readable) x_->readEvents(&input_);
  // A child that is stuck loses input rather than stopping the guardian.
  const bool heard = child_.link >= 0 && !reported_;
  for (const x11::InputEvent& event : input_) {
    if (event.kind == x11::InputKind::Closed) return false;
    if (heard) sendMessage(child_.link, InputMessage{event}, false);
  }
  // The server shows what it lost black (the window's background) until
  // the child sends it again.
  const std::vector<XRect> exposed = x_->takeExposed();
  for (const XRect& rect : exposed) {
    if (heard) sendMessage(child_.link, ExposeMessage{rect}, false);
  }
  if (gaveUp_ && !exposed.empty()) x_->showNotice(kGivenUpNotice);
  return true;
}

int Guardian::end(int status) {
  if (child_.pid >= 0) {
    kill(child_.pid, SIGKILL);
    waitpid(child_.pid, nullptr, 0);
  }
  if (child_.link >= 0) close(child_.link);
  child_ = {};
  x_.reset();  // the grabs and the windows go, at once
  return status;
}

}  // namespace

int runGuardian(char** argv, const std::string& title) {
  // From here on the signals that end a saver wait for the guardian to
  // answer them, grabs and all; a child's end is one of them.
  sigset_t handled;
  sigemptyset(&handled);
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGCHLD}) {
    // Even when whoever started us ignores them (a shell does for its
    // background jobs): these are answered, not lost.
    if (signal != SIGCHLD) std::signal(signal, SIG_DFL);
    sigaddset(&handled, signal);
  }
  sigprocmask(SIG_BLOCK, &handled, nullptr);
  const int signals = signalfd(-1, &handled, SFD_CLOEXEC | SFD_NONBLOCK);
  std::signal(SIGPIPE, SIG_IGN);  // a dead X server is noticed by its connection
  if (signals < 0) {
    std::fprintf(stderr, "keldoran: cannot watch signals\n");
    return 1;
  }
  Guardian guardian(argv, signals);
  guardian.startEarly();
  std::string error;
  std::unique_ptr<x11::XSide> x = x11::XSide::connect(&error);
  if (!x) {
    guardian.abandon();
    std::fprintf(stderr, "keldoran: %s\n", error.c_str());
    return 1;
  }
  const std::vector<XMonitor>& monitors = x->monitors();
  x11::WindowPlan plan;
  plan.role = x11::WindowRole::Saver;
  plan.window = monitors[x11::chooseMonitor(monitors)].box;
  plan.processId = static_cast<int>(getpid());
  guardian.greetEarly(*x, plan.window);
  if (!x->makeWindows(plan, title, &error)) {
    guardian.abandon();
    std::fprintf(stderr, "keldoran: %s\n", error.c_str());
    return 1;
  }
  const x11::GrabOutcome grab = x->grabInput(x11::kGrabPatienceMs);
  if (grab != x11::GrabOutcome::Held) {
    guardian.abandon();
    std::fprintf(stderr, "keldoran: cannot grab the %s (another client holds it); not locking\n",
                 grab == x11::GrabOutcome::KeyboardRefused ? "keyboard" : "pointer");
    return x11::kGrabRefusedStatus;
  }
  x->showWindows();
  x->flush();
  return guardian.run(std::move(x));
}

}  // namespace host::guardian
