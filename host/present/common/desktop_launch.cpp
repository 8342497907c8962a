/*
 * Carries the steps of a desktop start, each of which fills part of one DesktopLaunch or ends the
 * program. An empty optional means go on; a value is the exit status to end with.
 * settleDesktopLaunch has to come before takeDesktopLock, which decides by the hack and saver
 * flags it sets. Errors go to stderr, while the usage and version texts go to stdout.
 */
#include "host/present/common/desktop_launch.h"

#include <sys/prctl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/present/common/exit_status.h"
#include "host/present/common/instance_lock.h"
#include "host/present/common/launch_mode.h"
#include "host/present/common/presenter_settings.h"
#include "host/present/common/settings_check.h"
#include "host/seam/machine.h"

namespace host {

// The setting lasts for this program image; an execve normally makes the process dumpable again.
void keepProcessPrivate() {
  prctl(PR_SET_DUMPABLE, 0);
}

std::optional<int> settleDesktopLaunch(int argc, char** argv, DesktopLaunch* launch) {
  // The program's own name is skipped, so argc must be at least 1. An unset variable arrives as
  // null.
  LaunchMode mode = settleLaunchMode(std::vector<std::string>(argv + 1, argv + argc),
                                     std::getenv("XSCREENSAVER_WINDOW"));
  switch (mode.action) {
    case LaunchAction::ShowUsage:
      std::fputs(launchUsage().c_str(), stdout);
      return kStatusDone;
    case LaunchAction::ShowVersion:
      std::printf("keldoran %s\n", KELDORAN_VERSION);
      return kStatusDone;
    case LaunchAction::Refuse:
      std::fprintf(stderr, "keldoran: %s\n", mode.error.c_str());
      return kStatusRefused;
    case LaunchAction::RunModule:
    case LaunchAction::RunHack:
      break;
  }
  launch->hack = mode.action == LaunchAction::RunHack;
  launch->daemonize = mode.daemonize;
  launch->startup.commandLine = mode.commandLine;
  if (!launch->hack) {
    // Zero means the settings can be read; any other value is the status to end with. A hack skips
    // this check.
    if (int refused = refuseUnreadableSettings("keldoran", mode.commandLine)) return refused;
  }
  // Only the window's shape depends on this; the module decides for itself.
  launch->settings.saver = isSaverSwitch(mode.commandLine);
  launch->settings.hack = launch->hack;
  // 0 stands for no window given.
  launch->settings.hackWindow = mode.window.value_or(0);
  launch->settings.scale = mode.scale;
  launch->settings.title = "Vantrell Keldoran";
  return std::nullopt;
}

std::optional<int> takeDesktopLock(DesktopLaunch* launch) {
  // Only a saver that covers the screen is a copy another saver must not
  // start beside; a configure dialog or a saver in a window holding the
  // lock would keep the screen from being locked at all.
  if (launch->hack || !launch->settings.saver || windowedAsked()) return std::nullopt;
  std::string error;
  // Kept in startup because destroying the InstanceLock releases the lock.
  launch->startup.lock = takeRuntimeLock(&error);
  // Null means only that the lock was refused. When another copy holds it, an object still comes
  // back, with otherCopyRunning() true, and the launch goes on from here.
  if (!launch->startup.lock) {
    std::fprintf(stderr, "keldoran: %s\n", error.c_str());
    return kStatusUntrustedLock;
  }
  return std::nullopt;
}

std::optional<int> readDesktopEnvironment(DesktopLaunch* launch) {
  std::string error;
  if (readEnvironment(&launch->settings, &error)) return std::nullopt;
  std::fprintf(stderr, "keldoran: %s\n", error.c_str());
  return kStatusRefused;
}

std::optional<int> openDesktopTrace() {
  const char* tracePath = std::getenv("KELDORAN_TRACE");
  // An empty KELDORAN_TRACE counts as unset: no trace is opened and the start goes on.
  if (tracePath && *tracePath && !openTrace(tracePath)) {
    std::fprintf(stderr, "keldoran: cannot write the trace %s\n", tracePath);
    return kStatusRefused;
  }
  return std::nullopt;
}

}  // namespace host
