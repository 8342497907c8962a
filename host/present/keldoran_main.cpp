// keldoran: the saver module on our host, shown on the Linux desktop: on X
// through our own X11 presenter, on Wayland through SDL2, or as a hack in a
// screen-saver daemon's window. The module's command line is the program's
// arguments; its exit code is the program's.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "host/core/host_object.h"
#include "host/present/common/instance_lock.h"
#include "host/present/common/launch_mode.h"
#include "host/present/common/settings_check.h"
#include "host/present/common/startup.h"
#include "host/present/guardian/child_process.h"
#include "host/present/guardian/guarded_child.h"
#include "host/present/guardian/guardian.h"
#include "host/present/sdl/sdl_presenter.h"
#include "host/present/x11/x11_run.h"
#include "winapi/host.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

int main(int argc, char** argv) {
  host::LaunchMode mode = host::settleLaunchMode(std::vector<std::string>(argv + 1, argv + argc),
                                                 std::getenv("XSCREENSAVER_WINDOW"));
  switch (mode.action) {
    case host::LaunchAction::ShowUsage:
      std::fputs(host::launchUsage().c_str(), stdout);
      return 0;
    case host::LaunchAction::ShowVersion:
      std::printf("keldoran %s\n", KELDORAN_VERSION);
      return 0;
    case host::LaunchAction::Refuse:
      std::fprintf(stderr, "keldoran: %s\n", mode.error.c_str());
      return 2;
    case host::LaunchAction::RunModule:
    case host::LaunchAction::RunHack:
      break;
  }
  const bool hack = mode.action == host::LaunchAction::RunHack;
  host::StartupSettings startup;
  startup.commandLine = mode.commandLine;
  if (int refused = hack ? 0 : host::refuseUnreadableSettings("keldoran", mode.commandLine))
    return refused;

  host::PresenterSettings settings;
  // Only the window's shape depends on this; the module decides for itself.
  settings.saver = host::isSaverSwitch(startup.commandLine);
  settings.hack = hack;
  settings.hackWindow = mode.window.value_or(0);
  // A guardian's child: the guardian holds the lock and the display.
  const std::optional<int> guardianLink = host::guardian::takeGuardianLink();
  // A daemon runs a hack on every monitor at once, and a settings preview
  // beside the running one: hacks never see each other as a second copy.
  if (!hack && !guardianLink) {
    std::string lockError;  // only a saver needs a lock it can trust
    startup.lock = host::takeRuntimeLock(&lockError);
    if (!startup.lock && settings.saver) {
      std::fprintf(stderr, "keldoran: %s\n", lockError.c_str());
      return 3;
    }
  }
  settings.title = "Vantrell Keldoran";
  std::string error;
  std::optional<host::PresenterKind> kind = host::choosePresenter(&error);
  if (!kind || !host::readEnvironment(&settings, &error)) {
    std::fprintf(stderr, "keldoran: %s\n", error.c_str());
    return 2;
  }
  const bool guarded =
      *kind == host::PresenterKind::X11 && settings.saver && !settings.windowed && !hack;
  if (guardianLink && (!guarded || *guardianLink < 0)) {
    std::fprintf(stderr, "keldoran: %s names no link to a guardian\n",
                 host::guardian::kLinkVariable);
    return 1;
  }
  // The first copy of a saver on X is the guardian; the module runs in its child.
  if (guarded && !guardianLink && startup.lock->held()) {
    return host::guardian::runGuardian(argv, settings.title);
  }
  // KELDORAN_TRACE=FILE: the module's host calls and dispatches, one JSON
  // object a line, timed by the real clock.
  const char* tracePath = std::getenv("KELDORAN_TRACE");
  if (tracePath && *tracePath && !host::current().trace.open(tracePath)) {
    std::fprintf(stderr, "keldoran: cannot write the trace %s\n", tracePath);
    return 2;
  }
  if (guardianLink) {
    return host::guardian::runGuardedChild(*guardianLink, WinMain, keldoranResources,
                                           keldoranResourcesSize, std::move(startup), settings);
  }
  if (*kind == host::PresenterKind::X11) {
    return host::x11::runModuleOnX11(WinMain, keldoranResources, keldoranResourcesSize,
                                     std::move(startup), settings);
  }
  std::unique_ptr<host::sdl::SdlPresenter> presenter =
      host::sdl::SdlPresenter::open(settings, &error);
  if (!presenter) {
    std::fprintf(stderr, "keldoran: %s\n", error.c_str());
    return 1;
  }
  startup.screenWidth = presenter->screenSize().width;
  startup.screenHeight = presenter->screenSize().height;
  // A hack's pointer is the owner's; the cursor starts at the centre.
  if (!hack) startup.cursor = presenter->pointerPosition();
  int exitCode =
      host::runModule(WinMain, keldoranResources, keldoranResourcesSize, startup, *presenter);
  host::resetHost();  // the machine goes before the window it was shown in
  return exitCode;
}
