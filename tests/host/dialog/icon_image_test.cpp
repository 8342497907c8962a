// Reading a module's icon group and its image.
#include <gtest/gtest.h>

#include "host/core/host_object.h"
#include "host/kernel/module_registry.h"
#include "host/user/controls/icon_resources.h"

// The array is declared without a length, so its size has to come along in a variable of its own.
extern const unsigned char dialogsResources[];
extern const unsigned long dialogsResourcesSize;

namespace {

using host::controls::chooseGroupImage;
using host::controls::decodeIconImage;

class IconImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset before as well as after each test, so no module registered elsewhere is found and
    // "ICONS" does not outlive the test.
    host::resetHost();
    instance = host::registerModule("ICONS", dialogsResources, dialogsResourcesSize);
  }
  void TearDown() override { host::resetHost(); }
  HINSTANCE instance;
};

// A group holds no pixels, only a list of images. The number chosen from it is the name under
// which the image itself is found.
TEST_F(IconImageTest, TheGroupLeadsToAnImageWithItsColoursAndMask) {
  std::optional<uint16_t> imageId =
      chooseGroupImage(host::findResourceData(instance, MAKEINTRESOURCE(600), RT_GROUP_ICON));
  ASSERT_TRUE(imageId);
  std::optional<host::controls::IconImage> image =
      decodeIconImage(host::findResourceData(instance, MAKEINTRESOURCE(*imageId), RT_ICON));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 32);
  ASSERT_EQ(image->height, 32);
  struct Row {
    int x, y;
    uint32_t argb;
  };
  // Clear border, red square, green centre; the top row comes first.
  for (Row row : {Row{0, 0, 0x00000000}, Row{31, 1, 0x00000000}, Row{2, 2, 0xFFFF0000},
                  Row{29, 29, 0xFFFF0000}, Row{12, 12, 0xFF00FF00}, Row{19, 19, 0xFF00FF00},
                  Row{20, 19, 0xFFFF0000}}) {
    SCOPED_TRACE(testing::Message() << row.x << "," << row.y);
    // Pixels lie row by row, 32 to a row: (20, 19) is entry 19 * 32 + 20 = 628. An alpha of 0
    // marks what the mask leaves clear.
    EXPECT_EQ(image->argb[row.y * 32 + row.x], row.argb);
  }
}

TEST_F(IconImageTest, DamagedDataIsRefused) {
  std::span<const uint8_t> group =
      host::findResourceData(instance, MAKEINTRESOURCE(600), RT_GROUP_ICON);
  // A group begins with a 6-byte header, so 5 bytes cut into it; the next line cuts the last entry
  // instead.
  EXPECT_FALSE(chooseGroupImage(group.first(5)));
  EXPECT_FALSE(chooseGroupImage(group.first(group.size() - 1)));
  std::span<const uint8_t> image =
      host::findResourceData(instance, MAKEINTRESOURCE(*chooseGroupImage(group)), RT_ICON);
  // One byte short of the 40-byte bitmap header; below, the header is whole but the pixel data
  // ends a byte early.
  EXPECT_FALSE(decodeIconImage(image.first(39)));
  EXPECT_FALSE(decodeIconImage(image.first(image.size() - 1)));
  // A copy, because the resource data is read-only.
  std::vector<uint8_t> compressed(image.begin(), image.end());
  compressed[16] = 1;  // run-length compression is not an icon's
  EXPECT_FALSE(decodeIconImage(compressed));
}

}  // namespace
