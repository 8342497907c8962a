/*
 * Holds the stock cursors as character pictures and maps between the three things that name them:
 * resource id, handle and picture. The handle is the link: stockCursor gives an id's place in
 * kStock plus one, and cursorShape takes one off to get back to the same row. With id 32514 at
 * index 2, the handle is 3, and cursorShape(3) reads row 2, the kWait picture. The order of kStock
 * therefore fixes the handle values, and moving a row renumbers the ones after it.
 */
#include "host/user/cursor_shapes.h"

#include <cstdint>

namespace host::user {

namespace {

// 'X' black, '.' white, anything else clear.
constexpr const char* kArrowRows[] = {
    "X           ", "XX          ", "X.X         ", "X..X        ", "X...X       ",
    "X....X      ", "X.....X     ", "X......X    ", "X.......X   ", "X........X  ",
    "X.....XXXXX ", "X..X..X     ", "X.X X..X    ", "XX  X..X    ", "X    X..X   ",
    "     X..X   ", "      X..X  ", "      X..X  ", "       XX   ",
};
constexpr const char* kBeamRows[] = {
    "XXX XXX", "   X   ", "   X   ", "   X   ", "   X   ", "   X   ", "   X   ", "   X   ",
    "   X   ", "   X   ", "   X   ", "   X   ", "   X   ", "   X   ", "   X   ", "XXX XXX",
};
constexpr const char* kWaitRows[] = {
    "XXXXXXXXXXX", "X.........X", " X.......X ", "  X.XXX.X  ", "   X.X.X   ", "    X.X    ",
    "    X.X    ", "   X...X   ", "  X..X..X  ", " X...X...X ", "X...XXX...X", "XXXXXXXXXXX",
};
constexpr const char* kCrossRows[] = {
    "     X     ", "     X     ", "     X     ", "     X     ", "     X     ", "XXXXXXXXXXX",
    "     X     ", "     X     ", "     X     ", "     X     ", "     X     ",
};
constexpr const char* kUpArrowRows[] = {
    "    X    ", "   X.X   ", "  X...X  ", " X.....X ", "XXXX.XXXX", "   X.X   ",
    "   X.X   ", "   X.X   ", "   X.X   ", "   X.X   ", "   XXX   ",
};

// The width is counted on the first row alone, so the rows of a picture must all be equally long.
// The height is the array size, so kArrowRows gives 12 by 19. hotX and hotY count columns and rows
// from 0.
template <size_t N>
constexpr CursorShape shape(const char* const (&rows)[N], int hotX, int hotY) {
  int width = 0;
  while (rows[0][width]) ++width;
  return CursorShape{width, static_cast<int>(N), hotX, hotY, rows};
}

const CursorShape kArrow = shape(kArrowRows, 0, 0);
const CursorShape kBeam = shape(kBeamRows, 3, 8);
const CursorShape kWait = shape(kWaitRows, 5, 6);
const CursorShape kCross = shape(kCrossRows, 5, 5);
// Column 4 of row 0 is the tip of the arrow.
const CursorShape kUpArrow = shape(kUpArrowRows, 4, 0);

struct StockCursor {
  uint16_t id;
  const CursorShape* shape;
};
// The handle of a stock cursor is its place in this table, from 1.
const StockCursor kStock[] = {
    {32512, &kArrow},   {32513, &kBeam},  {32514, &kWait},  {32515, &kCross},
    {32516, &kUpArrow}, {32640, &kCross}, {32641, &kArrow}, {32642, &kCross},
    {32643, &kCross},   {32644, &kCross}, {32645, &kCross},
};

}  // namespace

HCURSOR stockCursor(LPCSTR name) {
  // A name given as a string has no stock cursor; only an integer packed into the pointer is
  // looked up.
  if (!IS_INTRESOURCE(name)) return HCURSOR();
  uint16_t id = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name));
  for (size_t i = 0; i < sizeof kStock / sizeof kStock[0]; ++i) {
    if (kStock[i].id == id) return HCURSOR(static_cast<uint16_t>(i + 1));
  }
  return HCURSOR();
}

const CursorShape* cursorShape(HCURSOR cursor) {
  size_t index = cursor.value();
  // Handle 0 means no cursor, so the valid range is 1 up to and including the table size.
  if (index == 0 || index > sizeof kStock / sizeof kStock[0]) return nullptr;
  return kStock[index - 1].shape;
}

}  // namespace host::user
