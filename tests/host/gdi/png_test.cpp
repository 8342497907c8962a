// PNG files of the screen read back as the same pixels.
#include <png.h>

#include <cstdio>
#include <filesystem>

#include "tests/host/gdi/gdi_test_support.h"

namespace gdi_test {
namespace {

using PngTest = GdiTest;

// Writes the screen to a PNG file and reads it back through libpng's simplified API, so that the
// two can be compared as 0x00RRGGBB values. The reader asks for 8-bit RGB and joins each three
// bytes into one pixel. On failure it returns an empty vector and leaves the width and height as
// they were.
std::vector<uint32_t> readPng(const std::string& path, int* width, int* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  std::vector<uint32_t> pixels(rgb.size() / 3);
  for (size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = (uint32_t{rgb[i * 3]} << 16) | (uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
  }
  return pixels;
}

TEST_F(PngTest, ScreenSnapshotHoldsTheScreensPixels) {
  DisplayDC dc;
  SetPixel(dc, 0, 0, RGB(0x12, 0x34, 0x56));
  SetPixel(dc, 39, 29, RGB(0xFE, 0xDC, 0xBA));
  // The process id keeps test runs going on at the same time from sharing a file.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("keldoran_png_test_" + std::to_string(::getpid()) + ".png"))
                         .string();
  ASSERT_TRUE(host::gdi::writeScreenPng(path));
  int width = 0, height = 0;
  std::vector<uint32_t> pixels = readPng(path, &width, &height);
  // The file is removed before the assertions, which could end the test early and leave it behind.
  std::filesystem::remove(path);
  ASSERT_EQ(width, 40);
  ASSERT_EQ(height, 30);
  EXPECT_EQ(pixels[0], 0x123456u);
  // Index 1199 is the last pixel, (39, 29).
  EXPECT_EQ(pixels[40 * 30 - 1], 0xFEDCBAu);
  EXPECT_EQ(pixels[1], 0u);
  EXPECT_FALSE(host::gdi::writePng("/nonexistent-folder/x.png", 1, 1, pixels.data()));
  // A width of zero is refused even with a path that could be written.
  EXPECT_FALSE(host::gdi::writePng(path, 0, 1, pixels.data()));
}

}  // namespace
}  // namespace gdi_test
