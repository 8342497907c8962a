// Builds a compiled resource image (.res bytes) in memory, so a test can
// hand the host a module whose resources are exactly the case it needs.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "winapi/host.h"

namespace display_testing {

class ResourceImage {
 public:
  ResourceImage();
  ResourceImage& add(uint16_t type, uint16_t id, const void* data, size_t size);
  ResourceImage& add(uint16_t type, uint16_t id, std::string_view data) {
    return add(type, id, data.data(), data.size());
  }
  ResourceImage& add(uint16_t type, uint16_t id, const std::vector<uint8_t>& data) {
    return add(type, id, data.data(), data.size());
  }
  const unsigned char* data() const { return bytes_.data(); }
  unsigned long size() const { return (unsigned long)bytes_.size(); }

 private:
  std::vector<unsigned char> bytes_;
};

// A bottom-up device-independent bitmap as a bitmap resource holds it:
// header, colour table of 2^bitCount entries (none above 8), pixel rows
// padded to 4 bytes. `rows` are given top row first, one index per pixel.
std::vector<uint8_t> MakeDib(int width, int bitCount, const std::vector<RGBQUAD>& colours,
                             const std::vector<std::vector<uint8_t>>& rows);

}  // namespace display_testing
