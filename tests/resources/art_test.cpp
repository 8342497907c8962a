// The shipped art holds to the shapes the module's display relies on: the
// glyph table, the chalk strip, the board picture and the icon, read from the
// resources folder exactly as the resource script takes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "host/core/host_object.h"
#include "host/kernel/module_registry.h"
#include "resources/resource_ids.h"
#include "tests/resources/art_files.h"
#include "winapi/host.h"

// The array is declared without a bound, so sizeof cannot measure it here and the length comes as
// a second symbol.
extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

namespace {

using art_files::expectFields;
using art_files::read16;
using art_files::read32;
using art_files::readResourceFile;

// Stored with the file header that the resource compiler strips.
constexpr size_t kFileHeader = 14;

// ---- the compiled module ---------------------------------------------

// The module carries each file whole: bitmaps without their file header,
// the icon's first image (32 x 32, 16 colours) without the icon directory,
// which becomes group 108 (the group's entries: icon_test.cpp).
TEST(CompiledResources, CarryTheArtFiles) {
  host::resetHost();
  const HINSTANCE instance =
      host::registerModule("KELDORAN", keldoranResources, keldoranResourcesSize);
  struct Case {
    int id;
    LPCSTR type;
    const char* file;
    size_t skip;
    size_t length;  // 0: to the end of the file
  };
  const Case cases[] = {
      {IDB_BOARD, RT_BITMAP, "board.bmp", kFileHeader, 0},
      {IDB_CHALK_STRIP, RT_BITMAP, "chalk.bmp", kFileHeader, 0},
      {IDR_GLYPH_TABLE, MAKEINTRESOURCE(RT_KELDORAN_DATA), "glyphs.bin", 0, 0},
      {1, RT_ICON, "keldoran.ico", 6 + 4 * 16, 40 + 16 * 4 + 32 * 16 + 32 * 4},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> file = readResourceFile(c.file);
    const std::span<const uint8_t> data =
        host::findResourceData(instance, MAKEINTRESOURCE(c.id), c.type);
    ASSERT_GT(file.size(), c.skip + c.length) << c.file;
    const auto end = c.length ? file.begin() + c.skip + c.length : file.end();
    EXPECT_TRUE(std::equal(data.begin(), data.end(), file.begin() + c.skip, end)) << c.file;
  }
  host::resetHost();
}

// ---- glyph table -------------------------------------------------------

const std::vector<uint16_t> kColumns = {
    0,   5,   11,  25,  35,  55,  65,  68,  75,  83,  94,  105, 108,  119,  122, 135,
    148, 152, 164, 176, 189, 202, 217, 226, 239, 252, 255, 258, 269,  279,  290, 297,
    317, 329, 339, 356, 369, 382, 396, 410, 423, 428, 439, 454, 466,  487,  502, 516,
    532, 553, 569, 582, 596, 611, 628, 644, 655, 666, 680, 687, 701,  709,  717, 730,
    736, 746, 756, 766, 776, 785, 797, 807, 817, 821, 829, 839, 843,  857,  866, 876,
    884, 896, 903, 915, 926, 936, 945, 958, 968, 979, 990, 998, 1002, 1010, 1020};

// Entry k is the left column of character 0x21 + k and the next entry is its end, so '!' is 5 - 0
// = 5 wide. Valid for 0x21 to 0x7E; a space would index outside the table.
int widthOf(char c) {
  return kColumns[c - 0x20] - kColumns[c - 0x21];
}

TEST(GlyphTable, HoldsTheStripColumnsThenAZeroWord) {
  const std::vector<uint8_t> bytes = readResourceFile("glyphs.bin");
  // 94 glyphs need 95 boundaries, and the closing zero makes 96 words.
  ASSERT_EQ(bytes.size(), 96u * 2);
  for (size_t k = 0; k < kColumns.size(); ++k) {
    EXPECT_EQ(read16(bytes, 2 * k), kColumns[k]) << "entry " << k;
  }
  EXPECT_EQ(read16(bytes, 2 * 95), 0u);
}

TEST(GlyphTable, WidthsGrowFromThreeToTwentyOne) {
  int total = 0;
  for (char c = 0x21; c <= 0x7E; ++c) {
    EXPECT_GE(widthOf(c), 3) << c;
    EXPECT_LE(widthOf(c), 21) << c;
    total += widthOf(c);
  }
  // The widths are differences of neighbouring entries, so their sum is the last entry less the
  // first: the whole strip, with no gap or overlap.
  EXPECT_EQ(total, 1020);
  for (char c : std::string("',.:;")) {
    EXPECT_EQ(widthOf(c), 3) << c;
  }
  for (char c : std::string("MQ")) {
    EXPECT_EQ(widthOf(c), 21) << c;
  }
}

// ---- chalk strip -------------------------------------------------------

constexpr int kStripWidth = 1020;
constexpr int kStripHeight = 28;
// 1020 pixels at one bit are 127.5 bytes, and bitmap rows are padded to a multiple of 4.
constexpr size_t kStripRowBytes = 128;

// Loads the strip for each test and reads it by pixel and by glyph. The size assert in SetUp stops
// a test before its body runs, so chalk can index the bytes without a check as long as x and y lie
// in the strip.
class ChalkStrip : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = readResourceFile("chalk.bmp");
    ASSERT_EQ(file_.size(), kFileHeader + 3632);
  }
  size_t bitsOffset() const { return kFileHeader + 40 + 2 * 4; }
  // Row 0 is the top row; the file stores rows bottom-up.
  bool chalk(int x, int y) const {
    // The leftmost pixel is the top bit of its byte. For x = 10, y = 27 this reads byte 1 of the
    // first stored row and takes bit 5.
    const uint8_t byte = file_[bitsOffset() + (kStripHeight - 1 - y) * kStripRowBytes + x / 8];
    return (byte >> (7 - x % 8)) & 1;
  }
  // Lowest and highest rows with chalk in a glyph's span; -1 when empty.
  int bottomRow(char c) const {
    // Searches upwards from the bottom, so the first chalk found is the glyph's lowest row. Rows
    // count downwards: a larger result lies lower.
    for (int y = kStripHeight - 1; y >= 0; --y) {
      for (int x = kColumns[c - 0x21]; x < kColumns[c - 0x20]; ++x) {
        if (chalk(x, y)) return y;
      }
    }
    return -1;
  }
  std::vector<uint8_t> file_;
};

TEST_F(ChalkStrip, HasTheOneBitHeaderAndBlackWhiteColours) {
  // The sizes hang together: 40 for the header, 8 for two colours and 28 * 128 = 3584 for the bits
  // make 3632, and the bits start at 14 + 48 = 62.
  expectFields(file_, 0,
               {{"bfType", 0, 2, 0x4D42}, {"bfSize", 2, 4, 14 + 3632}, {"bfOffBits", 10, 4, 62}});
  expectFields(file_, kFileHeader,
               {{"biSize", 0, 4, 40},
                {"biWidth", 4, 4, 1020},
                {"biHeight", 8, 4, 28},
                {"biPlanes", 12, 2, 1},
                {"biBitCount", 14, 2, 1},
                {"biCompression", 16, 4, 0},
                {"biSizeImage", 20, 4, 3584},
                {"biXPelsPerMeter", 24, 4, 3790},
                {"biYPelsPerMeter", 28, 4, 3800},
                {"biClrUsed", 32, 4, 0},
                {"biClrImportant", 36, 4, 0},
                {"colour 0", 40, 4, 0x00000000},
                {"colour 1", 44, 4, 0x00FFFFFF}});
}

TEST_F(ChalkStrip, LeavesTheRowPaddingClear) {
  for (int y = 0; y < kStripHeight; ++y) {
    // The last pixels of a row take the upper half of its last byte, so the lower four bits are
    // padding. Stored order will do here, as all rows are checked.
    EXPECT_EQ(file_[bitsOffset() + y * kStripRowBytes + kStripRowBytes - 1] & 0x0F, 0)
        << "row " << y;
  }
}

// Each glyph is drawn into its own span: it has chalk, and it spreads across
// most of the span's width rather than sitting shifted or shrunk inside it.
TEST_F(ChalkStrip, EveryGlyphFillsItsOwnSpan) {
  for (char c = 0x21; c <= 0x7E; ++c) {
    const int left = kColumns[c - 0x21];
    const int width = widthOf(c);
    int first = -1;
    int last = -1;
    for (int x = left; x < left + width; ++x) {
      for (int y = 0; y < kStripHeight; ++y) {
        if (chalk(x, y)) {
          // Columns run left to right, so first keeps the earliest column with chalk and last is
          // overwritten up to the final one.
          first = first < 0 ? x : first;
          last = x;
        }
      }
    }
    ASSERT_GE(first, 0) << "no chalk in '" << c << "'";
    // Whole-number division rounds the limit down: a glyph 21 wide must spread over 12 columns,
    // one 3 wide over 1.
    EXPECT_GE(last - first + 1, width * 6 / 10) << "'" << c << "' is too narrow for its span";
  }
}

TEST_F(ChalkStrip, GlyphsShareOneBaselineWithDescendersBelowIt) {
  // J and Q are in neither list, so nothing is required of how far down they reach.
  const std::string sitting = "ABCDEFGHIKLMNOPRSTUVWXYZabcdefhiklmnorstuvwxz0123456789";
  std::vector<int> bottoms;
  for (char c : sitting) bottoms.push_back(bottomRow(c));
  std::vector<int> sorted = bottoms;
  std::sort(sorted.begin(), sorted.end());
  // The median is used because a few glyphs with a stray bottom row cannot move it, as they would
  // an average.
  const int baseline = sorted[sorted.size() / 2];
  for (size_t i = 0; i < sitting.size(); ++i) {
    EXPECT_NEAR(bottoms[i], baseline, 1) << "'" << sitting[i] << "' is off the baseline";
  }
  for (char c : std::string("gjpqy")) {
    EXPECT_GE(bottomRow(c), baseline + 3) << "'" << c << "' has no descender";
  }
}

// Down the x-height a lowercase letter's ink comes near both sides of its
// span: a letter that leaves one side bare reads as a break in the word.
TEST_F(ChalkStrip, LowercaseLettersLeaveNoSideOfTheirSpanBare) {
  std::vector<int> bottoms;
  for (char c : std::string("acemnorsuvwxz")) bottoms.push_back(bottomRow(c));
  std::sort(bottoms.begin(), bottoms.end());
  const int baseline = bottoms[bottoms.size() / 2];
  for (char c = 'a'; c <= 'z'; ++c) {
    const int left = kColumns[c - 0x21];
    const int width = widthOf(c);
    int rows = 0;
    int bareLeft = 0;
    int bareRight = 0;
    // Thirteen rows, from the baseline up. Rows without ink, such as a gap under the dot of an i,
    // are skipped below and do not count as bare.
    for (int y = baseline - 12; y <= baseline; ++y) {
      int first = -1;
      int last = -1;
      for (int x = 0; x < width; ++x) {
        if (chalk(left + x, y)) {
          first = first < 0 ? x : first;
          last = x;
        }
      }
      if (first >= 0) {
        ++rows;
        bareLeft += first;
        bareRight += width - 1 - last;
      }
    }
    ASSERT_GT(rows, 0) << "'" << c << "'";
    // Compares the average bare width per inked row without dividing: 12 inked rows allow 45 empty
    // columns in total.
    EXPECT_LE(bareLeft, 3.75 * rows) << "'" << c << "' leaves its left side bare";
    EXPECT_LE(bareRight, 3.75 * rows) << "'" << c << "' leaves its right side bare";
  }
}

// ---- board picture -----------------------------------------------------

constexpr int kBoardWidth = 490;
constexpr int kBoardHeight = 370;
// 490 one-byte pixels padded to a multiple of 4, which leaves two spare bytes a row.
constexpr size_t kBoardRowBytes = 492;

struct Rect {
  int left, top, right, bottom;  // inclusive
};

// Loads the board for each test and reads it as colour table indexes, not as RGB values. As with
// the strip, the size assert in SetUp is what lets index() go without a bounds check: 40 + 1024 +
// 492 * 370 = 183104.
class BoardPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = readResourceFile("board.bmp");
    ASSERT_EQ(file_.size(), kFileHeader + 183104);
  }
  size_t bitsOffset() const { return kFileHeader + 40 + 256 * 4; }
  // Origin top left; the file stores rows bottom-up.
  uint8_t index(int x, int y) const {
    // The top left pixel lies in the last stored row, at 1078 + 369 * 492 = 182626.
    return file_[bitsOffset() + (kBoardHeight - 1 - y) * kBoardRowBytes + x];
  }
  std::set<uint8_t> coloursIn(const Rect& r) const {
    std::set<uint8_t> found;
    for (int y = r.top; y <= r.bottom; ++y) {
      for (int x = r.left; x <= r.right; ++x) found.insert(index(x, y));
    }
    return found;
  }
  std::vector<uint8_t> file_;
};

TEST_F(BoardPicture, HasTheEightBitHeaderAndAFullColourTable) {
  expectFields(
      file_, 0,
      {{"bfType", 0, 2, 0x4D42}, {"bfSize", 2, 4, 14 + 183104}, {"bfOffBits", 10, 4, 14 + 1064}});
  expectFields(file_, kFileHeader,
               {{"biSize", 0, 4, 40},
                {"biWidth", 4, 4, 490},
                {"biHeight", 8, 4, 370},
                {"biPlanes", 12, 2, 1},
                {"biBitCount", 14, 2, 8},
                {"biCompression", 16, 4, 0},
                {"biSizeImage", 20, 4, 182040},
                {"biXPelsPerMeter", 24, 4, 11810},
                {"biYPelsPerMeter", 28, 4, 11810},
                {"biClrUsed", 32, 4, 256},
                {"biClrImportant", 36, 4, 256},
                {"colour 0", 40, 4, 0x00000000},
                {"colour 255", 40 + 255 * 4, 4, 0x00FFFFFF}});
}

TEST_F(BoardPicture, UsesFifteenColoursAndClearRowPadding) {
  EXPECT_EQ(coloursIn({0, 0, kBoardWidth - 1, kBoardHeight - 1}).size(), 15u);
  for (int y = 0; y < kBoardHeight; ++y) {
    // The first byte after the row's pixels; it and the next one are the padding.
    const size_t end = bitsOffset() + y * kBoardRowBytes + kBoardWidth;
    EXPECT_EQ(file_[end] | file_[end + 1], 0) << "row " << y;
  }
}

// The writing surface is pure black but for the eraser's top; the border is
// black and everything between them is frame, ledge or what lies on it.
TEST_F(BoardPicture, KeepsItsAreas) {
  struct Case {
    const char* area;
    Rect rect;
    bool black;
  };
  // Together these rectangles cover the whole picture, and only the border strips overlap, at the
  // corners. Moving an edge by one pixel means moving its neighbour's too, or a black pixel ends
  // up in a rectangle that must have none.
  const Case cases[] = {
      {"border, top", {0, 0, 489, 3}, true},
      {"border, bottom", {0, 367, 489, 369}, true},
      {"border, left", {0, 0, 3, 369}, true},
      {"border, right", {487, 0, 489, 369}, true},
      {"frame, top bar", {4, 4, 486, 47}, false},
      {"frame, left bar", {4, 48, 48, 306}, false},
      {"frame, right bar", {439, 48, 486, 306}, false},
      {"ledge", {4, 307, 486, 366}, false},
      {"surface above the eraser", {49, 48, 438, 293}, true},
      {"surface left of the eraser", {49, 294, 292, 306}, true},
      {"surface right of the eraser", {404, 294, 438, 306}, true},
      {"eraser's top", {293, 294, 403, 306}, false},
  };
  for (const Case& c : cases) {
    const std::set<uint8_t> colours = coloursIn(c.rect);
    if (c.black) {
      // Index 0 is the black of the colour table, so a black area must hold that index alone.
      // Another index would fail even if its table entry were black as well.
      EXPECT_EQ(colours, std::set<uint8_t>{0}) << c.area;
    } else {
      EXPECT_EQ(colours.count(0), 0u) << c.area;
    }
  }
}

// Paint on the top bar in colours the side bars do not have, grained wood in
// several tones, and white chalk lying on the ledge.
TEST_F(BoardPicture, ShowsLetteringWoodAndChalk) {
  const std::set<uint8_t> top = coloursIn({4, 4, 486, 47});
  std::set<uint8_t> sides = coloursIn({4, 48, 48, 306});
  sides.merge(coloursIn({439, 48, 486, 306}));
  EXPECT_GE(sides.size(), 4u);
  // One colour on the top bar that neither side bar has is enough to show that something is
  // painted there.
  EXPECT_TRUE(std::any_of(top.begin(), top.end(), [&](uint8_t c) { return !sides.count(c); }));
  EXPECT_EQ(coloursIn({4, 307, 486, 366}).count(255), 1u);
}

}  // namespace
