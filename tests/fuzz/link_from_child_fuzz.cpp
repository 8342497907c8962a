// What the guardian reads from its child.
#include "tests/fuzz/link_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::readLinkPacket(host::guardian::LinkEnd::Child, data, size);
}
