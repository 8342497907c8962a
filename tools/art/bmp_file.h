// Device-independent bitmap files (BITMAPFILEHEADER, BITMAPINFOHEADER,
// colour table, bottom-up rows padded to four bytes), as the resource
// compiler takes them.
#pragma once

#include <cstdint>
#include <string>

#include "byte_writer.h"
#include "indexed_image.h"

namespace art {

struct BmpLayout {
  int bitCount = 8;  // 1, 4 or 8
  int32_t xPelsPerMeter = 0;
  int32_t yPelsPerMeter = 0;
  uint32_t clrUsed = 0;
  uint32_t clrImportant = 0;
};

// Bytes per stored row: the index bits of one row, padded to four bytes.
int dibRowBytes(int width, int bitCount);

// The 40-byte BITMAPINFOHEADER; `heightFactor` 2 gives an icon's doubled height.
void putInfoHeader(ByteWriter& out, const IndexedImage& image, const BmpLayout& layout,
                   uint32_t sizeImage, int heightFactor = 1);

// The colour table (blue, green, red, reserved for each colour).
void putColourTable(ByteWriter& out, const IndexedImage& image);

// The pixel rows, bottom-up, `bitCount` bits per index.
void putPixelRows(ByteWriter& out, const IndexedImage& image, int bitCount);

// A whole .bmp file: file header and the DIB. False when it cannot be written.
bool saveBmpFile(const std::string& path, const IndexedImage& image, const BmpLayout& layout);

}  // namespace art
