// What the child reads from its guardian.
#include "tests/fuzz/link_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::readLinkPacket(host::guardian::LinkEnd::Guardian, data, size);
}
