// What the trace leaves out, decided here and nowhere else. The trace is a
// file anyone debugging may read; a password must not be rebuilt from it.
//
// - A password field's text, and anything that gives its length: the
//   results of reading its text or its length, or of asking where its
//   selection ends.
// - Which key or character a keyboard message carries, at any window: the
//   key that brings up the prompt may be the password's first letter, and
//   the host cannot know whether the saver is protected.
// - While the focus is in a password field, or in a dialog that has one,
//   every line that typing makes (the message-filter hook's calls for
//   keyboard messages, the field's change notifications and what the module
//   does in answer): their number would be the password's length.
// Texts of the text functions (lstrlen and the like) are hidden at their
// own operations, as SecretText, since any of them may hold a password.
#pragma once

#include "host/base/trace.h"
#include "winapi/host.h"

namespace host::user {

// An edit field with ES_PASSWORD (a class given by atom counts as one).
bool isPasswordField(LPCSTR className, DWORD style);
bool holdsPassword(HWND window);

// The result of `message` sent to `window` tells something of a password.
bool hidesResult(HWND window, UINT message);

// Typing now goes to a password field or into a dialog that has one.
bool typingIsSecret();

}  // namespace host::user
