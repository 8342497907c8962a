// The module's icon: one picture at the four sizes Windows shows, the
// 32 x 32 16-colour image first (icon resource 1, the one our host and
// Windows 3.1 show), the smaller and larger sizes made from it.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "host/core/host_object.h"
#include "host/kernel/module_registry.h"
#include "host/user/controls/icon_resources.h"
#include "resources/resource_ids.h"
#include "tests/resources/art_files.h"
#include "winapi/host.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

namespace {

using art_files::expectFields;
using art_files::read16;
using art_files::read32;
using art_files::readResourceFile;

constexpr size_t kEntries = 4;
constexpr size_t kImages = 6 + kEntries * 16;  // after the directory
constexpr uint32_t kSixteenColourBytes = 40 + 16 * 4 + 32 * 16 + 32 * 4;

struct Entry {
  int size;  // 256 is stored as 0
  int colours;
  int bitCount;
  bool png;
};
constexpr std::array<Entry, kEntries> kExpected = {{
    {32, 16, 4, false},
    {16, 0, 32, false},
    {48, 0, 32, false},
    {256, 0, 32, true},
}};

// The bytes of image `index` as the directory places them.
std::span<const uint8_t> imageBytes(const std::vector<uint8_t>& file, size_t index) {
  const size_t entry = 6 + index * 16;
  return std::span<const uint8_t>(file).subspan(read32(file, entry + 12), read32(file, entry + 8));
}

TEST(Icon, HoldsTheFourSizesWithTheSixteenColourImageFirst) {
  const std::vector<uint8_t> file = readResourceFile("keldoran.ico");
  ASSERT_GT(file.size(), kImages);
  expectFields(file, 0, {{"reserved", 0, 2, 0}, {"type", 2, 2, 1}, {"count", 4, 2, kEntries}});
  uint32_t nextImage = kImages;
  for (size_t i = 0; i < kEntries; ++i) {
    SCOPED_TRACE(kExpected[i].size);
    const Entry& expected = kExpected[i];
    const size_t entry = 6 + i * 16;
    const uint32_t side = expected.size & 0xFF;
    expectFields(file, entry,
                 {{"width, height", 0, 2, side | side << 8},
                  {"colours", 2, 2, static_cast<uint32_t>(expected.colours)},
                  {"planes", 4, 2, 1},
                  {"bit count", 6, 2, static_cast<uint32_t>(expected.bitCount)},
                  {"offset", 12, 4, nextImage}});
    nextImage += read32(file, entry + 8);
    const std::span<const uint8_t> image = imageBytes(file, i);
    ASSERT_GE(image.size(), 40u);
    if (expected.png) {
      // The signature, then IHDR: width and height big-endian, 8-bit RGBA.
      const std::vector<uint8_t> head(image.begin(), image.begin() + 26);
      const std::vector<uint8_t> wanted = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,
                                           0,    0,   13,  'I', 'H',  'D',  'R',  0,    0,
                                           1,    0,   0,   0,   1,    0,    8,    6};
      EXPECT_EQ(head, wanted);
    } else {
      const std::vector<uint8_t> header(image.begin(), image.begin() + 40);
      expectFields(header, 0,
                   {{"biSize", 0, 4, 40},
                    {"biWidth", 4, 4, side},
                    {"biHeight", 8, 4, side * 2},
                    {"biPlanes", 12, 2, 1},
                    {"biBitCount", 14, 2, static_cast<uint32_t>(expected.bitCount)},
                    {"biCompression", 16, 4, 0}});
    }
  }
  EXPECT_EQ(nextImage, file.size()) << "the images follow one another to the end";
  EXPECT_EQ(read32(file, 6 + 8), kSixteenColourBytes);
}

// The board shows through the mask; around it the icon is transparent,
// with black under the mask as Windows expects when it combines the two.
TEST(Icon, MasksEverythingButTheBoard) {
  const std::vector<uint8_t> file = readResourceFile("keldoran.ico");
  ASSERT_GT(file.size(), kImages + kSixteenColourBytes);
  const size_t colourBits = kImages + 40 + 64;
  const size_t maskBits = colourBits + 32 * 16;
  int opaque = 0;
  std::set<int> shown;
  for (int row = 0; row < 32; ++row) {
    for (int x = 0; x < 32; ++x) {
      const bool transparent = (file[maskBits + row * 4 + x / 8] >> (7 - x % 8)) & 1;
      const int colour = (file[colourBits + row * 16 + x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
      if (transparent) {
        EXPECT_EQ(colour, 0) << "row " << row << " column " << x;
      } else {
        ++opaque;
        shown.insert(colour);
      }
    }
  }
  EXPECT_GT(opaque, 32 * 32 / 2);
  EXPECT_LT(opaque, 32 * 32);
  EXPECT_GE(shown.size(), 5u);
}

// The 16-colour picture, decoded as our host decodes icons.
host::controls::IconImage thirtyTwo(const std::vector<uint8_t>& file) {
  std::optional<host::controls::IconImage> image =
      host::controls::decodeIconImage(imageBytes(file, 0));
  EXPECT_TRUE(image);
  return image.value_or(host::controls::IconImage{});
}

// 16 pixels: each pixel is a 2 x 2 square of the picture, as opaque as the
// share of it that is opaque; a square all of one colour keeps it.
TEST(Icon, SixteenPixelsAverageSquaresOfThePicture) {
  const std::vector<uint8_t> file = readResourceFile("keldoran.ico");
  const host::controls::IconImage big = thirtyTwo(file);
  std::optional<host::controls::IconImage> small =
      host::controls::decodeIconImage(imageBytes(file, 1));
  ASSERT_TRUE(small);
  ASSERT_EQ(big.width, 32);
  ASSERT_EQ(small->width, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const uint32_t corners[] = {
          big.argb[(2 * y) * 32 + 2 * x], big.argb[(2 * y) * 32 + 2 * x + 1],
          big.argb[(2 * y + 1) * 32 + 2 * x], big.argb[(2 * y + 1) * 32 + 2 * x + 1]};
      int opaque = 0;
      for (uint32_t c : corners) opaque += (c >> 24) != 0;
      const uint32_t pixel = small->argb[y * 16 + x];
      EXPECT_EQ(pixel >> 24, static_cast<uint32_t>((opaque * 255 + 2) / 4)) << x << "," << y;
      if (opaque == 4 && corners[0] == corners[1] && corners[0] == corners[2] &&
          corners[0] == corners[3]) {
        EXPECT_EQ(pixel, corners[0]) << x << "," << y;
      }
    }
  }
}

// 48 pixels: columns and rows 3k and 3k + 2 lie wholly inside the
// picture's pixels 2k and 2k + 1 and show them exactly.
TEST(Icon, FortyEightPixelsShowThePictureWhereTheyLieInsideItsPixels) {
  const std::vector<uint8_t> file = readResourceFile("keldoran.ico");
  const host::controls::IconImage big = thirtyTwo(file);
  std::optional<host::controls::IconImage> large =
      host::controls::decodeIconImage(imageBytes(file, 2));
  ASSERT_TRUE(large);
  ASSERT_EQ(large->width, 48);
  auto inside = [](int at) { return at % 3 == 1 ? -1 : at / 3 * 2 + (at % 3 == 2); };
  int compared = 0;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      if (inside(x) < 0 || inside(y) < 0) continue;
      const uint32_t source = big.argb[inside(y) * 32 + inside(x)];
      const uint32_t pixel = large->argb[y * 48 + x];
      EXPECT_EQ((source >> 24) ? source : 0u, pixel) << x << "," << y;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 32 * 32);
}

// Group 108 lists the four images; our host, like Windows 3.1, shows the
// 32 x 32 16-colour one (icon resource 1).
TEST(Icon, TheModulesGroupListsTheSizesAndOurHostShowsThe16ColourImage) {
  host::resetHost();
  const HINSTANCE instance =
      host::registerModule("KELDORAN", keldoranResources, keldoranResourcesSize);
  const std::span<const uint8_t> group =
      host::findResourceData(instance, MAKEINTRESOURCE(IDI_KELDORAN), RT_GROUP_ICON);
  const std::vector<uint8_t> bytes(group.begin(), group.end());
  ASSERT_EQ(bytes.size(), 6u + kEntries * 14);
  EXPECT_EQ(read16(bytes, 4), kEntries);
  for (size_t i = 0; i < kEntries; ++i) {
    SCOPED_TRACE(kExpected[i].size);
    const uint32_t side = kExpected[i].size & 0xFF;
    expectFields(bytes, 6 + i * 14,
                 {{"width, height", 0, 2, side | side << 8},
                  {"bit count", 6, 2, static_cast<uint32_t>(kExpected[i].bitCount)},
                  {"icon id", 12, 2, static_cast<uint32_t>(i + 1)}});
  }
  EXPECT_EQ(host::controls::chooseGroupImage(group), std::optional<uint16_t>(1));
  host::resetHost();
}

}  // namespace
