// A fresh host with a small screen for each GDI test, which ends by checking
// that no GDI object outlived it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/core/host_object.h"
#include "host/gdi/gdi_internal.h"

namespace gdi_test {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetHost();
    host::gdi::setScreenSize(kScreenWidth, kScreenHeight);
  }
  void TearDown() override {
    host::gdi::ObjectCounts live = host::gdi::liveObjects();
    EXPECT_EQ(live.total(), 0) << "dcs " << live.dcs << " bitmaps " << live.bitmaps << " brushes "
                               << live.brushes << " pens " << live.pens << " palettes "
                               << live.palettes << " fonts " << live.fonts << " icons "
                               << live.icons;
  }

  static constexpr int kScreenWidth = 40;
  static constexpr int kScreenHeight = 30;
};

// A display context over the given screen rectangles, ended with the scope.
class DisplayDC {
 public:
  explicit DisplayDC(POINT origin = {0, 0}, std::vector<RECT> visible = {{0, 0, 32767, 32767}})
      : dc_(host::gdi::createDisplayDC(origin, visible)) {}
  ~DisplayDC() { host::gdi::deleteDisplayDC(dc_); }
  DisplayDC(const DisplayDC&) = delete;
  DisplayDC& operator=(const DisplayDC&) = delete;
  operator HDC() const { return dc_; }

 private:
  HDC dc_;
};

inline uint32_t screen(int x, int y) {
  return host::gdi::screenPixel(x, y);
}

// The screen rows of a box as text, one character per pixel from `legend`
// (pixel value -> character), '?' for any other value: failures show pictures.
inline std::string picture(int left, int top, int right, int bottom,
                           const std::vector<std::pair<uint32_t, char>>& legend) {
  std::string text;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      char c = '?';
      for (const auto& [value, symbol] : legend) {
        if (screen(x, y) == value) c = symbol;
      }
      text += c;
    }
    text += '\n';
  }
  return text;
}

// A packed DIB (header, colour table, rows) built in memory.
struct DibBlock {
  std::vector<uint8_t> bytes;

  BITMAPINFOHEADER& header() { return *reinterpret_cast<BITMAPINFOHEADER*>(bytes.data()); }
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(bytes.data()); }
  const uint8_t* bits() const {
    const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data());
    size_t colors = h->biClrUsed ? h->biClrUsed : (h->biBitCount <= 8 ? 1u << h->biBitCount : 0);
    return bytes.data() + h->biSize + 4 * colors;
  }
};

// rows: top row first, one colour-table index (or 0x00RRGGBB for 24 bits) per pixel.
inline DibBlock makeDib(int bitCount, const std::vector<uint32_t>& table,
                        const std::vector<std::vector<uint32_t>>& rows, bool topDown) {
  int width = static_cast<int>(rows.at(0).size());
  int height = static_cast<int>(rows.size());
  size_t rowBytes = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
  DibBlock dib;
  dib.bytes.resize(40 + 4 * table.size() + rowBytes * height);
  BITMAPINFOHEADER h{};
  h.biSize = 40;
  h.biWidth = width;
  h.biHeight = topDown ? -height : height;
  h.biPlanes = 1;
  h.biBitCount = static_cast<WORD>(bitCount);
  h.biClrUsed = static_cast<DWORD>(table.size());
  std::memcpy(dib.bytes.data(), &h, sizeof h);
  for (size_t i = 0; i < table.size(); ++i) {
    uint8_t* q = dib.bytes.data() + 40 + 4 * i;
    q[0] = table[i] & 0xFF;
    q[1] = (table[i] >> 8) & 0xFF;
    q[2] = (table[i] >> 16) & 0xFF;
  }
  uint8_t* bits = dib.bytes.data() + 40 + 4 * table.size();
  for (int r = 0; r < height; ++r) {
    int stored = topDown ? r : height - 1 - r;
    uint8_t* row = bits + rowBytes * stored;
    for (int x = 0; x < width; ++x) {
      uint32_t v = rows[r][x];
      switch (bitCount) {
        case 1:
          row[x / 8] |= (v & 1) << (7 - x % 8);
          break;
        case 4:
          row[x / 2] |= (v & 0xF) << (x % 2 ? 0 : 4);
          break;
        case 8:
          row[x] = static_cast<uint8_t>(v);
          break;
        default:
          row[x * 3] = v & 0xFF;
          row[x * 3 + 1] = (v >> 8) & 0xFF;
          row[x * 3 + 2] = (v >> 16) & 0xFF;
      }
    }
  }
  return dib;
}

}  // namespace gdi_test
