#include "icon_file.h"

#include <vector>

#include "bmp_file.h"
#include "byte_writer.h"
#include "icon_sizes.h"
#include "png_bytes.h"

namespace art {

namespace {

constexpr int kPngFrom = 256;  // sizes from here on are stored as PNG
constexpr uint32_t kDirectoryEntry = 16;

struct IconImage {
  int size;
  int colourCount;  // 0 for more than 256
  int bitCount;
  std::vector<uint8_t> bytes;
};

// The 16-colour image: its colour indices, then the mask, both under one
// header of twice the height.
std::vector<uint8_t> indexedImage(const IconPicture& icon) {
  const int size = icon.colours.width;
  const int xorBytes = dibRowBytes(size, 4) * size;
  const int andBytes = dibRowBytes(size, 1) * size;
  ByteWriter out;
  BmpLayout layout;
  layout.bitCount = 4;
  putInfoHeader(out, icon.colours, layout, static_cast<uint32_t>(xorBytes + andBytes), 2);
  putColourTable(out, icon.colours);
  putPixelRows(out, icon.colours, 4);
  putPixelRows(out, icon.mask, 1);
  return out.bytes();
}

// A 32-bit image: blue, green, red and alpha, bottom-up, then the mask
// that older Windows use in place of the alpha.
std::vector<uint8_t> colourImage(const RgbaImage& image) {
  const int size = image.width;
  const int maskRow = dibRowBytes(size, 1);
  ByteWriter out;
  out.put32(40);
  out.put32(static_cast<uint32_t>(size));
  out.put32(static_cast<uint32_t>(size * 2));
  out.put16(1);   // planes
  out.put16(32);  // bits per pixel
  out.put32(0);   // BI_RGB
  out.put32(static_cast<uint32_t>(size * size * 4 + maskRow * size));
  for (int i = 0; i < 4; ++i) out.put32(0);  // resolution, colours used and important
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const Rgba& pixel = image.at(x, y);
      out.put8(pixel.blue);
      out.put8(pixel.green);
      out.put8(pixel.red);
      out.put8(pixel.alpha);
    }
  }
  for (int y = size - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskRow, 0);
    for (int x = 0; x < size; ++x) {
      if (image.at(x, y).alpha == 0) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    out.putBytes(row);
  }
  return out.bytes();
}

}  // namespace

bool saveIconFile(const std::string& path, const IconPicture& icon) {
  std::vector<IconImage> images;
  for (int size : kIconSizes) {
    if (size == icon.colours.width) {
      images.push_back({size, 16, 4, indexedImage(icon)});
    } else if (size >= kPngFrom) {
      images.push_back({size, 0, 32, encodePng(resizeIcon(icon, size))});
    } else {
      images.push_back({size, 0, 32, colourImage(resizeIcon(icon, size))});
    }
    if (images.back().bytes.empty()) return false;
  }
  ByteWriter out;
  out.put16(0);  // reserved
  out.put16(1);  // an icon, not a cursor
  out.put16(static_cast<uint16_t>(images.size()));
  uint32_t offset = 6 + kDirectoryEntry * static_cast<uint32_t>(images.size());
  for (const IconImage& image : images) {
    out.put8(static_cast<uint8_t>(image.size & 0xFF));  // 256 is written 0
    out.put8(static_cast<uint8_t>(image.size & 0xFF));
    out.put8(static_cast<uint8_t>(image.colourCount));
    out.put8(0);
    out.put16(1);  // planes
    out.put16(static_cast<uint16_t>(image.bitCount));
    out.put32(static_cast<uint32_t>(image.bytes.size()));
    out.put32(offset);
    offset += static_cast<uint32_t>(image.bytes.size());
  }
  for (const IconImage& image : images) out.putBytes(image.bytes);
  return out.save(path);
}

}  // namespace art
