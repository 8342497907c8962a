/*
 * Plays everything around the guardian and owns the only clock, so a run takes no real time. Each
 * time the guardian waits, the fixture collects what was sent to the children, polls the watched
 * descriptors without blocking, and only when nothing is ready runs the next script step or moves
 * the time to the deadline. Steps act through real descriptors (socket pair, signal pipe, wake
 * pipe), which is how the guardian notices them at the next poll. Steps must be added before the
 * run, in the order they are to happen.
 */
#include "guardian_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "host/present/guardian/link_socket.h"

namespace host::guardian {

namespace {

constexpr pid_t kFirstPid = 4000;

// Setting the descriptor to -1 makes a second call harmless, as when a child has ended and
// TearDown comes to it again.
void closeOnce(int* fd) {
  if (*fd >= 0) close(*fd);
  *fd = -1;
}

}  // namespace

void FakeDisplay::pointerOnDesktop(int* x, int* y) {
  *x = kPointerX;
  *y = kPointerY;
}

void FakeDisplay::readEvents(std::vector<InputEvent>* input) {
  // Emptied until read fails, which needs the pipe's O_NONBLOCK. A byte left behind would keep the
  // display readable and poll would return at once each time.
  char drained[16];
  while (read(record_->wake[0], drained, sizeof drained) > 0) {
  }
  input->insert(input->end(), record_->input.begin(), record_->input.end());
  record_->input.clear();
}

void GuardianTest::SetUp() {
  ASSERT_EQ(pipe2(signals_, O_NONBLOCK | O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(display_.wake, O_NONBLOCK | O_CLOEXEC), 0);
}

void GuardianTest::TearDown() {
  for (FakeChild& child : children_) closeOnce(&child.peer);
  // Pointers, not copies, so that the members themselves become -1.
  for (int* fd : {&signals_[0], &signals_[1], &display_.wake[0], &display_.wake[1]}) {
    closeOnce(fd);
  }
  // Expectations inside a step count only if it ran, so a run that ends before its script does is
  // a failure.
  EXPECT_EQ(nextStep_, script_.size()) << "steps of the script never ran";
}

int GuardianTest::runToEnd() {
  Guardian guardian(*this, *this, signals_[0]);
  auto display = std::make_unique<FakeDisplay>(&display_, monitors_, window_);
  guardian.startEarly();
  guardian.greetEarly(*display, window_);
  const int status = guardian.run(std::move(display));
  // Collects what was sent after the last wait, so tests can look at heard once the run is over.
  listen();
  return status;
}

void GuardianTest::at(int child, milliseconds after, std::function<void()> act) {
  // Steps are never sorted. One added after a later one waits its turn: due at 10 ms behind a step
  // at 30 ms, it runs at 30 ms.
  script_.push_back({child, after, std::move(act)});
}

void GuardianTest::say(int number, const LinkMessage& message) {
  // A failed ASSERT leaves only this function; the step that called it goes on.
  ASSERT_TRUE(sendMessage(child(number).peer, message));
}

void GuardianTest::sayWords(int number, const std::vector<int32_t>& words) {
  ASSERT_EQ(send(child(number).peer, words.data(), words.size() * sizeof(int32_t), 0),
            static_cast<ssize_t>(words.size() * sizeof(int32_t)));
}

void GuardianTest::exitChild(int number, int status) {
  // The number is an exit status here, and a signal in killChild.
  end(child(number), {.killed = false, .number = status});
}

void GuardianTest::killChild(int number, int signal) {
  end(child(number), {.killed = true, .number = signal});
}

void GuardianTest::signal(int number) {
  signalfd_siginfo info{};
  info.ssi_signo = static_cast<uint32_t>(number);
  ASSERT_EQ(write(signals_[1], &info, sizeof info), static_cast<ssize_t>(sizeof info));
}

void GuardianTest::endsWell(int number) {
  at(number, milliseconds(10), [this, number] {
    say(number, ExitMessage{0});
    exitChild(number, 0);
  });
}

void GuardianTest::giveInput(const InputEvent& event) {
  display_.input.push_back(event);
  ASSERT_EQ(write(display_.wake[1], "!", 1), 1);
}

void GuardianTest::expose(const Box& rect) {
  display_.exposed.push_back(rect);
  ASSERT_EQ(write(display_.wake[1], "!", 1), 1);
}

const HelloMessage* GuardianTest::greetingOf(int number) {
  listen();
  const std::vector<LinkMessage>& heard = child(number).heard;
  // The pointer leads into heard, so it holds only until more messages are collected.
  return heard.empty() ? nullptr : std::get_if<HelloMessage>(&heard.front());
}

bool GuardianTest::blankedWhole() const {
  if (display_.bands.empty() || display_.cursorShown) return false;
  const DisplayRecord::Band& last = display_.bands.back();
  // Bands are placed relative to the window, so the whole of a window at {640, 0, 800, 600} is {0,
  // 0, 800, 600}.
  return last.black && last.rect == Box{0, 0, window_.width, window_.height};
}

bool GuardianTest::heard(int number, const LinkMessage& message) {
  listen();
  const std::vector<LinkMessage>& heard = child(number).heard;
  return std::find(heard.begin(), heard.end(), message) != heard.end();
}

ChildProcess GuardianTest::start(std::string* error) {
  // With startsFailFrom_ at 2 the first start passes (0 + 1 < 2) and the second fails. A failed
  // start adds no child, so later ones fail too; 0 turns this off.
  if (startsFailFrom_ > 0 && childrenStarted() + 1 >= startsFailFrom_) {
    *error = "no more processes";
    return {};
  }
  int ends[2];
  // SOCK_SEQPACKET keeps packet boundaries: one send is one message at the other end.
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
    *error = "no socket pair";
    return {};
  }
  FakeChild child;
  child.pid = kFirstPid + childrenStarted();
  child.peer = ends[1];
  child.started = now_;
  children_.push_back(std::move(child));
  return {children_.back().pid, ends[0]};
}

FakeChild* GuardianTest::childWithPid(pid_t pid) {
  for (FakeChild& child : children_) {
    if (child.pid == pid) return &child;
  }
  ADD_FAILURE() << "the guardian named a process it never started: " << pid;
  return nullptr;
}

// As a process's end: its end of the link closes and SIGCHLD comes.
void GuardianTest::end(FakeChild& child, ChildEnd how) {
  // The first end stands: killing a child that has already exited doesn't change how it ended.
  if (child.end) return;
  // Must come before the peer is closed, or messages still unread there would be lost.
  listen();
  child.end = how;
  closeOnce(&child.peer);
  signal(SIGCHLD);
}

void GuardianTest::kill(pid_t pid) {
  FakeChild* child = childWithPid(pid);
  if (!child || child->reaped) {
    ADD_FAILURE() << "the guardian killed a process it had reaped: " << pid;
    return;
  }
  // Left unset for a child that had already ended, so killedAt means the guardian's kill is what
  // ended it.
  if (!child->end) child->killedAt = now_;
  end(*child, {.killed = true, .number = SIGKILL});
}

std::optional<ChildEnd> GuardianTest::reapIfEnded(pid_t pid) {
  FakeChild* child = childWithPid(pid);
  // An end is given out once; asking again after the reaping yields nothing.
  if (!child || !child->end || child->reaped) return std::nullopt;
  child->reaped = true;
  return child->end;
}

void GuardianTest::killAndReap(pid_t pid) {
  kill(pid);
  // The SIGCHLD from the kill is still in the pipe, but reapIfEnded now gives nothing for this
  // pid.
  if (FakeChild* child = childWithPid(pid)) child->reaped = true;
}

// What the guardian sent a child that still listens.
void GuardianTest::listen() {
  for (FakeChild& child : children_) {
    LinkMessage message;
    while (child.peer >= 0 &&
           receiveMessage(child.peer, LinkEnd::Guardian, &message) == Received::Message) {
      child.heard.push_back(message);
    }
  }
}

int GuardianTest::wait(pollfd* watched, nfds_t count, int timeoutMs) {
  const bool forever = timeoutMs < 0;
  // Fixed once for the call, so steps run meanwhile don't lengthen the guardian's timeout.
  const TimePoint deadline = now_ + milliseconds(forever ? 0 : timeoutMs);
  for (;;) {
    listen();
    const int ready = poll(watched, count, 0);
    if (ready != 0) return ready;
    // Such a step can't run any more: its child is no longer the last one started. Skipping it
    // lets the run go on to its end.
    while (nextStep_ < script_.size() && script_[nextStep_].child < childrenStarted()) {
      ADD_FAILURE() << "a step for child " << script_[nextStep_].child
                    << " came due after the child was replaced";
      ++nextStep_;
    }
    if (nextStep_ < script_.size() && script_[nextStep_].child == childrenStarted()) {
      const Step& step = script_[nextStep_];
      const TimePoint due = child(step.child).started + step.after;
      // A step due exactly at the deadline runs before the timeout is reported.
      if (forever || due <= deadline) {
        // The time never goes back, even for a step that was due earlier.
        now_ = std::max(now_, due);
        ++nextStep_;
        // The step is a reference into script_, so an act must not call at(): growing the vector
        // could move it away.
        step.act();
        continue;
      }
    }
    if (!forever) {
      now_ = deadline;
      return 0;
    }
    // A real wait would hang here for good; this makes it a failed test that ends.
    ADD_FAILURE() << "the guardian waits for nothing the script will do";
    signal(SIGKILL);  // ends it, whatever the guardian answers SIGTERM with
  }
}

}  // namespace host::guardian
