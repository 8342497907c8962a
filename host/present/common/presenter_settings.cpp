/*
 * Turns environment variables into presenter settings and a choice between X11 and Wayland. An
 * unset variable and an empty one are treated alike. Values already in the settings from the
 * command line must be there before readEnvironment runs, since it fills the scale only when none
 * is set.
 */
#include "host/present/common/presenter_settings.h"

#include <cstdlib>

#include "host/present/common/screen_scale.h"

namespace host {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

bool windowedAsked() {
  const std::string windowed = environment("KELDORAN_WINDOWED");
  // Only an exact "0" switches it off; "no" or "00" switch it on.
  return !windowed.empty() && windowed != "0";
}

// Stops at the first bad value, with the fields read before it already changed.
bool readEnvironment(PresenterSettings* settings, std::string* error) {
  settings->windowed = windowedAsked();
  const std::string screen = environment("KELDORAN_SCREEN");
  if (!screen.empty()) {
    settings->screen = parseScreenSize(screen);
    if (!settings->screen) {
      *error = "KELDORAN_SCREEN=\"" + screen + "\" is not a size like 1024x768 (" +
               std::to_string(kMinScreenSide) + " to " + std::to_string(kMaxScreenSide) +
               " pixels a side)";
      return false;
    }
  }
  const std::string scale = environment("KELDORAN_SCALE");
  // A --scale auto counts as set although its value is 0, and KELDORAN_SCALE is then not even
  // checked.
  if (!settings->scale && !scale.empty()) {
    settings->scale = parseScale(scale);
    if (!settings->scale) {
      *error = "KELDORAN_SCALE=\"" + scale + "\" is neither auto nor a whole number from 1 to " +
               std::to_string(kMaxScale);
      return false;
    }
  }
  return true;
}

std::optional<PresenterKind> choosePresenter(std::string* error) {
  const std::string asked = environment("KELDORAN_PRESENTER");
  if (asked == "x11") return PresenterKind::X11;
  if (asked == "wayland") return PresenterKind::Wayland;
  if (!asked.empty()) {
    *error = "KELDORAN_PRESENTER=\"" + asked + "\" is neither x11 nor wayland";
    return std::nullopt;
  }
  // X where there is X (Xwayland too): the X lock is the one we know best.
  if (environment("DISPLAY").empty() && !environment("WAYLAND_DISPLAY").empty()) {
    return PresenterKind::Wayland;
  }
  // Also the answer when neither display variable is set.
  return PresenterKind::X11;
}

}  // namespace host
