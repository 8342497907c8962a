// Generates the module's art into a resources folder:
//   keldoran-art RESOURCES_DIR [PREVIEW_DIR]
// writes chalk.bmp, glyphs.bin, board.bmp and keldoran.ico, and, given a
// preview folder, PNG views of them to look at.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "bmp_file.h"
#include "board_picture.h"
#include "byte_writer.h"
#include "chalk_strip.h"
#include "glyph_table_file.h"
#include "icon_file.h"
#include "icon_picture.h"
#include "icon_sizes.h"
#include "png_bytes.h"
#include "png_preview.h"
#include "sample_text.h"

namespace {

// Both fonts are read from these absolute paths, so a run on a machine without either of them ends
// in an error.
const char* const kChalkFont = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
const char* const kLetteringFont = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
// The seeds are constants, so no run varies them. The chalk seed also goes to every sample text
// set below, not just to the strip.
constexpr uint32_t kChalkSeed = 1991;
constexpr uint32_t kBoardSeed = 1992;

// Returns false in every case, so a caller can report and give up in one expression, as in `return
// fail(...)` or `save(...) || fail(...)`.
bool fail(const std::string& what) {
  std::fprintf(stderr, "keldoran-art: %s\n", what.c_str());
  return false;
}

// A preview that cannot be written is said, not skipped in silence.
bool writePreview(const std::string& path, const art::IndexedImage& image, int scale) {
  return art::savePngPreview(path, image, scale) || fail("cannot write the preview " + path);
}

// The preview folder is made if it is missing, with its parents.
bool makePreviewFolder(const std::string& folder) {
  std::error_code error;
  // The return value is ignored because it is false for a folder that already exists. The error
  // code and the folder test below decide instead.
  std::filesystem::create_directories(folder, error);
  if (!error && std::filesystem::is_directory(folder, error)) return true;
  return fail("cannot make the preview folder " + folder +
              (error ? ": " + error.message() : ": not a folder"));
}

// Receives the strip that main drew once for both this and makeBoard. The resources are written
// before the previews, so a failed preview still leaves chalk.bmp and glyphs.bin in place.
bool makeChalk(const std::string& out, const std::string& preview,
               const std::optional<art::IndexedImage>& strip) {
  if (!strip) {
    return fail(std::string("cannot read the chalk font ") + kChalkFont);
  }
  art::BmpLayout layout;
  // One bit per pixel is enough, as the strip holds only the indices 0 and 1.
  layout.bitCount = 1;
  layout.xPelsPerMeter = 3790;
  layout.yPelsPerMeter = 3800;
  if (!art::saveBmpFile(out + "/chalk.bmp", *strip, layout)) {
    return fail("cannot write chalk.bmp");
  }
  if (!art::saveGlyphTable(out + "/glyphs.bin")) {
    return fail("cannot write glyphs.bin");
  }
  if (!preview.empty()) {
    if (!writePreview(preview + "/chalk.png", *strip, 3)) return false;
    const art::IndexedImage sample = art::composeSample(
        *strip, "The quick brown fox jumps over 13 lazy dogs; Mercury's day: 176 Earth days!",
        kChalkSeed);
    if (!writePreview(preview + "/sample.png", sample, 2)) return false;
    // The string runs through all 94 glyphs of the strip in character order, from 0x21 to 0x7E,
    // with the quote and the backslash escaped.
    const art::IndexedImage all = art::composeSample(
        *strip,
        "!\"#$%&'()*+,-./"
        "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
        kChalkSeed);
    if (!writePreview(preview + "/characters.png", all, 2)) return false;
    // Words with the narrow letters that most easily fall apart.
    const art::IndexedImage words = art::composeSample(
        *strip, "Nothing they often even light fifty jiffy little 1111", kChalkSeed);
    if (!writePreview(preview + "/words.png", words, 1)) return false;
    if (!writePreview(preview + "/words-3x.png", words, 3)) return false;
  }
  return true;
}

// Uses the strip only for the preview, and dereferences it without a test: makeChalk has to run
// first and stop the run when the strip is empty.
bool makeBoard(const std::string& out, const std::string& preview,
               const std::optional<art::IndexedImage>& strip) {
  const auto board = art::drawBoardPicture(kLetteringFont, kBoardSeed);
  if (!board) {
    return fail(std::string("cannot read the lettering font ") + kLetteringFont);
  }
  art::BmpLayout layout;
  layout.bitCount = 8;
  layout.xPelsPerMeter = 11810;
  layout.yPelsPerMeter = 11810;
  // An 8-bit index reaches 256 colours, and the header declares them all.
  layout.clrUsed = 256;
  layout.clrImportant = 256;
  if (!art::saveBmpFile(out + "/board.bmp", *board, layout)) {
    return fail("cannot write board.bmp");
  }
  if (!preview.empty()) {
    if (!writePreview(preview + "/board.png", *board, 1)) return false;
    if (!writePreview(preview + "/board-3x.png", *board, 3)) return false;
    // A finished board as the saver shows it: text box at 52, 50, right limit 420.
    art::IndexedImage written = *board;
    // The text goes onto a copy, so the picture saved as board.bmp stays without it.
    art::writeChalkText(written, *strip,
                        "Light from the Sun takes about 8 minutes and 20 seconds to reach "
                        "the Earth, and about 5.5 hours to reach Pluto.",
                        {52, 50, 420}, 255, kChalkSeed);
    if (!writePreview(preview + "/board-written.png", written, 2)) return false;
  }
  return true;
}

// Needs neither font nor strip, yet main runs it last, so a failure in the chalk or the board
// leaves the icon unwritten.
bool makeIcon(const std::string& out, const std::string& preview) {
  const art::IconPicture icon = art::drawIconPicture();
  if (!art::saveIconFile(out + "/keldoran.ico", icon)) {
    return fail("cannot write keldoran.ico");
  }
  if (!preview.empty()) {
    if (!writePreview(preview + "/icon.png", art::iconPreview(icon), 8)) return false;
    // Each size as today's Windows shows it, transparency and all.
    for (int size : art::kIconSizes) {
      const std::string path = preview + "/icon-" + std::to_string(size) + ".png";
      art::ByteWriter png;
      // Every size becomes a PNG here, while the .ico holds only the 256-pixel one in that form.
      // At 32 each new pixel covers exactly one old pixel, so that view repeats the picture
      // unblended.
      png.putBytes(art::encodePng(art::resizeIcon(icon, size)));
      if (!png.save(path)) return fail("cannot write the preview " + path);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // argc counts the program name too, so 2 means one folder and 3 means both. Wrong usage exits
  // with 2, a failed run with 1.
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s RESOURCES_DIR [PREVIEW_DIR]\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  const std::string preview = argc == 3 ? argv[2] : "";
  // Done before any drawing, so a bad preview folder ends the run with no resource written.
  // RESOURCES_DIR is not created here.
  if (!preview.empty() && !makePreviewFolder(preview)) return 1;
  const auto strip = art::drawChalkStrip(kChalkFont, kChalkSeed);
  // The && chain stops at the first failure, and its order matters: makeChalk checks the strip
  // that makeBoard then relies on.
  const bool ok =
      makeChalk(out, preview, strip) && makeBoard(out, preview, strip) && makeIcon(out, preview);
  return ok ? 0 : 1;
}
