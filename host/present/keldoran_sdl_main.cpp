// keldoran-sdl: keldoran shown through SDL2, for Wayland. keldoran starts
// it when SDL presents (no DISPLAY, or KELDORAN_PRESENTER=sdl), so that
// SDL2's libraries load only here; run directly it is keldoran on SDL.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "host/core/host_object.h"
#include "host/present/common/desktop_launch.h"
#include "host/present/common/exit_status.h"
#include "host/present/sdl/sdl_presenter.h"
#include "winapi/host.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

int main(int argc, char** argv) {
  host::DesktopLaunch launch;
  if (std::optional<int> done = host::settleDesktopLaunch(argc, argv, &launch)) return *done;
  if (std::optional<int> refused = host::takeDesktopLock(&launch)) return *refused;
  if (std::optional<int> failed = host::readDesktopEnvironment(&launch)) return *failed;
  if (std::optional<int> failed = host::openDesktopTrace()) return *failed;
  std::string error;
  std::unique_ptr<host::sdl::SdlPresenter> presenter =
      host::sdl::SdlPresenter::open(launch.settings, &error);
  if (!presenter) {
    std::fprintf(stderr, "keldoran: %s\n", error.c_str());
    return host::kStatusNoDisplay;
  }
  host::StartupSettings& startup = launch.startup;
  startup.screenWidth = presenter->screenSize().width;
  startup.screenHeight = presenter->screenSize().height;
  // A hack's pointer is the owner's; the cursor starts at the centre.
  if (!launch.hack) startup.cursor = presenter->pointerPosition();
  int exitCode =
      host::runModule(WinMain, keldoranResources, keldoranResourcesSize, startup, *presenter);
  host::resetHost();  // the machine goes before the window it was shown in
  return exitCode;
}
