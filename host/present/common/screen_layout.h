// Where the saver's window goes and which emulated screen it shows. Pure
// arithmetic on rectangles, so every choice can be checked without a display.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "host/seam/box.h"

namespace host {

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Screen sizes accepted from KELDORAN_SCREEN: the host's coordinates are
// signed 16-bit, and a screen smaller than a dialog is of no use.
inline constexpr int kMinScreenSide = 64;
inline constexpr int kMaxScreenSide = 8192;

// "WxH" (an 'x' or 'X' between two decimal numbers, nothing else); nullopt
// when malformed or outside the limits above.
std::optional<Size> parseScreenSize(std::string_view text);

struct LayoutRequest {
  std::vector<Box> displays;   // desktop bounds of each monitor, the first the primary
  bool saver = false;          // "/s": cover the desktop unless windowed
  bool windowed = false;       // KELDORAN_WINDOWED=1
  std::optional<Size> screen;  // KELDORAN_SCREEN
};

struct ScreenLayout {
  Box window;               // desktop position and size of the window
  bool fullScreen = false;  // no frame, above everything, input may be grabbed
  // The emulated screen is the desktop and the window shows only the part
  // the host's windows cover, where they are: a dialog looks like a window
  // of the desktop's own.
  bool followWindows = false;
  Size screen;  // the emulated screen GetSystemMetrics reports
};

// The emulated screen of a windowed saver when none is asked for.
inline constexpr Size kWindowedScreen{1024, 768};
// Configure mode when no display is known: room for the dialogs at their
// template positions.
inline constexpr Size kConfigureScreen{400, 260};

// The bounding box of all displays (empty when there are none).
Box desktopBounds(const std::vector<Box>& displays);
ScreenLayout chooseLayout(const LayoutRequest& request);

// A part of an emulated screen shown in a window surface: scaled to fit,
// keeping its proportions, centred; the rest of the surface stays black.
struct ScreenView {
  Size screen;
  Box source;  // the part shown, in screen pixels
  Box target;  // where it is shown, in surface pixels

  bool unscaled() const { return target.width == source.width && target.height == source.height; }
  // The screen pixel shown at a surface point; points outside the target
  // are pinned to the nearest edge.
  void toScreen(int surfaceX, int surfaceY, int* screenX, int* screenY) const;
  // The part of a screen box that is shown.
  Box clip(const Box& screenBox) const;
  // The surface pixels that show the screen box (exactly those whose
  // sample falls inside it).
  Box toSurface(const Box& screenBox) const;
  // Screen column or row sampled by a target-relative surface column or row.
  int sampleColumn(int targetX) const;
  int sampleRow(int targetY) const;
};

// The whole screen, fitted to the surface.
ScreenView fitScreen(Size screen, Size surface);
// One part of the screen at the surface's origin, pixel for pixel, or each
// pixel a square `factor` pixels wide.
ScreenView showPart(Size screen, Box part, int factor = 1);

}  // namespace host
