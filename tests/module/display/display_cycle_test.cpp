/*
 * Drives the display's cycle tick by tick on a virtual machine and checks its timing, the
 * placement of the board, the writing of glyphs and its behaviour when GDI calls fail. A cycle
 * goes from Begin through LeadIn and Writing to Holding, and then begins again. The state lives in
 * global records, which tests reset where a clean start matters. A second copy of the random
 * generator predicts placement and jitter, so the number and order of draws are part of what is
 * checked. Fault injection and call counts show that contexts and objects are released.
 */
#include "module/display/display_cycle.h"

#include <algorithm>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "host/core/host_object.h"
#include "module/display/board_picture.h"

namespace display_testing {
namespace {

// The generator as a reference: the draws the display should make.
class ReferenceDraws {
 public:
  explicit ReferenceDraws(uint16_t seed) : state_(seed) {}
  int next() {
    // The state wraps modulo 2^32 and a draw is its bits 16 to 30. Seed 1 gives 2745024, whose
    // upper part is 41, so the first draw is 41.
    state_ = state_ * 214013u + 2531011u;
    return (int)((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_;
};

class DisplayCycleTest : public DisplayTest {
 protected:
  // Derived fixtures pass another client size to reach placement ranges that are negative or zero.
  explicit DisplayCycleTest(int width = 640, int height = 480)
      : DisplayTest(width, height), window(instance(), width, height) {
    useModule(ResourceImage().add(2, IDB_BOARD, BoardDib()));
    DisplayHandles.boardBitmap =
        LoadBoardPicture(ShellState.instance, IDB_BOARD, &DisplayHandles.boardPalette);
    // A fixed width of 20 for the glyphs makes the pen's steps and the drawn rectangles
    // predictable.
    SetGlyphWidths(20);
    DisplayHandles.chalkStrip = CreateSolidStrip();
  }
  // The fixture owns these three handles, so a test that replaces one must put it back before it
  // ends. With them freed, a count above zero means that the display leaked an object.
  ~DisplayCycleTest() override {
    DeleteObject(DisplayHandles.boardBitmap);
    DeleteObject(DisplayHandles.boardPalette);
    DeleteObject(DisplayHandles.chalkStrip);
    EXPECT_EQ(liveGdiObjects(), 0);
  }

  void useFacts(std::vector<const char*> facts) {
    FactList = FactListRecord{};
    for (const char* fact : facts) FactList.entries[FactList.count++] = fact;
  }
  void tick() { TickDisplay(window.handle()); }
  int16_t boardX() const { return (int16_t)(DisplayCycle.leftMargin - TextBoxLeft); }
  int16_t boardY() const { return (int16_t)(DisplayCycle.topMargin - TextBoxTop); }

  PlainWindow window;
};

// What a run of ticks did, counted from the tick that began the first cycle.
struct Timeline {
  std::vector<int> begins;   // ticks that began a cycle
  std::vector<int> writing;  // ticks that switched to Writing
  std::vector<int> holding;  // ticks that switched to Holding
  std::vector<int> glyphs;   // ticks that consumed a glyph
};

struct TickCase {
  const char* name;
  const char* text;
  // Here g is the number of Writing ticks, at least one even for an empty text. Tick 0 begins the
  // cycle, tick 25 switches to Writing, tick 25 + g to Holding, and the next cycle begins 126
  // ticks later.
  int cycleLength;  // 151 + g
  std::vector<int> glyphTicks;
};

TEST_F(DisplayCycleTest, TickCounts) {
  const TickCase cases[] = {
      {"empty text: one Writing tick that draws nothing", "", 152, {}},
      {"one glyph at tick 26, holding on the same tick", "A", 152, {26}},
      {"three glyphs", "ABC", 154, {26, 27, 28}},
      {"blanks go with the glyph after them", "A  B", 153, {26, 27}},
      {"trailing blanks take a tick of their own", "AB ", 154, {26, 27}},
  };
  for (const TickCase& row : cases) {
    // A zeroed record stands at CycleBegin, so tick 0 of every row starts a cycle.
    DisplayCycle = DisplayCycleRecord{};
    useFacts({row.text});
    Timeline seen;
    // The upper bound is included so that the start of the third cycle is seen too.
    for (int t = 0; t <= 2 * row.cycleLength; ++t) {
      // State and text are taken before the tick, because the tick changes both and a switch shows
      // only by comparing the two sides.
      uint16_t state = DisplayCycle.cycleState;
      const char* text = DisplayCycle.currentText;
      tick();
      if (state == CycleBegin) seen.begins.push_back(t);
      if (state != CycleWriting && DisplayCycle.cycleState == CycleWriting)
        seen.writing.push_back(t);
      if (state == CycleWriting && DisplayCycle.cycleState == CycleHolding)
        seen.holding.push_back(t);
      // Only the first cycle is recorded. The pointer must have moved before the character behind
      // it is read, and that character must not be a blank: "A  B" counts its second tick for B,
      // while the last tick of "AB " only uses up the blank.
      if (state == CycleWriting && seen.begins.size() == 1 && text != DisplayCycle.currentText &&
          DisplayCycle.currentText[-1] != ' ') {
        seen.glyphs.push_back(t);
      }
    }
    EXPECT_EQ(seen.begins, (std::vector<int>{0, row.cycleLength, 2 * row.cycleLength})) << row.name;
    EXPECT_EQ(seen.writing[0], 25) << row.name;
    // For "ABC" that is 154 - 126 = 28, the same tick that writes the C.
    EXPECT_EQ(seen.holding[0], row.cycleLength - 126) << row.name;
    EXPECT_EQ(seen.glyphs, row.glyphTicks) << row.name;
  }
}

TEST_F(DisplayCycleTest, FactsAreShownInListOrderAndWrap) {
  useFacts({"zero", "one", "two"});
  std::vector<std::string> shown;
  for (int cycle = 0; cycle < 7; ++cycle) {
    StartCycle(window.handle());
    // The text is copied right after the start, before any writing tick moves the pointer along
    // it.
    shown.push_back(DisplayCycle.currentText);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"zero", "one", "two", "zero", "one", "two", "zero"}));
}

TEST_F(DisplayCycleTest, WithNoEntriesEveryTextIsEmptyAndNextFactStaysZero) {
  useFacts({});
  for (int cycle = 0; cycle < 3; ++cycle) {
    StartCycle(window.handle());
    // The pointer is read through, so an empty list must still give a valid empty string and not
    // null.
    EXPECT_EQ(*DisplayCycle.currentText, '\0');
    EXPECT_EQ(DisplayCycle.nextFact, 0);
  }
}

// The client is painted white first, so that black outside the board can only come from the wipe.
TEST_F(DisplayCycleTest, StartWipesTheScreenAndCopiesTheBoardWithTheTextBoxOnIt) {
  RECT all{0, 0, 640, 480};
  HDC dc = GetDC(window.handle());
  FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
  ReleaseDC(window.handle(), dc);
  useFacts({"x"});
  int objects = liveGdiObjects();

  StartCycle(window.handle());
  int x = boardX();
  int y = boardY();
  EXPECT_EQ(machine->pixel(x, y), FrameColour);
  EXPECT_EQ(machine->pixel(x + 489, y + 369), FrameColour);
  EXPECT_EQ(machine->pixel(x + 49, y + 48), 0u) << "writing surface";
  // Takes the pixel just right of the board or, were that off the screen, the one just left of it.
  EXPECT_EQ(machine->pixel(x + 490 < 640 ? x + 490 : x - 1, y), 0u) << "outside: wiped";
  EXPECT_EQ(machine->pixel(639, 479), 0u) << "outside: wiped";
  EXPECT_EQ(DisplayCycle.penX, x + 52);
  EXPECT_EQ(DisplayCycle.penY, y + 50);
  EXPECT_EQ(DisplayCycle.rightLimit, x + 52 + 368);
  EXPECT_EQ(DisplayCycle.cycleState, CycleLeadIn);
  EXPECT_EQ(DisplayCycle.ticksLeft, 25);
  EXPECT_EQ(liveGdiObjects(), objects) << "the memory context must be gone";
  // The test's own GetDC and ReleaseDC are in both counts, so they cancel out.
  EXPECT_EQ(host::current().faults.callCount("GetDC"),
            host::current().faults.callCount("ReleaseDC"));
}

TEST_F(DisplayCycleTest, XIsDrawnBeforeYAndBothBeforeTheJitter) {
  useFacts({"A"});
  for (uint16_t seed : {0, 1, 77, 4242, 65535}) {
    DisplayCycle = DisplayCycleRecord{};
    SeedRandom(seed);
    ReferenceDraws draws(seed);
    // The ranges are what the client leaves beside the board and its 3 pixel margin: 640 - 490 - 3
    // = 147 and 480 - 370 - 3 = 107. Swapping the two draws would give other offsets for most
    // seeds.
    int x = draws.next() % 147;
    int y = draws.next() % 107;
    int jx = draws.next() % 2;
    int jy = draws.next() % 3;
    // Tick 0 starts the cycle, 1 to 25 are the lead-in and 26 writes the A.
    for (int t = 0; t <= 26; ++t) tick();
    ASSERT_EQ(boardX(), x) << "seed " << seed;
    ASSERT_EQ(boardY(), y) << "seed " << seed;
    // the glyph's white rectangle, on the black surface
    EXPECT_EQ(machine->pixel(x + 52 + jx, y + 50 + jy), 0xFFFFFFu) << "seed " << seed;
    // The glyph is 20 wide and 28 high, so its last pixel is 19 and 27 from its first.
    EXPECT_EQ(machine->pixel(x + 52 + jx + 19, y + 50 + jy + 27), 0xFFFFFFu) << "seed " << seed;
    // With a jitter of 1 the column at the unshifted pen must stay black, which shows that the
    // glyph moved instead of growing. The vertical check below does the same.
    if (jx) {
      EXPECT_EQ(machine->pixel(x + 52, y + 50 + jy), 0u) << "seed " << seed;
    }
    if (jy) {
      EXPECT_EQ(machine->pixel(x + 52 + jx, y + 50), 0u) << "seed " << seed;
    }
  }
}

TEST_F(DisplayCycleTest, PlacementOn640x480IsOneDrawModuloEachRange) {
  useFacts({"x"});
  SeedRandom(1);
  ReferenceDraws draws(1);
  int highX = -1, highY = -1;
  for (int cycle = 0; cycle < 600; ++cycle) {
    int x = draws.next() % 147;
    int y = draws.next() % 107;
    StartCycle(window.handle());
    ASSERT_EQ(boardX(), x) << "cycle " << cycle;
    ASSERT_EQ(boardY(), y) << "cycle " << cycle;
    highX = std::max(highX, x);
    // The maxima show that the last offset of each range is really reached, which a range one too
    // small would miss.
    highY = std::max(highY, y);
  }
  EXPECT_EQ(highX, 146) << "the board stays at least 4 pixels clear of the right edge";
  EXPECT_EQ(highY, 106) << "and of the bottom edge";
}

class ShortClientTest : public DisplayCycleTest {
 protected:
  ShortClientTest() : DisplayCycleTest(640, 350) {}
};

TEST_F(ShortClientTest, ANegativeRangeStillGivesOffsetsFromZeroAndTheBoardRunsPastTheBottom) {
  useFacts({"x"});
  SeedRandom(9);
  ReferenceDraws draws(9);
  int highY = -1;
  for (int cycle = 0; cycle < 500; ++cycle) {
    int x = draws.next() % 147;
    // 350 - 370 - 3 is -23. Taking the remainder by its magnitude gives offsets from 0 to 22, and
    // never a negative one.
    int y = draws.next() % 23;  // the range is -23
    StartCycle(window.handle());
    ASSERT_EQ(boardX(), x) << "cycle " << cycle;
    ASSERT_EQ(boardY(), y) << "cycle " << cycle;
    highY = std::max(highY, y);
  }
  EXPECT_EQ(highY, 22);
  EXPECT_EQ(machine->pixel(boardX() + 5, 349), FrameColour) << "the board runs past the bottom";
}

class ExactFitTest : public DisplayCycleTest {
 protected:
  // 493 and 373 are the board's size plus its 3 pixel margin, so both ranges are exactly zero.
  ExactFitTest() : DisplayCycleTest(493, 373) {}
};

TEST_F(ExactFitTest, ARangeOfZeroPlacesTheBoardAtZeroWithoutADraw) {
  useFacts({"x"});
  SeedRandom(5);
  StartCycle(window.handle());
  EXPECT_EQ(boardX(), 0);
  EXPECT_EQ(boardY(), 0);
  // The state still equals the seed, so skipping the draw leaves later random choices unshifted.
  EXPECT_EQ(RandomState, 5u) << "nothing to choose, nothing drawn";
  EXPECT_EQ(machine->pixel(489, 369), FrameColour);
}

TEST_F(DisplayCycleTest, WithoutABoardNothingIsCopiedAndTheTextGoesWhereABoardWouldBe) {
  struct Case {
    const char* name;
    bool dropBoard;
    const char* failing;
  };
  const Case cases[] = {
      {"no board bitmap", true, nullptr},
      {"board not selectable", false, "SelectObject"},
      {"no memory context", false, "CreateCompatibleDC"},
  };
  HBITMAP board = DisplayHandles.boardBitmap;
  useFacts({"A"});
  for (const Case& row : cases) {
    DisplayCycle = DisplayCycleRecord{};
    DisplayHandles.boardBitmap = row.dropBoard ? HBITMAP() : board;
    if (row.failing) host::current().faults.failOperation(row.failing);
    int objects = liveGdiObjects();
    StartCycle(window.handle());
    // The faults are lifted before the writing ticks, which need these calls themselves.
    host::current().faults.clear();
    EXPECT_GE(boardX(), 0) << row.name;
    EXPECT_LE(boardX(), 146) << row.name;
    EXPECT_GE(boardY(), 0) << row.name;
    EXPECT_LE(boardY(), 106) << row.name;
    bool anyPixel = false;
    // Looks at every third pixel each way, which is enough to hit a copied board. No glyph has
    // been written yet, so the whole client should be black.
    for (int y = 0; y < 480 && !anyPixel; y += 3) {
      for (int x = 0; x < 640 && !anyPixel; x += 3) anyPixel = machine->pixel(x, y) != 0;
    }
    EXPECT_FALSE(anyPixel) << row.name << ": something was copied";
    EXPECT_EQ(liveGdiObjects(), objects) << row.name;
    // the fact is still written, onto black
    for (int t = 0; t < 26; ++t) tick();
    EXPECT_EQ(DisplayCycle.cycleState, CycleHolding) << row.name;
    // The jitter is at most 1 across and 2 down, so this point lies inside the glyph whatever was
    // drawn.
    EXPECT_EQ(machine->pixel(boardX() + 52 + 1, boardY() + 50 + 2), 0xFFFFFFu) << row.name;
  }
  // Puts the real bitmap back so that the fixture's destructor frees it.
  DisplayHandles.boardBitmap = board;
}

TEST_F(DisplayCycleTest, AFailingGetClientRectPlacesTheBoardAsOnAnEmptyClient) {
  RECT all{0, 0, 640, 480};
  HDC dc = GetDC(window.handle());
  FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
  ReleaseDC(window.handle(), dc);
  useFacts({"x"});
  SeedRandom(140);  // first draws 495 and 5168: an offset that shows a wrong range
  ReferenceDraws draws(140);
  // An empty client: the ranges are -(490 + 3) and -(370 + 3).
  int x = draws.next() % 493;
  // The draws 495 and 5168 give 495 % 493 = 2 and 5168 % 373 = 319. With the ranges of the real
  // client, 147 and 107, they would give 54 and 32, so a wrong range cannot go unnoticed.
  int y = draws.next() % 373;
  host::current().faults.failOperation("GetClientRect");
  StartCycle(window.handle());
  host::current().faults.clear();
  EXPECT_EQ(boardX(), x);
  EXPECT_EQ(boardY(), y);
  // A corner outside the board is still white from the fill above, since there was no area to
  // wipe.
  EXPECT_EQ(machine->pixel(x == 0 ? 639 : 0, y == 0 ? 479 : 0), 0xFFFFFFu)
      << "an empty client is not filled";
}

TEST_F(DisplayCycleTest, AFailingGetDCWhileWritingKeepsTheCharacterForTheNextTick) {
  useFacts({"AB"});
  // Stops on the tick that switches to Writing, with no glyph drawn so far.
  for (int t = 0; t <= 25; ++t) tick();
  ASSERT_EQ(DisplayCycle.cycleState, CycleWriting);
  const char* text = DisplayCycle.currentText;
  int16_t penX = DisplayCycle.penX;
  uint32_t random = RandomState;
  // Fails a single call, so the second tick below succeeds although the faults are not cleared
  // until the end.
  host::current().faults.failOperation("GetDC", 1);
  tick();
  EXPECT_EQ(DisplayCycle.currentText, text) << "nothing drawn, nothing used up";
  EXPECT_EQ(DisplayCycle.penX, penX);
  EXPECT_EQ(RandomState, random) << "no jitter drawn for a glyph not drawn";
  EXPECT_EQ(DisplayCycle.cycleState, CycleWriting);
  tick();
  EXPECT_EQ(DisplayCycle.currentText, text + 1);
  // The saved pen position is used because drawing the A has moved the pen on.
  EXPECT_EQ(machine->pixel(penX + 1, DisplayCycle.penY + 2), 0xFFFFFFu) << "the A is drawn now";
  host::current().faults.clear();
}

TEST_F(DisplayCycleTest, AWholeCycleReleasesEveryContextItTakes) {
  useFacts({"A few words of text"});
  int objects = liveGdiObjects();
  // The text has 15 glyphs and so takes about 151 + 15 = 166 ticks a cycle; 400 ticks cover more
  // than two cycles and their restarts.
  for (int t = 0; t < 400; ++t) tick();
  auto& faults = host::current().faults;
  EXPECT_EQ(faults.callCount("GetDC"), faults.callCount("ReleaseDC"));
  EXPECT_EQ(faults.callCount("CreateCompatibleDC"), faults.callCount("DeleteDC"));
  EXPECT_EQ(liveGdiObjects(), objects);
}

}  // namespace
}  // namespace display_testing
