/*
 * Runs the module in this process: connects to the compositor, wraps the connection in a port,
 * hands the port to a presenter and runs the module on it. Failures before the run return
 * kStatusNoDisplay; a lock that was not held is reported after it, in place of the module's exit
 * code.
 */
#include "host/present/wayland/wayland_run.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "host/present/common/exit_status.h"
#include "host/present/common/saver_protection.h"
#include "host/present/display/port_presenter.h"
#include "host/present/display/port_run.h"
#include "host/present/wayland/wayland_port.h"

namespace host::wayland {

int runModuleOnWayland(WinMainFunction winMain, const unsigned char* resources, size_t size,
                       StartupSettings startup, const PresenterSettings& settings) {
  std::string error;
  if (settings.hack) {
    std::fprintf(stderr, "keldoran: a saver daemon's window is an X window: run it on X\n");
    return kStatusNoDisplay;
  }
  std::unique_ptr<WaylandSide> side = WaylandSide::connect(&error);
  if (!side) {
    std::fprintf(stderr, "keldoran: %s\n", error.c_str());
    return kStatusNoDisplay;
  }
  const bool protectedSaver = settings.saver && saverIsProtected();
  auto owned = std::make_unique<WaylandPort>(std::move(side), protectedSaver);
  // The presenter takes ownership below; this plain pointer keeps the Wayland-only calls, refusal
  // and unlock, in reach and must not be used once the presenter is gone.
  WaylandPort* port = owned.get();
  std::unique_ptr<display::PortPresenter> presenter =
      display::PortPresenter::open(settings, std::move(owned), &error);
  if (!presenter) {
    std::fprintf(stderr, "keldoran: %s\n", error.c_str());
    return kStatusNoDisplay;
  }
  const int exitCode =
      display::runModuleOnPresenter(winMain, resources, size, std::move(startup), *presenter);
  // Tested before the exit code, so a module that returned 0 without the grab still yields
  // kStatusGrabRefused and unlock is not reached.
  if (presenter->grab() != display::GrabOutcome::Held) {
    std::fprintf(stderr, "keldoran: %s\n", port->refusal().c_str());
    return kStatusGrabRefused;
  }
  // Only the module's own end lets the session go.
  if (exitCode == 0) port->side().unlock();
  return exitCode;
}

}  // namespace host::wayland
