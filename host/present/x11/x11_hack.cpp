// The X11 presenter in hack mode: the module's saver drawn into a window a
// screen-saver daemon or locker made. Its owner holds the input and the
// grabs and ends us; we draw, follow the window's size and end with it.
#include "host/present/common/launch_mode.h"
#include "host/present/common/screen_scale.h"
#include "host/present/x11/end_signals.h"
#include "host/present/x11/monitor_choice.h"
#include "host/present/x11/x11_presenter.h"
#include "host/present/x11/x_side.h"

namespace host::x11 {

std::unique_ptr<X11Presenter> X11Presenter::openInWindow(const PresenterSettings& settings,
                                                         std::string* error) {
  // A daemon that cycles its hacks may end this one while it starts.
  endOnTerminationSignals();
  std::unique_ptr<X11Presenter> presenter(new X11Presenter());
  presenter->start_ = std::chrono::steady_clock::now();
  std::unique_ptr<XSide> side = XSide::connect(error);
  if (!side || !side->adoptWindow(settings.hackWindow, error)) return nullptr;
  presenter->x_ = std::move(side);
  const XRect window = presenter->x_->windowBox();
  ScreenLayout& layout = presenter->layout_;
  layout.window = {0, 0, window.width, window.height};
  // On a dense screen the window's size divided by the factor its
  // monitor asks for; a preview's small window stays at 1.
  const std::vector<XMonitor>& monitors = presenter->x_->monitors();
  const int factor =
      chooseScale(settings.scale.value_or(kAutoScale), monitors[chooseMonitor(monitors)].density,
                  {window.width, window.height});
  if (settings.screen) {
    layout.screen = *settings.screen;
  } else if (factor > 1) {
    layout.screen = {window.width / factor, window.height / factor};
    presenter->magnify_ = factor;
  } else {
    hackScreenSize(window.width, window.height, &layout.screen.width, &layout.screen.height);
  }
  // Neither full-screen (that would grab) nor following the host's windows:
  // the screen is shown whole, scaled to the window when they differ.
  presenter->refreshView({window.width, window.height});
  return presenter;
}

}  // namespace host::x11
