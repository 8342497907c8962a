// The module run on the presenter over a display port, whichever display
// side the port reaches: X's, Wayland's or the guardian's link.
#pragma once

#include <memory>
#include <string>

#include "host/present/common/presenter_settings.h"
#include "host/present/common/startup.h"
#include "host/present/display/display_port.h"

namespace host::display {

class PortPresenter;

// Runs the module on an open presenter, starting from its screen size and
// pointer; the machine is gone when this returns, the presenter not yet.
int runModuleOnPresenter(WinMainFunction winMain, const unsigned char* resources, size_t size,
                         StartupSettings startup, PortPresenter& presenter);

// The one line a saver that could not take the input says why with.
std::string grabRefusal(GrabOutcome outcome);

// Runs the module on `presenter` (null when it could not be opened, for the
// reason `error` gives); its exit code, or the presenter's own status when
// the display cannot be used (1) or a saver cannot take the input
// (kStatusGrabRefused), with one line on stderr saying why. `moduleRan`,
// when given, tells whether the result is the module's.
int runModuleOnOpenedPresenter(std::unique_ptr<PortPresenter> presenter, const std::string& error,
                               WinMainFunction winMain, const unsigned char* resources, size_t size,
                               StartupSettings startup, bool* moduleRan = nullptr);

// The same on a presenter opened over `port`, a display side already
// reached (in another process, perhaps).
int runModuleOnPort(WinMainFunction winMain, const unsigned char* resources, size_t size,
                    StartupSettings startup, const PresenterSettings& settings,
                    std::unique_ptr<DisplayPort> port, bool* moduleRan = nullptr);

}  // namespace host::display
