// The saver on a high-density monitor: the module draws a screen `factor`
// times smaller than the monitor, into a memory bitmap, and the saver
// window shows it `factor` times larger, each pixel a square of pixels, so
// the board is as large as on an ordinary monitor and as crisp.
#pragma once

#include "winapi/host.h"

// From now on the saver window this thread creates ("WindowsScreenSaverClass")
// is magnified by `factor` (2 or more). False, and nothing changed, when
// the bitmap or the creation hook cannot be had.
bool MagnifySaverScreen(int factor);
// Undoes it once the module has ended.
void EndMagnifiedScreen();
