// A display side as the host side of the presenter reaches it: in this
// process (XSide on X, WaylandPort on Wayland), or in the guardian, over a
// socket (GuardianPort). Everything passed is a record of display_link.h.
#pragma once

#include <string>
#include <vector>

#include "host/present/display/display_link.h"

namespace host::display {

class DisplayPort {
 public:
  virtual ~DisplayPort() = default;

  virtual const std::vector<Monitor>& monitors() const = 0;
  // Where the pointer is, in the window's coordinates.
  virtual void pointerPosition(int* x, int* y) = 0;
  // False while the side cannot tell where the pointer is (before it first
  // moves on Wayland): pointerPosition is then a guess.
  virtual bool pointerKnown() const { return true; }
  virtual bool makeWindows(const WindowPlan& plan, const std::string& title,
                           std::string* error) = 0;
  virtual GrabOutcome grabInput(int patienceMs) = 0;
  virtual void showWindows() = 0;
  virtual void placeWindow(const Box& box) = 0;
  virtual void hideWindow() = 0;
  virtual Box windowBox() const = 0;

  virtual void setSource(const PixelSource& source) = 0;
  virtual void show(const Box& windowRect) = 0;
  void showAll() { show({0, 0, windowBox().width, windowBox().height}); }
  virtual void setCursor(const CursorPicture* picture) = 0;
  virtual void warpPointer(int x, int y) = 0;
  // The warning sound.
  virtual void bell() {}
  virtual void flush() = 0;

  // For poll: readable when readEvents has something to read.
  virtual int descriptor() const = 0;
  // The longest the host side may sleep between flushes; -1: as long as it
  // likes.
  virtual int longestSleepMs() const { return -1; }
  virtual void takeQueuedEvents(std::vector<InputEvent>* input) = 0;
  virtual void readEvents(std::vector<InputEvent>* input) = 0;
};

}  // namespace host::display
