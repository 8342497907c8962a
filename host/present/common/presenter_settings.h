// How the desktop presenters show the module: read from the command line's
// mode and the environment (host settings never travel on the module's
// command line).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/present/common/screen_layout.h"

namespace host {

struct PresenterSettings {
  bool saver = false;          // the module runs as the saver
  bool windowed = false;       // KELDORAN_WINDOWED=1
  std::optional<Size> screen;  // KELDORAN_SCREEN=WxH
  // --scale N or KELDORAN_SCALE=N (kAutoScale: auto); unset means auto.
  std::optional<int> scale;
  std::string title = "Keldoran";
  // Hack mode: the saver drawn into a window someone else owns (X id, 0
  // for the root window), with no input, no grab and no cursor of ours.
  bool hack = false;
  uint32_t hackWindow = 0;
};

// KELDORAN_WINDOWED=1 (anything but empty or 0): the module shows in a
// window on the desktop.
bool windowedAsked();

// Reads KELDORAN_WINDOWED, KELDORAN_SCREEN and KELDORAN_SCALE (unless a
// scale is set already: --scale wins) into the settings; false with a
// message when one cannot be read.
bool readEnvironment(PresenterSettings* settings, std::string* error);

// Which presenter shows the module on this desktop.
enum class PresenterKind { X11, Wayland };
// Wayland when WAYLAND_DISPLAY is set and DISPLAY is not, else X11;
// KELDORAN_PRESENTER=x11|wayland decides instead. Nothing, with a
// message, for another value.
std::optional<PresenterKind> choosePresenter(std::string* error);

}  // namespace host
