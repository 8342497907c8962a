// keldoran on an X display: the module on our host, shown by the presenter
// over the X side.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "host/present/common/presenter_settings.h"
#include "host/present/common/startup.h"
#include "host/present/display/port_presenter.h"

namespace host::x11 {

// Connects to $DISPLAY and opens the presenter there: in hack mode in the
// daemon's window, else with windows of our own (none shown before the
// module's window is); null, with a one-line reason, when there is no
// usable display.
std::unique_ptr<display::PortPresenter> openX11Presenter(const PresenterSettings& settings,
                                                         std::string* error);

// Runs the module on $DISPLAY reached from this process; its exit code, or
// the presenter's own status when the display cannot be used (1) or a saver
// cannot take the input (kStatusGrabRefused), with one line on stderr
// saying why.
int runModuleOnX11(WinMainFunction winMain, const unsigned char* resources, size_t size,
                   StartupSettings startup, const PresenterSettings& settings);

}  // namespace host::x11
