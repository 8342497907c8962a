// keldoran: the saver module on our host, shown on the Linux desktop: on X
// through our own X11 presenter, on Wayland through SDL2. The module's
// command line is the program's arguments; its exit code is the program's.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "host/core/host_object.h"
#include "host/kernel/windows_charset.h"
#include "host/present/common/instance_lock.h"
#include "host/present/common/startup.h"
#include "host/present/sdl/sdl_presenter.h"
#include "host/present/x11/x11_run.h"
#include "winapi/host.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

namespace {

// Only the window's shape depends on this; the module decides for itself.
bool asksForSaver(const std::string& commandLine) {
  for (const char* saverSwitch : {"/s", "-s", "s"}) {
    if (host::equalIgnoringCase(commandLine, saverSwitch)) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  host::StartupSettings startup;
  startup.commandLine = host::joinCommandLine(std::vector<std::string>(argv + 1, argv + argc));

  host::PresenterSettings settings;
  settings.saver = asksForSaver(startup.commandLine);
  std::string lockError;  // only a saver needs a lock it can trust
  startup.lock = host::takeRuntimeLock(&lockError);
  if (!startup.lock && settings.saver) {
    std::fprintf(stderr, "keldoran: %s\n", lockError.c_str());
    return 3;
  }
  settings.title = "Vantrell Keldoran";
  std::string error;
  std::optional<host::PresenterKind> kind = host::choosePresenter(&error);
  if (!kind || !host::readEnvironment(&settings, &error)) {
    std::fprintf(stderr, "keldoran: %s\n", error.c_str());
    return 2;
  }
  // KELDORAN_TRACE=FILE: the module's host calls and dispatches, one JSON
  // object a line, timed by the real clock.
  const char* tracePath = std::getenv("KELDORAN_TRACE");
  if (tracePath && *tracePath && !host::current().trace.open(tracePath)) {
    std::fprintf(stderr, "keldoran: cannot write the trace %s\n", tracePath);
    return 2;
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
  startup.cursor = presenter->pointerPosition();
  int exitCode =
      host::runModule(WinMain, keldoranResources, keldoranResourcesSize, startup, *presenter);
  host::resetHost();  // the machine goes before the window it was shown in
  return exitCode;
}
