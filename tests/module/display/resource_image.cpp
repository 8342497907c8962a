/*
 * Writes resource entries and bitmaps byte by byte in the layouts Windows uses. An image begins
 * with an empty entry and grows by appending, each entry ending on a 4-byte boundary so that the
 * next header starts aligned.
 */
#include "resource_image.h"

#include <cstring>

namespace display_testing {

namespace {

void put16(std::vector<unsigned char>& out, uint16_t value) {
  out.push_back((unsigned char)(value & 0xFF));
  out.push_back((unsigned char)(value >> 8));
}

void put32(std::vector<unsigned char>& out, uint32_t value) {
  put16(out, (uint16_t)(value & 0xFFFF));
  put16(out, (uint16_t)(value >> 16));
}

// One entry of the .res format: sizes, numeric type and name, the fixed
// fields, then the data padded to a multiple of 4.
void putEntry(std::vector<unsigned char>& out, uint16_t type, uint16_t id, const void* data,
              size_t size) {
  put32(out, (uint32_t)size);
  // The header's own length: two sizes, two 4-byte identifiers and 16 bytes of fixed fields.
  put32(out, 32);
  // 0xFFFF says that a number follows instead of a name string.
  put16(out, 0xFFFF);
  put16(out, type);
  put16(out, 0xFFFF);
  put16(out, id);
  put32(out, 0);       // data version
  put16(out, 0x1030);  // memory flags: movable, pure, discardable
  put16(out, 0x0409);  // language
  put32(out, 0);       // version
  put32(out, 0);       // characteristics
  const auto* bytes = static_cast<const unsigned char*>(data);
  // The size field holds the unpadded length, so 5 bytes of data are recorded as 5 but take up 8.
  out.insert(out.end(), bytes, bytes + size);
  while (out.size() % 4) out.push_back(0);
}

}  // namespace

ResourceImage::ResourceImage() {
  // A 32-bit .res file starts with such an empty entry of 32 bytes.
  putEntry(bytes_, 0, 0, nullptr, 0);
}

ResourceImage& ResourceImage::add(uint16_t type, uint16_t id, const void* data, size_t size) {
  putEntry(bytes_, type, id, data, size);
  return *this;
}

std::vector<uint8_t> MakeDib(int width, int bitCount, const std::vector<RGBQUAD>& colours,
                             const std::vector<std::vector<uint8_t>>& rows) {
  int height = (int)rows.size();
  // Rounds a row up to whole 32-bit units: 15 pixels of 1 bit take 4 bytes, 490 pixels of 4 bits
  // take 248.
  int stride = (width * bitCount + 31) / 32 * 4;
  int entries = bitCount <= 8 ? 1 << bitCount : 0;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = (WORD)bitCount;
  header.biSizeImage = (DWORD)(stride * height);
  // Zero filling matters: colours not given stay black, and packed pixels are only ORed in below.
  std::vector<uint8_t> dib(sizeof(header) + 4 * entries + stride * height, 0);
  std::memcpy(dib.data(), &header, sizeof(header));
  for (int i = 0; i < entries && i < (int)colours.size(); ++i) {
    std::memcpy(dib.data() + sizeof(header) + 4 * i, &colours[i], 4);
  }
  uint8_t* bits = dib.data() + sizeof(header) + 4 * entries;
  for (int y = 0; y < height; ++y) {
    // The last row given is stored first.
    uint8_t* row = bits + (height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      uint32_t value = rows[y][x];
      // At 24 bits the one value fills all three channels, giving a grey.
      if (bitCount == 24) {
        row[3 * x] = (uint8_t)value;
        row[3 * x + 1] = (uint8_t)value;
        row[3 * x + 2] = (uint8_t)value;
        continue;
      }
      int bit = x * bitCount;
      // The leftmost pixel takes the highest bits: at 4 bits, pixel 0 is shifted by 4 and pixel 1
      // by 0.
      int shift = 8 - bitCount - bit % 8;
      row[bit / 8] |= (uint8_t)(value << shift);
    }
  }
  return dib;
}

}  // namespace display_testing
