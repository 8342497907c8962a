/*
 * Carries a module from an opened display port to a process exit status. Control runs downwards
 * through three layers: the port is opened into a presenter, a failed opening is turned into a
 * status, and the start-up settings are filled in from the presenter before the module runs. The
 * presenter outlives the run, because its grab result is read afterwards.
 */
#include "host/present/display/port_run.h"

#include <cstdio>
#include <utility>

#include "host/present/common/exit_status.h"
#include "host/present/display/port_presenter.h"
#include "host/seam/machine.h"

namespace host::display {

std::string grabRefusal(GrabOutcome outcome) {
  return std::string("cannot grab the ") +
         (outcome == GrabOutcome::KeyboardRefused ? "keyboard" : "pointer") +
         " (another client holds it); not locking";
}

int runModuleOnPresenter(WinMainFunction winMain, const unsigned char* resources, size_t size,
                         StartupSettings startup, PortPresenter& presenter) {
  // These overwrite whatever size and pointer the caller put in the settings.
  startup.screenWidth = presenter.screenSize().width;
  startup.screenHeight = presenter.screenSize().height;
  startup.cursor = presenter.pointerPosition();
  startup.pointerSeen = presenter.pointerKnown();
  const int exitCode = runModule(winMain, resources, size, startup, presenter);
  resetHost();  // the machine goes before the windows it was shown in
  return exitCode;
}

int runModuleOnOpenedPresenter(std::unique_ptr<PortPresenter> presenter, const std::string& error,
                               WinMainFunction winMain, const unsigned char* resources, size_t size,
                               StartupSettings startup, bool* moduleRan) {
  // Cleared before the first return, so both failure paths leave it false.
  if (moduleRan) *moduleRan = false;
  if (!presenter) {
    std::fprintf(stderr, "keldoran: %s\n", error.c_str());
    return kStatusNoDisplay;
  }
  const int exitCode =
      runModuleOnPresenter(winMain, resources, size, std::move(startup), *presenter);
  // Checked only after the run, since a refused grab shows up as a saver that ended; the module's
  // exit code is then dropped.
  if (presenter->grab() != GrabOutcome::Held) {
    std::fprintf(stderr, "keldoran: %s\n", grabRefusal(presenter->grab()).c_str());
    return kStatusGrabRefused;
  }
  if (moduleRan) *moduleRan = true;
  return exitCode;
}

int runModuleOnPort(WinMainFunction winMain, const unsigned char* resources, size_t size,
                    StartupSettings startup, const PresenterSettings& settings,
                    std::unique_ptr<DisplayPort> port, bool* moduleRan) {
  std::string error;
  std::unique_ptr<PortPresenter> presenter = PortPresenter::open(settings, std::move(port), &error);
  return runModuleOnOpenedPresenter(std::move(presenter), error, winMain, resources, size,
                                    std::move(startup), moduleRan);
}

}  // namespace host::display
