// keldoran on a Wayland compositor: the module on our host, shown by the
// Wayland side through the presenter's host side.
#pragma once

#include <cstddef>

#include "host/present/common/presenter_settings.h"
#include "host/present/common/startup.h"

namespace host::wayland {

// Runs the module; its exit code, or the presenter's own status when the
// compositor cannot be used (1) or a saver cannot lock the screen
// (kStatusGrabRefused), with one line on stderr saying why.
int runModuleOnWayland(WinMainFunction winMain, const unsigned char* resources, size_t size,
                       StartupSettings startup, const PresenterSettings& settings);

}  // namespace host::wayland
