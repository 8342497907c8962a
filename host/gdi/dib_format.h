// Device-independent bitmaps: checking a header against what it describes,
// and turning the pixel bits into surface pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "winapi/host.h"

namespace host::gdi {

struct DibLayout {
  int width = 0;
  int height = 0;  // rows, always positive
  bool topDown = false;
  int bitCount = 0;
  size_t headerBytes = 0;
  size_t colorCount = 0;  // colour-table entries that follow the header
  size_t rowBytes = 0;    // padded to 32 bits
  size_t imageBytes = 0;
};

// The layout of an uncompressed 1-, 4-, 8- or 24-bit DIB; none when the
// header is malformed or describes more than a bitmap may hold.
std::optional<DibLayout> readDibLayout(const BITMAPINFOHEADER& header);

// A DIB held in one block (header, colour table, bits), as a bitmap
// resource is: every part checked to lie inside the block.
struct PackedDib {
  BITMAPINFOHEADER header{};
  DibLayout layout;
  const RGBQUAD* colors = nullptr;  // layout.colorCount entries
  const uint8_t* bits = nullptr;    // layout.imageBytes bytes
};
std::optional<PackedDib> readPackedDib(std::span<const uint8_t> block);

// The rows as surface pixels, top row first; a pixel index past the colour
// table gives black.
std::vector<uint32_t> decodeDib(const DibLayout& layout, const std::vector<uint32_t>& colors,
                                const uint8_t* bits);

// The colour table as surface pixels.
std::vector<uint32_t> tableColors(const RGBQUAD* colors, size_t count);

}  // namespace host::gdi
