// One end of the guardian's link reading what the other sends: any packet
// is a message of the sender's kinds, every field in range, that encodes
// back to the very words, or it is refused.
#pragma once

#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/present/guardian/link_messages.h"

namespace fuzz {

inline int readLinkPacket(host::guardian::LinkEnd from, const uint8_t* data, size_t size) {
  if (size > host::guardian::kMaxPacketBytes || size % sizeof(int32_t) != 0) return 0;
  std::vector<int32_t> words(size / sizeof(int32_t));
  if (size > 0) std::memcpy(words.data(), data, size);
  auto message = host::guardian::decodeMessage(from, words.data(), words.size());
  if (!message) return 0;
  if (host::guardian::senderOf(*message) != from) std::abort();
  if (host::guardian::encodeMessage(*message) != words) std::abort();
  return 0;
}

}  // namespace fuzz
