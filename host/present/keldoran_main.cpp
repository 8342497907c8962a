// keldoran: the saver module on our host, shown on the Linux desktop: on X
// through our own X11 presenter, or as a hack in a screen-saver daemon's
// window; on Wayland through our own Wayland presenter. The module's
// command line is the program's arguments; its exit code is the program's.
#include <cstdio>
#include <optional>
#include <string>

#include "host/present/common/daemonize.h"
#include "host/present/common/desktop_launch.h"
#include "host/present/common/exit_status.h"
#include "host/present/common/presenter_settings.h"
#include "host/present/guardian/child/guarded_child.h"
#include "host/present/guardian/child_process.h"
#include "host/present/wayland/wayland_guardian.h"
#include "host/present/wayland/wayland_run.h"
#include "host/present/x11/x11_guardian.h"
#include "host/present/x11/x11_run.h"
#include "winapi/host.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

int main(int argc, char** argv) {
  host::keepProcessPrivate();
  host::DesktopLaunch launch;
  if (std::optional<int> done = host::settleDesktopLaunch(argc, argv, &launch)) return *done;
  // A guardian's child: the guardian holds the lock and the display.
  const std::optional<int> guardianLink = host::guardian::takeGuardianLink();
  // A guardian's child was started by a daemon already.
  if (launch.daemonize && !guardianLink) host::daemonizeUntilHeld();
  std::string error;
  std::optional<host::PresenterKind> kind = host::choosePresenter(&error);
  if (!kind) {
    std::fprintf(stderr, "keldoran: %s\n", error.c_str());
    return host::kStatusRefused;
  }
  if (!guardianLink) {
    if (std::optional<int> refused = host::takeDesktopLock(&launch)) return *refused;
  }
  if (std::optional<int> failed = host::readDesktopEnvironment(&launch)) return *failed;
  const host::PresenterSettings& settings = launch.settings;
  const bool wayland = *kind == host::PresenterKind::Wayland;
  const bool guarded = settings.saver && !settings.windowed && !launch.hack;
  if (guardianLink && (!guarded || *guardianLink < 0)) {
    std::fprintf(stderr, "keldoran: %s names no link to a guardian\n",
                 host::guardian::kLinkVariable);
    return host::kStatusNoDisplay;
  }
  // The first copy of a saver is the guardian; the module runs in its child.
  if (guarded && !guardianLink && launch.startup.lock->held()) {
    return wayland ? host::wayland::runGuardianOnWayland(argv, settings.title)
                   : host::x11::runGuardianOnX11(argv, settings.title);
  }
  // Nothing else is held: the starter's wait is over.
  host::tellStarterScreenHeld();
  if (std::optional<int> failed = host::openDesktopTrace()) return *failed;
  if (wayland && !guardianLink) {
    return host::wayland::runModuleOnWayland(WinMain, keldoranResources, keldoranResourcesSize,
                                             std::move(launch.startup), settings);
  }
  if (guardianLink) {
    return host::guardian::runGuardedChild(*guardianLink, WinMain, keldoranResources,
                                           keldoranResourcesSize, std::move(launch.startup),
                                           settings);
  }
  return host::x11::runModuleOnX11(WinMain, keldoranResources, keldoranResourcesSize,
                                   std::move(launch.startup), settings);
}
