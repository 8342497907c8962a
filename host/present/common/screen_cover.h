// What the host's top-level windows cover on the emulated screen: whether
// the saver's top-most window covers all of it (the desktop's input then
// belongs to it), and the box around all visible windows (the part of the
// screen a configure-mode window shows).
#pragma once

#include "host/present/common/screen_layout.h"

namespace host {

bool topMostWindowCoversScreen();
// Empty when no top-level window is visible.
Box visibleWindowsBounds();

}  // namespace host
