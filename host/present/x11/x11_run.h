// keldoran on an X display: the module on our host, shown by the X11
// presenter.
#pragma once

#include <string>

#include "host/present/common/presenter_settings.h"
#include "host/present/common/startup.h"
#include "host/present/x11/x_port.h"

namespace host::x11 {

class X11Presenter;

// Runs the module on an open presenter, starting from its screen size and
// pointer; the machine is gone when this returns, the presenter not yet.
int runModuleOnPresenter(WinMainFunction winMain, const unsigned char* resources, size_t size,
                         StartupSettings startup, X11Presenter& presenter);

// The one line a saver that could not take the input says why with.
std::string grabRefusal(GrabOutcome outcome);

// Runs the module; its exit code, or the presenter's own status when the
// display cannot be used (1) or a saver cannot take the input
// (kStatusGrabRefused), with one line on stderr saying why. Shown on `port`
// when given, else on $DISPLAY reached from this process; `moduleRan`, when
// given, tells whether the result is the module's.
int runModuleOnX11(WinMainFunction winMain, const unsigned char* resources, size_t size,
                   StartupSettings startup, const PresenterSettings& settings,
                   std::unique_ptr<XPort> port = nullptr, bool* moduleRan = nullptr);

}  // namespace host::x11
