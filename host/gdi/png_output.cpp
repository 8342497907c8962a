// PNG files of the screen or any 32-bit picture, for snapshots and tests.
#include <png.h>

#include <cstdio>
#include <memory>

#include "host/gdi/gdi_internal.h"

namespace host::gdi {

bool writePng(const std::string& path, int width, int height, const uint32_t* pixels,
              int pitchPixels) {
  if (width <= 0 || height <= 0 || !pixels) return false;
  // The pitch counts pixels, not bytes, and 0 means that the rows follow each other without a gap.
  const size_t pitch = static_cast<size_t>(pitchPixels == 0 ? width : pitchPixels);
  // The smart pointer closes the file on each return below. Opening with "wb" empties an existing
  // file, so a later failure does not bring its old content back.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // The row buffer is made before setjmp, so a jump back there does not skip its construction and
  // the return still frees it.
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  // With no error handler given, libpng jumps back here when a later call fails.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint32_t* source = pixels + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < width; ++x) {
      // Pixel 0x00123456 is written as the bytes 0x12, 0x34, 0x56; its top byte is dropped.
      row[x * 3] = static_cast<png_byte>(source[x] >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(source[x] >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(source[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing brings out write errors still hidden by buffering.
  return std::fflush(file.get()) == 0;
}

bool writeScreenPng(const std::string& path) {
  return writePng(path, screenWidth(), screenHeight(), screenPixels(), screenPitch());
}

}  // namespace host::gdi
