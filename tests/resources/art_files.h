// Reading the shipped art files as the tests of their shapes do: whole
// files from the resources folder and little-endian fields checked by name.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace art_files {

inline std::vector<uint8_t> readResourceFile(const std::string& name) {
  std::ifstream in(std::string(KELDORAN_SOURCE_DIR) + "/resources/" + name, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

inline uint32_t read16(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes.at(at) | bytes.at(at + 1) << 8;
}
inline uint32_t read32(const std::vector<uint8_t>& bytes, size_t at) {
  return read16(bytes, at) | read16(bytes, at + 2) << 16;
}

struct Field {
  const char* name;
  size_t offset;
  int size;  // 2 or 4 bytes
  uint32_t expected;
};

inline void expectFields(const std::vector<uint8_t>& bytes, size_t base,
                         const std::vector<Field>& fields) {
  for (const Field& field : fields) {
    const size_t at = base + field.offset;
    EXPECT_EQ(field.size == 2 ? read16(bytes, at) : read32(bytes, at), field.expected)
        << field.name;
  }
}

}  // namespace art_files
