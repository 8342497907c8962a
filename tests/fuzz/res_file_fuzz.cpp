// The compiled resource format: any bytes give records that lie inside
// them, or a reading that stops at the first malformed one.
#include <cstdlib>
#include <span>

#include "host/kernel/res_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const host::ResFile file = host::parseResFile(std::span<const uint8_t>(data, size));
  for (const host::ResourceRecord& record : file.records) {
    if (record.offset > size || record.size > size - record.offset) std::abort();
  }
  host::findResourceRecord(file, MAKEINTRESOURCE(2001), MAKEINTRESOURCE(5));
  host::findResourceRecord(file, "KELDORAN", "#1000");
  return 0;
}
