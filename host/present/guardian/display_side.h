// The display as the guardian holds it, whatever the display system: the
// screen is taken already (on X our windows over every monitor and both
// grabs; on Wayland a session lock and its surfaces) and shows black until
// told otherwise. The guardian shows only what its child sends, passes on
// the input, and asks the child again for what the display lost.
//
// Taking the screen and letting it go are the presenter's own (they share
// nothing across display systems): it takes it before it hands the side to
// the guardian (see TakeDisplay in guardian.h), and destroying the side
// lets it go at once.
//
// Coordinates: monitors and the pointer are on the desktop (the space all
// monitors share); the saver's area, windowBox(), is a rectangle of it, and
// bands, exposures, warps and input positions are relative to that area.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/present/display/display_link.h"

namespace host::guardian {

class DisplaySide {
 public:
  virtual ~DisplaySide() = default;

  // Every monitor (never none); the saver's area is one of them.
  virtual const std::vector<display::Monitor>& monitors() const = 0;
  // Where the pointer is on the desktop; a display that cannot tell
  // answers a point of the saver's area.
  virtual void pointerOnDesktop(int* x, int* y) = 0;
  // False while the display cannot tell where the pointer is (a Wayland
  // compositor says so only once it enters a surface of ours).
  virtual bool pointerKnown() const { return true; }
  // The saver's area on the desktop.
  virtual Box windowBox() const = 0;

  // Puts one band of the area (inside it, at most display::kBandPixels, rows
  // `band.width` pixels long) on the screen as it is; null pixels: black.
  virtual void putBand(const Box& band, const uint32_t* pixels) = 0;
  // Parts of the area the display lost since last asked (they show black).
  virtual std::vector<Box> takeExposed() = 0;
  // One line of text across the middle of the area, for when nothing else
  // can be shown; what covers it (a band, an exposure) may take it away.
  virtual void showNotice(const std::string& text) = 0;
  // Null hides the pointer.
  virtual void setCursor(const display::CursorPicture* picture) = 0;
  // To a point of the area.
  virtual void warpPointer(int x, int y) = 0;
  // The warning sound.
  virtual void bell() {}
  // Sends what was asked for to the display.
  virtual void flush() = 0;
  // The module ended the run with `code`, and the screen is let go next:
  // what the display would keep locked after us (a Wayland session lock)
  // is unlocked here, and only for 0.
  virtual void moduleEnded(int) {}

  // For poll: readable when readEvents has something to read.
  virtual int descriptor() const = 0;
  // The longest the guardian may wait before it next takes the queued
  // events (the display side has checks of its own to run); -1: no limit.
  virtual int longestSleepMs() const { return -1; }
  // Takes the events read so far (none are read from the display here).
  virtual void takeQueuedEvents(std::vector<display::InputEvent>* input) = 0;
  // Reads the display once; the input found is appended. Closed: the
  // display is gone.
  virtual void readEvents(std::vector<display::InputEvent>* input) = 0;
};

}  // namespace host::guardian
