// Moving through a dialog's controls: tab stops, groups and mnemonics, in
// template order.
#pragma once

#include "winapi/host.h"

namespace host::dialog {

// A control that is shown (its own WS_VISIBLE: the dialog itself may still
// be hidden) and enabled.
bool canTakeFocus(HWND control);

// The next (or previous) enabled, visible tab stop after `from`, wrapping
// around; from none, the first (or last). Null when there is none.
HWND nextTabItem(HWND dialog, HWND from, bool previous);

// The next (or previous) enabled, visible control in the group of `from`
// (a group starts at a WS_GROUP control), wrapping within the group.
HWND nextGroupItem(HWND dialog, HWND from, bool previous);

// Carries out the mnemonic `letter` if a control's label has it; false
// when none matches.
bool followMnemonic(HWND dialog, char letter);

}  // namespace host::dialog
