/*
 * Opens an XSide connection and hands its ownership to a PortPresenter, which then shows the
 * module. Hack mode adopts an existing window first; otherwise the presenter opens with the
 * settings and may report its own error.
 */
#include "host/present/x11/x11_run.h"

#include <utility>

#include "host/present/display/end_signals.h"
#include "host/present/display/port_run.h"
#include "host/present/x11/x_side.h"

namespace host::x11 {

std::unique_ptr<display::PortPresenter> openX11Presenter(const PresenterSettings& settings,
                                                         std::string* error) {
  if (settings.hack) {
    // A daemon that cycles its hacks may end this one while it starts.
    display::endOnTerminationSignals();
    std::unique_ptr<XSide> side = XSide::connect(error);
    // A hackWindow of 0 makes adoptWindow take the root window. If it refuses, the connection is
    // closed as side goes out of scope.
    if (!side || !side->adoptWindow(settings.hackWindow, error)) return nullptr;
    return display::PortPresenter::openInWindow(settings, std::move(side));
  }
  std::unique_ptr<XSide> side = XSide::connect(error);
  if (!side) return nullptr;
  return display::PortPresenter::open(settings, std::move(side), error);
}

int runModuleOnX11(WinMainFunction winMain, const unsigned char* resources, size_t size,
                   StartupSettings startup, const PresenterSettings& settings) {
  std::string error;
  std::unique_ptr<display::PortPresenter> presenter = openX11Presenter(settings, &error);
  // A null presenter is passed on too, together with the reason in error, so failure to open is
  // dealt with there.
  return display::runModuleOnOpenedPresenter(std::move(presenter), error, winMain, resources, size,
                                             std::move(startup));
}

}  // namespace host::x11
