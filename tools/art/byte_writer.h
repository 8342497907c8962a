// Little-endian byte output for the file formats the art tools write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

class ByteWriter {
 public:
  void put8(uint8_t value) { bytes_.push_back(value); }
  void put16(uint16_t value) {
    put8(static_cast<uint8_t>(value));
    put8(static_cast<uint8_t>(value >> 8));
  }
  void put32(uint32_t value) {
    put16(static_cast<uint16_t>(value));
    put16(static_cast<uint16_t>(value >> 16));
  }
  void putBytes(const std::vector<uint8_t>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
  }
  size_t size() const { return bytes_.size(); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

  // Writes everything to `path`; false when the file cannot be written.
  bool save(const std::string& path) const;

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace art
