// Today's Windows starts a screen saver with switches that the 16-bit
// command line never had; they are settled here before the module sees it.
#pragma once

#include <cstddef>

enum class Launch {
  Preview,  // "/p HWND": the settings page's preview
  Run,      // hand the adapted line to the module
};

// "/p HWND" (or "-p", any case, with a blank, a colon or nothing after it)
// is a preview. "/c:HWND" becomes "/c", the configure switch the module
// knows. Anything else is handed on unchanged. `adapted` has room for the
// whole of `line`.
Launch AdaptCommandLine(const char* line, char* adapted);
