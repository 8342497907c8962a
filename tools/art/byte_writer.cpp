/*
 * Writes the collected bytes to a file in one go, replacing whatever the file held.
 */
#include "byte_writer.h"

#include <cstdio>

namespace art {

bool ByteWriter::save(const std::string& path) const {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    return false;
  }
  const bool written = std::fwrite(bytes_.data(), 1, bytes_.size(), file) == bytes_.size();
  // fclose comes first so that the file is closed even after a short write.
  return std::fclose(file) == 0 && written;
}

}  // namespace art
