/*
 * Checks how a fact is written on the board one glyph per call: where lines wrap, how blanks move
 * the pen, how jitter shifts a glyph and what happens when the strip or the glyph table is not
 * usable. The fixture puts the text, the margins and the pen into DisplayCycle, calls
 * WriteNextGlyph with a window context, then reads the same record and the screen pixels to see
 * what happened. Glyph widths must be set before the strip is made, because the strip takes its
 * width from the table. Each test has to leave exactly one strip in DisplayHandles for the closing
 * object count to come out right.
 */
#include "module/display/chalk_writer.h"

#include <string>
#include <vector>

#include "display_fixture.h"
#include "host/core/host_object.h"

namespace display_testing {
namespace {

using namespace std::string_literals;

// Glyphs 20 pixels wide (23 with the gap), "B" 21 and "~" 5.
class ChalkWriterTest : public DisplayTest {
 protected:
  ChalkWriterTest() : window(instance(), 640, 480) {
    SetGlyphWidths(20, {{'B', 21}, {'~', 5}});
    DisplayHandles.chalkStrip = CreateSolidStrip();
    // Taken with the strip already alive, which is why the destructor expects one object fewer
    // than this.
    baseline = liveGdiObjects();
  }
  ~ChalkWriterTest() override {
    if (DisplayHandles.chalkStrip) DeleteObject(DisplayHandles.chalkStrip);
    EXPECT_EQ(liveGdiObjects(), baseline - 1) << "the strip should be the only object left";
  }

  // A text box whose left edge is at client x 0 and first line at y 0.
  void startText(const char* text, int16_t penX = 0) {
    // Only the pointer is kept, so the caller's text must live until the writing is done. The
    // limit of 368 holds exactly 16 glyphs of 23 pixels.
    DisplayCycle.currentText = text;
    DisplayCycle.leftMargin = 0;
    DisplayCycle.topMargin = 0;
    DisplayCycle.rightLimit = 368;
    DisplayCycle.penX = penX;
    DisplayCycle.penY = 0;
  }

  void writeOnce() {
    HDC dc = GetDC(window.handle());
    WriteNextGlyph(dc);
    ReleaseDC(window.handle(), dc);
  }

  struct Drawn {
    char c;
    int x;     // pen position the glyph was drawn at, before jitter
    int line;  // 0 for the first line
  };
  // Writes the whole text, a call per glyph, as the cycle does.
  std::vector<Drawn> writeAll() {
    std::vector<Drawn> drawn;
    // The cap on calls ends the loop even if the text never advances, as when no glyph can be
    // drawn.
    for (int calls = 0; *DisplayCycle.currentText && calls < 1000; ++calls) {
      const char* before = DisplayCycle.currentText;
      writeOnce();
      const char* after = DisplayCycle.currentText;
      // The character just used up sits before the new text pointer. A call that used up nothing,
      // or ended on a blank, drew no glyph and is left out.
      if (after == before || !after[-1] || (uint8_t)after[-1] <= ' ' ||
          (uint8_t)after[-1] >= 0x7F) {
        continue;
      }
      char c = after[-1];
      // The pen has already moved past the glyph, so its width and gap are taken off again: an A
      // drawn at 0 leaves the pen at 23, and 23 - 20 - 3 = 0.
      drawn.push_back(
          {c, DisplayCycle.penX - GlyphWidth((uint8_t)c) - GlyphGap, DisplayCycle.penY / LineStep});
    }
    return drawn;
  }

  PlainWindow window;
  int baseline = 0;
};

struct WrapCase {
  const char* name;
  std::string text;
  int16_t startPenX;
  std::vector<int> lines;  // line of each drawn glyph, in order
  // May be shorter than lines, in which case only the first glyphs are compared; empty means not
  // checked.
  std::vector<int> xs;     // pen x of each drawn glyph, when it matters
};

std::vector<int> Repeat(int line, int times) {
  // Round brackets matter here: with braces the vector would hold the two numbers themselves.
  return std::vector<int>(times, line);
}
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(ChalkWriterTest, WrapRules) {
  // The gap after the last glyph counts in the measure: 15 A's and a B need 345 + 24 = 369, one
  // too many. The remaining word is measured again before each glyph, so 20 A's (460) drop a line
  // each until 16 are left. With the tilde, 345 + 8 = 353 fits, but the A behind it would end at
  // 376 and wraps alone.
  const WrapCase cases[] = {
      {"a word of exactly 368 fits", std::string(16, 'A'), 0, Repeat(0, 16), {}},
      {"one pixel more moves the word down; being wider than the box, it then runs down",
       std::string(15, 'A') + "B",
       0,
       Join({{1}, Repeat(2, 15)}),
       {}},
      {"a word that fits the box but not the rest of the line moves once",
       std::string(16, 'A'),
       10,
       Repeat(1, 16),
       {0, 23}},
      {"a tilde splits the measure",
       std::string(15, 'A') + "~A",
       0,
       Join({Repeat(0, 16), {1}}),
       {}},
      {"blanks are not measured and the next line is not indented",
       std::string(16, 'A') + "   A",
       0,
       Join({Repeat(0, 16), {1}}),
       {}},
      {"a word wider than the box runs down a character a line until its rest fits",
       std::string(20, 'A'),
       0,
       Join({{1, 2, 3, 4}, Repeat(5, 16)}),
       {}},
      {"DEL, tab, CR, LF and 0x80 are 6-pixel blanks",
       "A\177A\tA\rA\nA\200A",
       0,
       Repeat(0, 6),
       {0, 29, 58, 87, 116, 145}},
      {"a high byte ends a word for the measure", "A\200A", 345, {0, 1}, {345, 0}},
  };
  for (const WrapCase& row : cases) {
    startText(row.text.c_str(), row.startPenX);
    std::vector<Drawn> drawn = writeAll();
    std::vector<int> lines;
    std::vector<int> xs;
    for (const Drawn& glyph : drawn) {
      lines.push_back(glyph.line);
      xs.push_back(glyph.x);
    }
    EXPECT_EQ(lines, row.lines) << row.name;
    if (!row.xs.empty()) {
      // Cut to the expected length only. If fewer glyphs were drawn, the lists still differ in
      // size and the check fails.
      xs.resize(std::min(xs.size(), row.xs.size()));
      EXPECT_EQ(xs, row.xs) << row.name;
    }
  }
}

TEST_F(ChalkWriterTest, AfterABreakTheLineStartsAtTheLeftMargin) {
  std::string text = std::string(16, 'A') + "   A";
  startText(text.c_str());
  std::vector<Drawn> drawn = writeAll();
  // Sixteen glyphs and the last A; the three blanks are not recorded. It must be an assertion,
  // since back() needs a glyph to be there.
  ASSERT_EQ(drawn.size(), 17u);
  EXPECT_EQ(drawn.back().x, 0);
  EXPECT_EQ(drawn.back().line, 1);
}

TEST_F(ChalkWriterTest, BlanksBeforeAGlyphTakeNoTickOfTheirOwn) {
  struct Case {
    const char* name;
    const char* text;
    int16_t penAfterOneCall;
  };
  const Case cases[] = {
      {"one space then a letter: moved 6, drew the letter", " A", 6 + 23},
      {"three spaces: moved 18, drew nothing", "   ", 18},
  };
  for (const Case& row : cases) {
    startText(row.text);
    // A single call has to use up the whole text, the leading blanks included.
    writeOnce();
    EXPECT_EQ(*DisplayCycle.currentText, '\0') << row.name;
    EXPECT_EQ(DisplayCycle.penX, row.penAfterOneCall) << row.name;
  }
}

// The top-left corner of the white rectangle inside the area, or (-1, -1).
POINT FindWhite(const host::testing::VirtualMachine& machine, int left, int top, int right,
                int bottom) {
  // Row by row from the top, so the first hit on a solid rectangle is its top-left corner. The
  // right and bottom edges are exclusive.
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (machine.pixel(x, y) == 0xFFFFFF) return POINT{(int16_t)x, (int16_t)y};
    }
  }
  return POINT{-1, -1};
}

TEST_F(ChalkWriterTest, JitterIsDrawnXFirstAndStaysWithinOneAndTwoPixels) {
  bool seen[2][3] = {};
  for (uint16_t seed = 0; seed < 24; ++seed) {
    RECT all{0, 0, 640, 480};
    HDC dc = GetDC(window.handle());
    // Wipes the glyph of the previous seed, which FindWhite could otherwise find first.
    FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    ReleaseDC(window.handle(), dc);

    SeedRandom(seed);
    uint32_t state = seed;
    // A second copy of the generator, stepped beside the module's own. The 32-bit state wraps on
    // overflow, and bits 16 to 30 are the draw.
    auto draw = [&state] {
      state = state * 214013u + 2531011u;
      return (int)((state >> 16) & 0x7FFF);
    };
    // Two separate statements fix the order of the draws; inside one call's arguments the order
    // would be open.
    int jx = draw() % 2;
    int jy = draw() % 3;

    startText("A", 100);
    // Must follow startText, which sets the pen back to the first line.
    DisplayCycle.penY = 200;
    writeOnce();
    POINT corner = FindWhite(*machine, 90, 190, 140, 240);
    EXPECT_EQ(corner.x, 100 + jx) << "seed " << seed;
    EXPECT_EQ(corner.y, 200 + jy) << "seed " << seed;
    // The last pixel of a glyph 20 wide and 28 high; the next two checks look just past its right
    // and bottom edges.
    EXPECT_EQ(machine->pixel(100 + jx + 19, 200 + jy + 27), 0xFFFFFFu) << "seed " << seed;
    EXPECT_EQ(machine->pixel(100 + jx + 20, 200 + jy), 0u) << "seed " << seed;
    EXPECT_EQ(machine->pixel(100 + jx, 200 + jy + 28), 0u) << "seed " << seed;
    EXPECT_EQ(DisplayCycle.penX, 123) << "jitter must not move the pen";
    seen[jx][jy] = true;
  }
  // The 24 seeds together must produce all six offsets, so a jitter stuck at one value is noticed.
  for (int x = 0; x < 2; ++x) {
    for (int y = 0; y < 3; ++y) EXPECT_TRUE(seen[x][y]) << "jitter (" << x << ", " << y << ")";
  }
}

TEST_F(ChalkWriterTest, ClearStripBitsComeOutBlack) {
  // One strip goes and one comes, so the destructor's object count still holds.
  DeleteObject(DisplayHandles.chalkStrip);
  int width = GlyphTable[GlyphTableEntries - 1];
  int stride = (width + 15) / 16 * 2;
  std::vector<uint8_t> bits((size_t)stride * GlyphHeight, 0x00);
  DisplayHandles.chalkStrip = CreateBitmap(width, GlyphHeight, 1, 1, bits.data());
  RECT all{0, 0, 640, 480};
  HDC dc = GetDC(window.handle());
  // White ground, so that black pixels can only come from the copy.
  FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
  ReleaseDC(window.handle(), dc);

  SeedRandom(0);  // draws 38 and 7719: no jitter
  startText("A", 100);
  DisplayCycle.penY = 200;
  writeOnce();
  EXPECT_EQ(machine->pixel(100, 200), 0u) << "an opaque copy: clear bits are black";
  EXPECT_EQ(machine->pixel(119, 227), 0u);
  EXPECT_EQ(machine->pixel(120, 200), 0xFFFFFFu) << "nothing right of the glyph";
  EXPECT_EQ(machine->pixel(100, 228), 0xFFFFFFu) << "nothing below the glyph";
}

struct StripFailureCase {
  const char* name;
  // Null when no call is made to fail.
  const char* failing;
  bool stripMissing;
};

TEST_F(ChalkWriterTest, WithoutAStripNothingIsDrawnAndTheCharacterStaysCurrent) {
  const StripFailureCase cases[] = {
      {"no strip", nullptr, true},
      {"strip not selectable", "SelectObject", false},
      {"no memory context", "CreateCompatibleDC", false},
  };
  HBITMAP strip = DisplayHandles.chalkStrip;
  for (const StripFailureCase& row : cases) {
    DisplayHandles.chalkStrip = row.stripMissing ? HBITMAP() : strip;
    if (row.failing) host::current().faults.failOperation(row.failing);
    int objects = liveGdiObjects();
    const char* text = "  AB";
    // Two blanks take the pen from 340 to 352. AB needs 46 and would end at 398, past 368, so the
    // pen wraps to 0. The later calls find that AB fits and must change nothing more.
    startText(text, 340);
    for (int tick = 0; tick < 3; ++tick) writeOnce();
    EXPECT_EQ(DisplayCycle.currentText, text + 2) << row.name;
    EXPECT_EQ(DisplayCycle.penX, 0) << row.name << ": the pen stays where the wrap left it";
    EXPECT_EQ(FindWhite(*machine, 0, 0, 640, 480).x, -1) << row.name;
    EXPECT_EQ(liveGdiObjects(), objects) << row.name << ": memory context left behind";
    host::current().faults.clear();
  }
  // Put back so that the destructor can delete it.
  DisplayHandles.chalkStrip = strip;
}

TEST_F(ChalkWriterTest, WithoutAGlyphTableNothingShowsButThePenMoves) {
  // Every width becomes 0, so a glyph moves the pen by its gap of 3 alone, while a space still
  // takes 6.
  std::fill(std::begin(GlyphTable), std::end(GlyphTable), 0);
  startText("AB C");
  std::vector<Drawn> drawn = writeAll();
  EXPECT_EQ(drawn.size(), 3u);
  EXPECT_EQ(DisplayCycle.penX, 3 + 3 + 6 + 3);
  EXPECT_EQ(FindWhite(*machine, 0, 0, 640, 480).x, -1);
}

}  // namespace
}  // namespace display_testing
