#include "icon_picture.h"

namespace art {
namespace {

enum IconColour : uint8_t {
  kSurface = 0,
  kWoodDark = 1,
  kWood = 2,
  kWoodLight = 3,
  kChalk = 4,
  kDust = 5,
  kEraser = 6,
  kFelt = 7,
};

constexpr int kSize = 32;

// Tiny capitals for the chalk on the board, 3 x 5, one string per row.
constexpr const char* kLetters[3][5] = {
    {".#.", "#.#", "###", "#.#", "#.#"},
    {"##.", "#.#", "##.", "#.#", "##."},
    {".##", "#..", "#..", "#..", ".##"},
};

}  // namespace

IconPicture drawIconPicture() {
  IconPicture icon;
  IndexedImage& c = icon.colours;
  c.colours = {{0, 0, 0},       {96, 56, 27},    {154, 100, 54},  {212, 162, 104},
               {255, 255, 255}, {150, 150, 150}, {170, 54, 44},   {80, 80, 84},
               {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
               {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {255, 255, 0}};
  icon.mask.colours = {{0, 0, 0}, {255, 255, 255}};
  icon.mask.fill(0, 0, kSize - 1, kSize - 1, 1);

  // Frame, lit from the upper left, around the black surface.
  c.fill(1, 3, 30, 23, kWood);
  icon.mask.fill(1, 3, 30, 23, 0);
  c.fill(1, 3, 30, 3, kWoodLight);
  c.fill(1, 3, 1, 23, kWoodLight);
  c.fill(30, 4, 30, 23, kWoodDark);
  c.fill(3, 5, 28, 5, kWoodDark);
  c.fill(3, 5, 3, 21, kWoodDark);
  c.fill(4, 6, 27, 21, kSurface);
  for (int x = 6; x < 28; x += 5) {
    c.set(x, 4, kWoodDark);  // a little grain on the top bar
    c.set(x + 2, 22, kWoodDark);
  }

  // "ABC" and a wavy underline in chalk, with a smudge of dust.
  for (int letter = 0; letter < 3; ++letter) {
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 3; ++column) {
        if (kLetters[letter][row][column] == '#') {
          c.set(7 + letter * 5 + column, 8 + row, kChalk);
        }
      }
    }
  }
  constexpr int kWave[] = {0, 0, 1, 1, 1, 0, 0, -1, -1, -1, 0, 0, 1, 1, 1, 0};
  for (int i = 0; i < 16; ++i) {
    c.set(7 + i, 17 + kWave[i], kChalk);
  }
  c.set(23, 10, kDust);
  c.set(24, 12, kDust);
  c.set(22, 14, kDust);

  // The ledge, wider than the frame, with a stick of chalk and an eraser.
  c.fill(0, 24, 31, 26, kWood);
  icon.mask.fill(0, 24, 31, 27, 0);
  c.fill(0, 24, 31, 24, kWoodLight);
  c.fill(0, 27, 31, 27, kWoodDark);
  c.set(11, 25, kWoodDark);
  c.set(20, 26, kWoodDark);
  c.fill(5, 23, 10, 23, kChalk);
  c.set(10, 23, kDust);
  c.fill(19, 20, 27, 22, kEraser);
  c.fill(19, 23, 27, 23, kFelt);
  return icon;
}

IndexedImage iconPreview(const IconPicture& icon) {
  IndexedImage preview = icon.colours;
  preview.colours.push_back({210, 210, 210});
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (icon.mask.at(x, y)) {
        preview.set(x, y, static_cast<uint8_t>(preview.colours.size() - 1));
      }
    }
  }
  return preview;
}

}  // namespace art
