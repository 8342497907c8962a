// Input waits in its own queue (behind posted messages, as Windows' system
// queue does) and is routed to a window when it is retrieved.
#pragma once

#include "host/user/message_queue.h"
#include "host/user/user_internal.h"
#include "winapi/host.h"

namespace host::user {

bool takeInputMessage(MSG* msg, const MessageFilter& filter, bool remove);
// The cursor did not move but the window under it may have changed.
void queueCursorRecheck();
// Moves the cursor (clipped to the screen); the window under it hears of it.
void moveCursorTo(int x, int y);
// The character the presenter gave for a retrieved key-down, none if none.
TypedCharacter presenterCharacterFor(const MSG& msg);

}  // namespace host::user
