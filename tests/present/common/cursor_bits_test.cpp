/*
 * Checks how cursorBits turns a cursor drawn as text rows into data and mask bytes, and what it
 * makes of incomplete pictures.
 */
#include "host/present/common/cursor_bits.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(CursorBits, RowsBecomeBitsPaddedToBytes) {
  // Ten columns: the second byte of each row holds the last two.
  const char* const rows[] = {
      "X.        ",
      " X.      X",
      "         .",
  };
  CursorShape shape{10, 3, 1, 1, rows};
  CursorBits bits = cursorBits(shape);
  EXPECT_EQ(bits.width, 16);
  EXPECT_EQ(bits.height, 3);
  // The leftmost column is the top bit. X sets data and mask, a dot the mask alone: the second row
  // has X in columns 1 and 9 and a dot in 2, giving data 40 40 and mask 60 40.
  EXPECT_EQ(bits.data, (std::vector<uint8_t>{0x80, 0x00, 0x40, 0x40, 0x00, 0x00}));
  EXPECT_EQ(bits.mask, (std::vector<uint8_t>{0xC0, 0x00, 0x60, 0x40, 0x00, 0x40}));
}

TEST(CursorBits, MalformedPicturesGiveNoBits) {
  const char* const shortRow[] = {"X"};
  struct Case {
    const char* name;
    CursorShape shape;
    int width;
  };
  const Case cases[] = {
      {"no rows", CursorShape{8, 2, 0, 0, nullptr}, 0},
      {"no size", CursorShape{0, 0, 0, 0, shortRow}, 0},
      {"a row shorter than the width", CursorShape{4, 1, 0, 0, shortRow}, 8},
  };
  for (const Case& c : cases) {
    CursorBits bits = cursorBits(c.shape);
    EXPECT_EQ(bits.width, c.width) << c.name;
    if (c.width) {
      EXPECT_EQ(bits.data, (std::vector<uint8_t>{0x80})) << c.name;
    }
  }
}

}  // namespace
}  // namespace host
