// Black, top-most windows over every monitor but the one the module's
// saver window covers, for the whole of a saver run.
#pragma once

#include "winapi/host.h"

void CoverOtherMonitors(HINSTANCE instance);
void RemoveCovers();
