// The guardian's own code run against stand-ins, in one thread and without
// sleeping: a display that records what it was asked to show, children
// that are the test's end of a real socket pair, signals written to a pipe
// as a signalfd gives them, and a clock that runs the test's script
// whenever the guardian would wait, moving its time on to the next step or
// to the guardian's own deadline.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/present/guardian/guardian.h"

namespace host::guardian {

using std::chrono::milliseconds;

// What the stand-in display was asked for; it outlives the display.
struct DisplayRecord {
  struct Band {
    Box rect;
    bool black = false;
  };
  std::vector<Band> bands;
  std::vector<std::string> notices;
  bool cursorShown = true;
  bool released = false;  // the guardian let the screen go
  // Given to the guardian at its next read of the display.
  std::vector<InputEvent> input;
  std::vector<Box> exposed;
  int wake[2] = {-1, -1};  // readable while there is input to read
};

class FakeDisplay final : public DisplaySide {
 public:
  FakeDisplay(DisplayRecord* record, std::vector<Monitor> monitors, Box window)
      : record_(record), monitors_(std::move(monitors)), window_(window) {}
  ~FakeDisplay() override { record_->released = true; }

  const std::vector<Monitor>& monitors() const override { return monitors_; }
  void pointerOnDesktop(int* x, int* y) override;
  Box windowBox() const override { return window_; }
  void putBand(const Box& band, const uint32_t* pixels) override {
    record_->bands.push_back({band, pixels == nullptr});
  }
  std::vector<Box> takeExposed() override { return std::exchange(record_->exposed, {}); }
  void showNotice(const std::string& text) override { record_->notices.push_back(text); }
  void setCursor(const CursorPicture* picture) override { record_->cursorShown = picture; }
  void warpPointer(int, int) override {}
  void flush() override {}
  int descriptor() const override { return record_->wake[0]; }
  void takeQueuedEvents(std::vector<InputEvent>*) override {}
  void readEvents(std::vector<InputEvent>* input) override;

  static constexpr int kPointerX = 700;
  static constexpr int kPointerY = 50;

 private:
  DisplayRecord* record_;
  std::vector<Monitor> monitors_;
  Box window_;
};

// One child as the test plays it: the child's end of the link, and what
// became of it.
struct FakeChild {
  pid_t pid = -1;
  int peer = -1;  // closed once the child is gone
  Clock::TimePoint started;
  std::vector<LinkMessage> heard;  // what the guardian sent it
  std::optional<ChildEnd> end;
  std::optional<Clock::TimePoint> killedAt;
  bool reaped = false;
};

class GuardianTest : public ::testing::Test, private Children, private Clock {
 public:
  // The saver's monitor, the only one unless a test adds more.
  static constexpr Box kWindow{0, 0, 640, 480};

 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the guardian as runGuardian does, on the stand-ins, to its end.
  int runToEnd();

  // The script: `act` runs once child `child` (1, the first) is the last
  // one started and `after` has passed since it started, when the guardian
  // has nothing else to do.
  void at(int child, milliseconds after, std::function<void()> act);
  // What a step may do.
  void say(int child, const LinkMessage& message);
  void sayWords(int child, const std::vector<int32_t>& words);
  void exitChild(int child, int status);
  void killChild(int child, int signal);
  void signal(int number);
  void giveInput(const InputEvent& event);
  // Child `child` ends the run as a module does, soon after it starts: it
  // reports 0 and exits.
  void endsWell(int child);
  void expose(const Box& rect);

  // The child's first message, when it was the guardian's greeting.
  const HelloMessage* greetingOf(int child);
  // The screen was last blanked whole, the pointer hidden.
  bool blankedWhole() const;
  // The child heard `message` from the guardian.
  bool heard(int child, const LinkMessage& message);

  FakeChild& child(int number) { return children_.at(static_cast<size_t>(number - 1)); }
  int childrenStarted() const { return static_cast<int>(children_.size()); }
  milliseconds elapsed() const {
    return std::chrono::duration_cast<milliseconds>(now_ - Clock::TimePoint{});
  }

  DisplayRecord display_;
  std::vector<Monitor> monitors_{{kWindow, 1}};
  Box window_ = kWindow;  // the saver's area on the desktop
  // Children that cannot be started from this one on (1, the first).
  int startsFailFrom_ = 0;

 private:
  struct Step {
    int child;
    milliseconds after;
    std::function<void()> act;
  };

  ChildProcess start(std::string* error) override;
  void kill(pid_t pid) override;
  std::optional<ChildEnd> reapIfEnded(pid_t pid) override;
  void killAndReap(pid_t pid) override;
  TimePoint now() override { return now_; }
  int wait(pollfd* watched, nfds_t count, int timeoutMs) override;

  FakeChild* childWithPid(pid_t pid);
  void end(FakeChild& child, ChildEnd how);
  void listen();

  std::vector<FakeChild> children_;
  std::vector<Step> script_;
  size_t nextStep_ = 0;
  TimePoint now_{};
  int signals_[2] = {-1, -1};
};

}  // namespace host::guardian
