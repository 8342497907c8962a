/*
 * Gives the guardian its screen through a callback that connects to the compositor, chooses one
 * monitor, greets with that monitor's box and then locks. The callback yields either a side
 * holding the screen, or null with an error and a status telling a missing display from a refused
 * lock.
 */
#include "host/present/wayland/wayland_guardian.h"

#include <unistd.h>

#include <memory>
#include <vector>

#include "host/present/common/exit_status.h"
#include "host/present/common/saver_protection.h"
#include "host/present/display/monitor_choice.h"
#include "host/present/guardian/guardian.h"
#include "host/present/wayland/wayland_side.h"

namespace host::wayland {

namespace {

std::unique_ptr<guardian::DisplaySide> takeScreen(const std::string& title,
                                                  const guardian::Greet& greet, std::string* error,
                                                  int* status) {
  *status = kStatusNoDisplay;
  std::unique_ptr<WaylandSide> side = WaylandSide::connect(error);
  if (!side) return nullptr;
  // connect fails when there is no output, so this list has an element to choose.
  const std::vector<Monitor>& monitors = side->monitors();
  WindowPlan plan;
  plan.role = WindowRole::Saver;
  plan.window = monitors[display::chooseMonitor(monitors)].box;
  plan.processId = static_cast<int>(getpid());
  greet(*side, plan.window);
  // For the Saver role this only records the plan; takeScreen makes the surfaces, so it has to
  // come second.
  if (!side->makeWindows(plan, title, error)) return nullptr;
  if (!side->takeScreen(saverIsProtected(), display::kGrabPatienceMs, error)) {
    *status = kStatusGrabRefused;
    return nullptr;
  }
  side->flush();
  return side;
}

}  // namespace

int runGuardianOnWayland(char** argv, const std::string& title) {
  return guardian::runGuardian(
      argv, [&title](const guardian::Greet& greet, std::string* error, int* status) {
        return takeScreen(title, greet, error, status);
      });
}

}  // namespace host::wayland
