// The F1 key in the module's dialogs becomes a help request posted to the
// dialog that holds the focus.
#pragma once

#include "winapi/host.h"

// Registers the help message under the section name and installs the hook
// for the task's dialogs; without the message or a thunk, F1 stays a key.
void InstallHelpHook(HINSTANCE instance);
void RemoveHelpHook();

LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam);
