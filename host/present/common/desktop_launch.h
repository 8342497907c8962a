// What keldoran does on the desktop, X or Wayland, before it shows
// anything: the command line settled, the settings checked, the
// single-copy lock taken, the environment and the trace read. A step that
// ends the program gives its exit status, its one line already written.
#pragma once

#include <optional>

#include "host/present/common/presenter_settings.h"
#include "host/present/common/startup.h"

namespace host {

struct DesktopLaunch {
  bool hack = false;       // drawn into a window someone else owns
  bool daemonize = false;  // --daemonize
  StartupSettings startup;
  PresenterSettings settings;
};

// First of all: no core dump of this process, and no other process of the
// same user may trace it or read its memory (it may hold a typed password).
void keepProcessPrivate();

// The launch mode from the arguments and XSCREENSAVER_WINDOW: --help,
// --version and a refused argument are answered here, and a saver whose
// settings cannot be read is refused. Nothing when the program goes on.
std::optional<int> settleDesktopLaunch(int argc, char** argv, DesktopLaunch* launch);

// The single-copy lock, for a saver that covers the screen only (not a
// hack: a daemon runs one on every monitor, and a preview beside the
// running one; not a configure dialog nor a saver in a window). A saver
// that cannot trust the lock ends with 3.
std::optional<int> takeDesktopLock(DesktopLaunch* launch);

// KELDORAN_WINDOWED, KELDORAN_SCREEN and KELDORAN_SCALE into the
// settings; 2 for an unreadable one.
std::optional<int> readDesktopEnvironment(DesktopLaunch* launch);

// KELDORAN_TRACE=FILE: the module's host calls and dispatches, one JSON
// object a line, timed by the real clock; 2 when it cannot be written.
std::optional<int> openDesktopTrace();

}  // namespace host
