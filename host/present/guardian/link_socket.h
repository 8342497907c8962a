// One end of the link between the guardian and its child: a Unix
// sequenced-packet socket, so each message arrives whole or not at all, and
// a descriptor can ride along with one.
#pragma once

#include "host/present/guardian/link_messages.h"

namespace host::guardian {

// Sends one message, with `passed` (a descriptor, -1 for none) riding along.
// With `wait` false a full socket drops the message instead of blocking.
// False when it was not sent (the peer gone, or the socket full).
bool sendMessage(int socket, const LinkMessage& message, int passed = -1, bool wait = true);

enum class Received {
  Message,  // *message is one, *passed the descriptor that came with it or -1
  Nothing,  // nothing waiting
  Closed,   // the peer is gone
  Bad,      // a packet that is no message: the peer cannot be trusted
};

// Takes one message that is waiting; never blocks. A descriptor that came
// with it is the caller's to close (and closed here when the packet is bad).
Received receiveMessage(int socket, LinkMessage* message, int* passed);

}  // namespace host::guardian
