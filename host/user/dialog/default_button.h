// The thick border of the default push button. It sits on the push button
// that has the focus, else on the dialog's default button (DM_SETDEFID).
#pragma once

#include "winapi/host.h"

namespace host::dialog {

// Moves the border for the focus now being `focus`; no effect when `dialog`
// is not one of the host's dialogs.
void showDefaultButton(HWND dialog, HWND focus);

}  // namespace host::dialog
