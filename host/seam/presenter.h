// What the host asks of whatever shows it: a clock, a way to wait for input,
// a place to show the screen, the cursor and the bell. Every presenter
// implements it; what a presenter asks of the host is beside it in the seam
// (input.h, screen.h, machine.h).
#pragma once

#include <cstdint>
#include <optional>

namespace host {

// A cursor picture: rows of 'X' (black), '.' (white) and blanks (clear).
struct CursorShape {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  const char* const* rows = nullptr;
};

// Memory a presenter shows and lets GDI draw in: pixels 0x00RRGGBB (the
// top byte ignored), rows pitchPixels apart.
struct ScreenMemory {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitchPixels = 0;
  // Private anonymous memory: a page never written, or handed back to the
  // system, reads as black, so black fills may free pages instead of
  // writing them (a black screen then costs next to nothing).
  bool releasable = false;
};

class Presenter {
 public:
  virtual ~Presenter() = default;

  // Milliseconds since the host started; never goes backwards.
  virtual uint32_t nowMs() = 0;
  // The calendar time in seconds.
  virtual int64_t calendarSeconds() = 0;

  // Waits until input is fed to the host or the deadline (in nowMs() terms)
  // is reached; with no deadline, until input arrives. Input is delivered
  // through the USER input functions while waiting. Returns false when no
  // more input can ever come (the run is over: duration reached, window gone).
  virtual bool waitForEvents(std::optional<uint32_t> deadline) = 0;

  // Memory where the screen of this size can be kept and shown as it is,
  // with no copy; none when the screen must be copied to be shown. Asked
  // when the screen gets its size; the presenter takes it back itself
  // before the memory goes.
  virtual std::optional<ScreenMemory> screenMemory(int /*width*/, int /*height*/) {
    return std::nullopt;
  }
  // The screen changed; show what changed.
  virtual void present() {}
  // The module showed or hid the cursor.
  virtual void setCursorVisible(bool) {}
  // The cursor's picture changed; null hides it.
  virtual void setCursorShape(const CursorShape* shape) { setCursorVisible(shape != nullptr); }
  // The module moved the cursor (SetCursorPos), in screen coordinates.
  virtual void warpCursor(int, int) {}
  // A top-most window covering the screen appeared or went (grab input).
  virtual void setInputGrabbed(bool) {}
  // The warning sound: a control refused what was typed.
  virtual void bell() {}
};

}  // namespace host
