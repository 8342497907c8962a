/*
 * Writes an indexed image as a bitmap in the format's fixed order: headers, colour table, pixel
 * rows. saveBmpFile works out the sizes first, because the headers state them ahead of the data,
 * and collects everything in one ByteWriter before saving.
 */
#include "bmp_file.h"

namespace art {

int dibRowBytes(int width, int bitCount) {
  // Rounds up to whole 32-bit units: 10 pixels at 4 bits are 40 bits, (40 + 31) / 32 = 2 units, 8
  // bytes.
  return (width * bitCount + 31) / 32 * 4;
}

void putInfoHeader(ByteWriter& out, const IndexedImage& image, const BmpLayout& layout,
                   uint32_t sizeImage, int heightFactor) {
  out.put32(40);
  out.put32(static_cast<uint32_t>(image.width));
  // A positive height declares bottom-up rows, matching the loop in putPixelRows.
  out.put32(static_cast<uint32_t>(image.height * heightFactor));
  out.put16(1);
  out.put16(static_cast<uint16_t>(layout.bitCount));
  out.put32(0);  // no compression
  out.put32(sizeImage);
  out.put32(static_cast<uint32_t>(layout.xPelsPerMeter));
  out.put32(static_cast<uint32_t>(layout.yPelsPerMeter));
  out.put32(layout.clrUsed);
  out.put32(layout.clrImportant);
}

void putColourTable(ByteWriter& out, const IndexedImage& image) {
  for (const Rgb& colour : image.colours) {
    out.put8(colour.blue);
    out.put8(colour.green);
    out.put8(colour.red);
    out.put8(0);
  }
}

void putPixelRows(ByteWriter& out, const IndexedImage& image, int bitCount) {
  const int rowBytes = dibRowBytes(image.width, bitCount);
  const int perByte = 8 / bitCount;
  for (int y = image.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(rowBytes, 0);
    for (int x = 0; x < image.width; ++x) {
      // The leftmost pixel takes the high bits: at 4 bits, even x shifts by 4, odd x by 0. Indices
      // aren't masked, so one too large for bitCount spills into its neighbour.
      const int shift = 8 - bitCount * (x % perByte + 1);
      row[x / perByte] |= static_cast<uint8_t>(image.at(x, y) << shift);
    }
    out.putBytes(row);
  }
}

bool saveBmpFile(const std::string& path, const IndexedImage& image, const BmpLayout& layout) {
  const uint32_t sizeImage =
      static_cast<uint32_t>(dibRowBytes(image.width, layout.bitCount) * image.height);
  // Counts the colours putColourTable really writes, not clrUsed: 256 give 1078.
  const uint32_t bitsOffset = 14 + 40 + 4 * static_cast<uint32_t>(image.colours.size());
  ByteWriter out;
  out.put8('B');
  out.put8('M');
  out.put32(bitsOffset + sizeImage);
  out.put32(0);
  out.put32(bitsOffset);
  putInfoHeader(out, image, layout, sizeImage);
  putColourTable(out, image);
  putPixelRows(out, image, layout.bitCount);
  return out.save(path);
}

}  // namespace art
