/*
 * Takes the display for the guardian in a fixed order: connect, choose a monitor, greet, make the
 * windows, grab the input, and only then show anything. A failure on the way returns null, and the
 * connection object is destroyed with it. The guardian gets this sequence as a callback.
 */
#include "host/present/x11/x11_guardian.h"

#include <unistd.h>

#include <memory>
#include <vector>

#include "host/present/common/exit_status.h"
#include "host/present/display/monitor_choice.h"
#include "host/present/display/port_run.h"
#include "host/present/guardian/guardian.h"
#include "host/present/x11/x_side.h"

namespace host::x11 {

namespace {

// The status starts as kStatusNoDisplay and changes only for a refused grab. It is not reset on
// success, so the non-null result is what tells success.
std::unique_ptr<guardian::DisplaySide> takeScreen(const std::string& title,
                                                  const guardian::Greet& greet, std::string* error,
                                                  int* status) {
  *status = kStatusNoDisplay;
  std::unique_ptr<XSide> x = XSide::connect(error);
  if (!x) return nullptr;
  const std::vector<Monitor>& monitors = x->monitors();
  WindowPlan plan;
  plan.role = WindowRole::Saver;
  plan.window = monitors[display::chooseMonitor(monitors)].box;
  plan.processId = static_cast<int>(getpid());
  greet(*x, plan.window);
  if (!x->makeWindows(plan, title, error)) return nullptr;
  const GrabOutcome grab = x->grabInput(display::kGrabPatienceMs);
  if (grab != GrabOutcome::Held) {
    *error = display::grabRefusal(grab);
    *status = kStatusGrabRefused;
    return nullptr;
  }
  // The windows are shown only once both grabs are held, so a refused saver never covers the
  // screen.
  x->showWindows();
  x->flush();
  return x;
}

}  // namespace

int runGuardianOnX11(char** argv, const std::string& title) {
  return guardian::runGuardian(
      argv, [&title](const guardian::Greet& greet, std::string* error, int* status) {
        return takeScreen(title, greet, error, status);
      });
}

}  // namespace host::x11
