// The settings page's little monitor ("/p HWND"): the running display in a
// child of the page's window.
#pragma once

#include "winapi/host.h"

// Runs until `parent` or the preview's child is destroyed; returns 0. Ends
// at once, with 0, when `parent` is no window or already has a preview.
int RunPreview(HINSTANCE instance, HWND parent);
