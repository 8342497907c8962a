// The F1 key in the module's dialogs becomes a help request posted to the
// dialog that holds the focus.
#pragma once

#include "shell/host.h"

LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam);
