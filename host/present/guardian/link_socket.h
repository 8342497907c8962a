// One end of the link between the guardian and its child: a Unix
// sequenced-packet socket, so each message arrives whole or not at all.
#pragma once

#include "host/present/guardian/link_messages.h"

namespace host::guardian {

// What sending does when the socket is full: wait for room, or drop the
// message (for a sender that must not be held up by a stuck peer).
enum class WhenFull { Wait, Drop };

// Sends one message. False when it was not sent (the peer gone, or the
// socket full and the message dropped).
bool sendMessage(int socket, const LinkMessage& message, WhenFull whenFull = WhenFull::Wait);

// Sends PixelsMessage{rect, the pixels} with the pixels taken from where
// they are: `rect.width * rect.height` of them, or none (black).
bool sendPixels(int socket, const Box& rect, const uint32_t* pixels);

enum class Received {
  Message,  // *message is one
  Nothing,  // nothing waiting
  Closed,   // the peer is gone
  Bad,      // a packet that is no message: the peer cannot be trusted
};

// Takes one message that is waiting, of a kind `from` sends; never blocks.
// No message carries a descriptor: one that came anyway is closed and the
// packet is bad.
Received receiveMessage(int socket, LinkEnd from, LinkMessage* message);

}  // namespace host::guardian
