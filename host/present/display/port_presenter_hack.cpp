// The presenter in hack mode: the module's saver drawn into a window a
// screen-saver daemon or locker made. Its owner holds the input and the
// grabs and ends us; we draw, follow the window's size and end with it.
#include "host/present/common/launch_mode.h"
#include "host/present/common/screen_scale.h"
#include "host/present/display/monitor_choice.h"
#include "host/present/display/port_presenter.h"

namespace host::display {

std::unique_ptr<PortPresenter> PortPresenter::openInWindow(const PresenterSettings& settings,
                                                           std::unique_ptr<DisplayPort> port) {
  std::unique_ptr<PortPresenter> presenter(new PortPresenter());
  presenter->start_ = std::chrono::steady_clock::now();
  presenter->port_ = std::move(port);
  const Box window = presenter->port_->windowBox();
  ScreenLayout& layout = presenter->layout_;
  layout.window = {0, 0, window.width, window.height};
  // On a dense screen the window's size divided by the factor its
  // monitor asks for; a preview's small window stays at 1.
  const std::vector<Monitor>& monitors = presenter->port_->monitors();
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

}  // namespace host::display
