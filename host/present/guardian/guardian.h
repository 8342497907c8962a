// The guardian: what a protected saver's first process is. It holds the
// display for the whole run (the single-copy lock its caller took, and the
// screen as the presenter took it) and runs the host and the module in a
// child it can lose. A child that dies any way but by reporting the
// module's exit code is replaced by a fresh one while every monitor stays
// black and locked; one that keeps dying at once is given up with a notice
// on the screen, which stays locked. The guardian ends only with the
// module's exit code, or with 128 + the signal for every signal that would
// end a process (ending_signals.h).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/present/guardian/child_process.h"
#include "host/present/guardian/display_side.h"
#include "host/present/guardian/guardian_clock.h"
#include "host/present/guardian/link_messages.h"

namespace host::guardian {

// How long a child may live and still count as dying at once, and how
// many such deaths in a row end the restarts.
inline constexpr int kQuickDeathMs = 2000;
inline constexpr int kQuickDeathsToGiveUp = 3;
// After the child reports, it has this long to end before it is killed.
inline constexpr int kEndingGraceMs = 1000;
inline constexpr char kGivenUpNotice[] =
    "The saver cannot be started again. The screen stays locked.";

class Guardian {
 public:
  // `signals` reads as a signalfd does: SIGCHLD for a child's end, any
  // other signal ends the guardian.
  Guardian(Children& children, Clock& clock, int signals)
      : children_(children), clock_(clock), signals_(signals) {}
  // Starts the first child before the display is ours: its start-up runs
  // while the presenter takes the screen.
  void startEarly();
  // Tells the child started early the saver's area-to-be (desktop
  // coordinates) and the monitors, before the screen is taken.
  void greetEarly(DisplaySide& display, const Box& window);
  // Ends a child started early when the screen could not be taken.
  void abandon();
  // Holds the screen until the end; the exit status.
  int run(std::unique_ptr<DisplaySide> display);

 private:
  void startOne();
  // Starts a child process; false, with a reason, when it cannot be had.
  bool spawn(std::string* error);
  // The child's first message: the window, the monitors, the pointer.
  void greet(DisplaySide& display, const Box& window);
  // Takes the child's end, if it has ended.
  void reap();
  void lost(const char* how);
  void readLink();
  bool handle(const LinkMessage& message);
  // False when the band does not lie inside the window.
  bool put(const PixelsMessage& band);
  // False when the display is gone; `readable`: it has something to read.
  bool readDisplay(bool readable);
  int end(int status);

  Children& children_;
  Clock& clock_;
  std::unique_ptr<DisplaySide> display_;
  int signals_;
  ChildProcess child_;
  Clock::TimePoint started_;
  Clock::TimePoint heard_;  // the child's last message, or its start
  Box greetedArea_;         // the saver's area the child was told of
  int quickDeaths_ = 0;
  bool gaveUp_ = false;
  std::optional<int> reported_;
  Clock::TimePoint endingBy_;
  std::vector<InputEvent> input_;
};

// Called by the presenter as soon as it knows the saver's area (desktop
// coordinates), before anything is shown: the child's start-up goes on
// while the screen is taken.
using Greet = std::function<void(DisplaySide& display, const Box& window)>;
// The presenter's way to take the screen: connect, cover every monitor and
// take the input. Null when it cannot, with a one-line reason and the exit
// status to end with.
using TakeDisplay = std::function<std::unique_ptr<DisplaySide>(const Greet& greet,
                                                               std::string* error, int* status)>;

// Runs the saver under a guardian: `argv` is the program's own command
// line, which every child gets. Returns the exit status.
int runGuardian(char** argv, const TakeDisplay& take);

}  // namespace host::guardian
