#include "host/present/guardian/guardian.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/present/common/daemonize.h"
#include "host/present/common/exit_status.h"
#include "host/present/common/shed_pages.h"
#include "host/present/display/monitor_choice.h"
#include "host/present/guardian/ending_signals.h"
#include "host/present/guardian/link_socket.h"

namespace host::guardian {

namespace {

using std::chrono::milliseconds;

// Messages taken from the child in one round: a child that floods the link
// must not keep the guardian from its signals and the display.
constexpr int kMessagesPerRound = 1000;

}  // namespace

void Guardian::startEarly() {
  std::string error;
  // A child that cannot be started now is tried again, and told of, by run().
  spawn(&error);
}

bool Guardian::spawn(std::string* error) {
  child_ = children_.start(error);
  started_ = heard_ = clock_.now();
  return child_.pid >= 0;
}

void Guardian::abandon() {
  end(0);
}

void Guardian::greetEarly(DisplaySide& display, const Box& window) {
  if (child_.pid >= 0) greet(display, window);
}

int Guardian::run(std::unique_ptr<DisplaySide> display) {
  display_ = std::move(display);
  host::shedStartupPages();  // what taking the display and starting the child touched
  for (;;) {
    if (child_.pid < 0 && reported_) {
      display_->moduleEnded(*reported_);
      return end(*reported_);
    }
    if (child_.pid < 0 && !gaveUp_) startOne();
    // Awake for the end of a reported child's grace, or for a silent
    // child's last chance to be heard; at once when a child could not be
    // started, for the next try (nothing else may come to wake us).
    int timeout = gaveUp_ ? -1 : 0;
    if (child_.pid >= 0) {
      const Clock::TimePoint by = reported_ ? endingBy_ : heard_ + milliseconds(kSilenceLimitMs);
      auto left = std::chrono::duration_cast<milliseconds>(by - clock_.now());
      timeout = static_cast<int>(std::max<long long>(left.count(), 0));
    }
    const int displayLimit = display_->longestSleepMs();
    if (displayLimit >= 0 && (timeout < 0 || displayLimit < timeout)) timeout = displayLimit;
    pollfd watched[] = {{display_->descriptor(), POLLIN, 0},
                        {signals_, POLLIN, 0},
                        {child_.link, POLLIN, 0}};  // -1: not watched
    if (clock_.wait(watched, 3, timeout) < 0 && errno != EINTR) return end(kStatusNoDisplay);
    // Only what poll saw is read: a wake-up costs no call that finds nothing.
    signalfd_siginfo info;
    bool childEnded = false;
    while (watched[1].revents &&
           read(signals_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
      if (info.ssi_signo != SIGCHLD) {
        std::fprintf(stderr, "keldoran: ended by signal %u (%s)\n", info.ssi_signo,
                     strsignal(static_cast<int>(info.ssi_signo)));
        return end(kStatusSignalBase + static_cast<int>(info.ssi_signo));
      }
      childEnded = true;
    }
    if (childEnded) reap();
    if (!readDisplay(watched[0].revents != 0)) {
      std::fprintf(stderr, "keldoran: the display is gone\n");
      return end(kStatusNoDisplay);
    }
    if (child_.link >= 0 && watched[2].revents) readLink();
    // The saver's area took another size (its monitor went away): the
    // child, whose screen is the old size, starts again for the new one.
    const Box area = display_->windowBox();
    if (child_.pid >= 0 && !reported_ &&
        (area.width != greetedArea_.width || area.height != greetedArea_.height)) {
      std::fprintf(stderr, "keldoran: the saver's area is now %dx%d; its process starts again\n",
                   area.width, area.height);
      greetedArea_ = area;
      children_.kill(child_.pid);
    }
    if (reported_ && child_.pid >= 0 && clock_.now() >= endingBy_) children_.kill(child_.pid);
    if (!reported_ && child_.pid >= 0 && clock_.now() - heard_ >= milliseconds(kSilenceLimitMs)) {
      // A child that hangs is no saver either: it goes as a dead one does.
      std::fprintf(stderr, "keldoran: the saver's process has said nothing for %d s; ending it\n",
                   kSilenceLimitMs / 1000);
      children_.kill(child_.pid);
      heard_ = clock_.now();  // once: its end comes as SIGCHLD
    }
    display_->flush();
  }
}

void Guardian::startOne() {
  std::string error;
  if (!spawn(&error)) {
    std::fprintf(stderr, "keldoran: %s\n", error.c_str());
    lost("could not start");
    return;
  }
  greet(*display_, display_->windowBox());
  host::shedStartupPages();  // and what starting it touched
}

void Guardian::greet(DisplaySide& display, const Box& window) {
  // The chosen monitor first: the child chooses the same one, however
  // many there are.
  const std::vector<Monitor>& all = display.monitors();
  const size_t chosen = display::chooseMonitor(all);
  HelloMessage hello;
  hello.window = window;
  greetedArea_ = window;
  display.pointerOnDesktop(&hello.pointerX, &hello.pointerY);
  hello.pointerKnown = display.pointerKnown() ? 1 : 0;
  hello.pointerX -= window.x;
  hello.pointerY -= window.y;
  hello.monitors.push_back(all[chosen]);
  for (size_t i = 0; i < all.size() && hello.monitors.size() < kMaxMonitors; ++i) {
    if (i != chosen) hello.monitors.push_back(all[i]);
  }
  sendMessage(child_.link, hello, WhenFull::Drop);  // a child without it ends at once
}

void Guardian::reap() {
  if (child_.pid < 0) return;
  const std::optional<ChildEnd> ended = children_.reapIfEnded(child_.pid);
  if (!ended) return;
  child_.pid = -1;  // reaped: the number may be another process's already
  // Its last words may still wait on the link.
  if (child_.link >= 0) readLink();
  if (child_.link >= 0) close(child_.link);
  child_.link = -1;
  if (reported_) return;
  char how[64];
  if (ended->killed) {
    std::snprintf(how, sizeof how, "was killed by signal %d", ended->number);
  } else {
    std::snprintf(how, sizeof how, "ended with %d and no report", ended->number);
  }
  lost(how);
}

// The child is gone without the module's word: nothing of it stays on the
// screen, and the next one starts unless they keep dying at once.
void Guardian::lost(const char* how) {
  const Box window = display_->windowBox();
  display_->putBand({0, 0, window.width, window.height}, nullptr);
  display_->setCursor(nullptr);
  display_->flush();
  const bool quick = clock_.now() - started_ < milliseconds(kQuickDeathMs);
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
  display_->showNotice(kGivenUpNotice);
}

void Guardian::readLink() {
  for (int taken = 0; taken < kMessagesPerRound; ++taken) {
    LinkMessage message;
    const Received got = receiveMessage(child_.link, LinkEnd::Child, &message);
    if (got == Received::Nothing) return;
    if (got == Received::Message && handle(message)) {
      heard_ = clock_.now();
      continue;
    }
    if (got != Received::Closed) {
      std::fprintf(stderr, "keldoran: the saver's process sent nonsense; ending it\n");
    }
    // A child that cannot be heard from is no saver: it goes, and its end
    // is reaped as any other.
    close(child_.link);
    child_.link = -1;
    if (!reported_ && child_.pid >= 0) children_.kill(child_.pid);
    return;
  }
}

bool Guardian::handle(const LinkMessage& message) {
  if (const auto* band = std::get_if<PixelsMessage>(&message)) {
    // Nothing changes on the screen after the end.
    return reported_ || put(*band);
  }
  if (reported_ || std::holds_alternative<AliveMessage>(message)) return true;
  if (std::holds_alternative<BellMessage>(message)) {
    display_->bell();
  } else if (const auto* cursor = std::get_if<CursorMessage>(&message)) {
    display_->setCursor(cursor->shown ? &cursor->picture : nullptr);
  } else if (const auto* warp = std::get_if<WarpMessage>(&message)) {
    display_->warpPointer(warp->x, warp->y);
  } else if (const auto* exit = std::get_if<ExitMessage>(&message)) {
    reported_ = exit->code;
    endingBy_ = clock_.now() + milliseconds(kEndingGraceMs);
  } else {
    return false;  // the guardian's own messages never come back
  }
  return true;
}

bool Guardian::put(const PixelsMessage& band) {
  const Box window = display_->windowBox();
  const Box& r = band.rect;
  if (r.x < 0 || r.y < 0 || r.x + r.width > window.width || r.y + r.height > window.height) {
    return false;
  }
  display_->putBand(r, band.pixels.empty() ? nullptr : band.pixels.data());
  return true;
}

bool Guardian::readDisplay(bool readable) {
  input_.clear();
  display_->takeQueuedEvents(&input_);
  if (readable) display_->readEvents(&input_);
  // A child that is stuck loses input rather than stopping the guardian.
  const bool heard = child_.link >= 0 && !reported_;
  for (const InputEvent& event : input_) {
    if (event.kind == display::InputKind::Closed) return false;
    if (heard) sendMessage(child_.link, InputMessage{event}, WhenFull::Drop);
  }
  // The display shows what it lost black until the child sends it again.
  const std::vector<Box> exposed = display_->takeExposed();
  for (const Box& rect : exposed) {
    if (heard) sendMessage(child_.link, ExposeMessage{rect}, WhenFull::Drop);
  }
  if (gaveUp_ && !exposed.empty()) display_->showNotice(kGivenUpNotice);
  return true;
}

int Guardian::end(int status) {
  if (child_.pid >= 0) {
    children_.killAndReap(child_.pid);
  }
  if (child_.link >= 0) close(child_.link);
  child_ = {};
  display_.reset();  // the screen is let go, at once
  return status;
}

int runGuardian(char** argv, const TakeDisplay& take) {
  // From here on the signals that end a saver wait for the guardian to
  // answer them, screen and all; a child's end is one of them.
  sigset_t handled;
  sigemptyset(&handled);
  sigaddset(&handled, SIGCHLD);
  for (int signal : endingSignals()) {
    // Even when whoever started us ignores them (a shell does for its
    // background jobs): these are answered, not lost.
    std::signal(signal, SIG_DFL);
    sigaddset(&handled, signal);
  }
  sigprocmask(SIG_BLOCK, &handled, nullptr);
  const int signals = signalfd(-1, &handled, SFD_CLOEXEC | SFD_NONBLOCK);
  std::signal(SIGPIPE, SIG_IGN);  // a dead display is noticed by its connection
  if (signals < 0) {
    std::fprintf(stderr, "keldoran: cannot watch signals\n");
    return kStatusNoDisplay;
  }
  ProcessChildren children(argv);
  SystemClock clock;
  Guardian guardian(children, clock, signals);
  guardian.startEarly();
  std::string error;
  int status = kStatusNoDisplay;
  std::unique_ptr<DisplaySide> display =
      take([&](DisplaySide& early, const Box& window) { guardian.greetEarly(early, window); },
           &error, &status);
  if (!display) {
    guardian.abandon();
    std::fprintf(stderr, "keldoran: %s\n", error.c_str());
    return status;
  }
  tellStarterScreenHeld();
  return guardian.run(std::move(display));
}

}  // namespace host::guardian
