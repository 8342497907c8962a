/*
 * Encodes an RGBA picture as PNG in memory: libpng is given a callback that appends each piece to
 * a vector instead of writing to a file. Its errors jump back to the setjmp in encodePng, which
 * then frees the structs and returns an empty vector.
 */
#include "png_bytes.h"

#include <png.h>

namespace art {

namespace {

void append(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

// Does nothing, but must be passed: given null, libpng may fall back to its own flush, which
// expects a FILE.
void flush(png_structp) {}

}  // namespace

std::vector<uint8_t> encodePng(const RgbaImage& image) {
  std::vector<uint8_t> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null png leaves info null too, so setjmp is never reached without a struct.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &bytes, append, flush);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(image.width * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgba& pixel = image.at(x, y);
      row[x * 4] = pixel.red;
      row[x * 4 + 1] = pixel.green;
      row[x * 4 + 2] = pixel.blue;
      row[x * 4 + 3] = pixel.alpha;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

}  // namespace art
