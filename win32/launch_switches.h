// Today's Windows starts a screen saver with switches that the 16-bit
// command line never had; they are settled here before the module sees it.
#pragma once

#include <cstddef>
#include <cstdint>

enum class Launch {
  Preview,  // "/p HWND": the settings page's preview
  Run,      // hand the adapted line to the module
};

struct LaunchRequest {
  Launch launch = Launch::Run;
  // The settings page's window: the preview's parent, or the configure
  // dialog's owner. 0 when the line names none or names it badly.
  std::uint64_t window = 0;
};

// "/p HWND" (or "-p", any case, with a blank, a colon or nothing after it)
// is a preview. "/c:HWND" becomes "/c", the configure switch the module
// knows. Anything else is handed on unchanged. `adapted` has room for the
// whole of `line`. A window is a decimal number and nothing else.
LaunchRequest AdaptCommandLine(const char* line, char* adapted);
