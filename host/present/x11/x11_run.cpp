#include "host/present/x11/x11_run.h"

#include <cstdio>
#include <utility>

#include "host/present/common/exit_status.h"
#include "host/present/x11/x11_presenter.h"
#include "host/seam/machine.h"

namespace host::x11 {

std::string grabRefusal(GrabOutcome outcome) {
  return std::string("cannot grab the ") +
         (outcome == GrabOutcome::KeyboardRefused ? "keyboard" : "pointer") +
         " (another client holds it); not locking";
}

int runModuleOnPresenter(WinMainFunction winMain, const unsigned char* resources, size_t size,
                         StartupSettings startup, X11Presenter& presenter) {
  startup.screenWidth = presenter.screenSize().width;
  startup.screenHeight = presenter.screenSize().height;
  startup.cursor = presenter.pointerPosition();
  startup.pointerSeen = presenter.pointerKnown();
  const int exitCode = runModule(winMain, resources, size, startup, presenter);
  resetHost();  // the machine goes before the windows it was shown in
  return exitCode;
}

int runModuleOnX11(WinMainFunction winMain, const unsigned char* resources, size_t size,
                   StartupSettings startup, const PresenterSettings& settings,
                   std::unique_ptr<XPort> port, bool* moduleRan) {
  if (moduleRan) *moduleRan = false;
  std::string error;
  std::unique_ptr<X11Presenter> presenter =
      port ? X11Presenter::open(settings, std::move(port), &error)
           : X11Presenter::open(settings, &error);
  if (!presenter) {
    std::fprintf(stderr, "keldoran: %s\n", error.c_str());
    return kStatusNoDisplay;
  }
  const int exitCode =
      runModuleOnPresenter(winMain, resources, size, std::move(startup), *presenter);
  if (presenter->grab() != GrabOutcome::Held) {
    std::fprintf(stderr, "keldoran: %s\n", grabRefusal(presenter->grab()).c_str());
    return kStatusGrabRefused;
  }
  if (moduleRan) *moduleRan = true;
  return exitCode;
}

}  // namespace host::x11
