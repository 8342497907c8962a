// The help window that WinHelp opens: one topic's heading and text on a
// white page, words wrapped to the window.
#pragma once

#include "host/user/dialog/help_texts.h"
#include "winapi/host.h"

namespace host::dialog {

inline constexpr const char* kHelpWindowClass = "MS_WINHELP";

LRESULT CALLBACK helpWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Shows the topic in the help window, opening the window when needed; false
// when it cannot be made.
bool showHelpTopic(const HelpTopic& topic);
// Closes the help window, if it is open.
void closeHelpWindow();

}  // namespace host::dialog
