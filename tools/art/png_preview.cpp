/*
 * Writes an indexed image as an 8-bit RGB PNG through libpng, looking each index up in the colour
 * table and enlarging each pixel to a square of scale x scale.
 */
#include "png_preview.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace art {

bool savePngPreview(const std::string& path, const IndexedImage& image, int scale) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // The null test must come first, as png_jmpbuf needs a valid png. libpng reports an error by
  // jumping back to this setjmp, which then returns nonzero.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  const int width = image.width * scale;
  png_init_io(png, file);
  png_set_IHDR(png, info, width, image.height * scale, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(width * 3);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The division repeats columns: at scale 3, output columns 0 to 2 read image column 0.
      const Rgb& colour = image.colours[image.at(x / scale, y)];
      row[x * 3] = colour.red;
      row[x * 3 + 1] = colour.green;
      row[x * 3 + 2] = colour.blue;
    }
    // Rows are repeated by writing the same buffer scale times.
    for (int copy = 0; copy < scale; ++copy) {
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered bytes, so a write error can still show up here.
  return std::fclose(file) == 0;
}

}  // namespace art
