/*
 * Runs the real window procedure on a virtual machine, with a module small enough to trace by
 * hand, and judges it by screen pixels, the shared display records and the host's call counts.
 * Creating the window loads everything and starts the timer, timer ticks then drive the cycle of
 * drawing and writing, and destruction releases what was made. Failures must therefore be set
 * before create(). The fixture compares the number of GDI objects before and after every test.
 */
#include "module/display/saver_window.h"

#include <fstream>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "host/core/host_object.h"

namespace display_testing {
namespace {

constexpr uint32_t White = 0xFFFFFF;

// Three solid glyphs, "!" 4 wide, '"' 5 and "#" 6, in a 15-column strip.
std::vector<uint8_t> TinyStrip() {
  return MakeDib(15, 1, {{0, 0, 0, 0}, {255, 255, 255, 0}},
                 std::vector<std::vector<uint8_t>>(28, std::vector<uint8_t>(15, 1)));
}

// The glyph widths match the strip's columns, 4 + 5 + 6 = 15, and characters not listed have width
// 0. The facts have 3 and 2 glyphs, which fixes the tick counts used in the tests below.
ResourceImage TinyModule() {
  return ResourceImage()
      .add(2, IDB_BOARD, BoardDib())
      .add(2, IDB_CHALK_STRIP, TinyStrip())
      .add(RT_KELDORAN_DATA, IDR_GLYPH_TABLE, GlyphTableResource(0, {{'!', 4}, {'"', 5}, {'#', 6}}))
      .add(RT_KELDORAN_DATA, IDR_FACTS, std::string("!\"#\r\n#!\r\n"));
}

class SaverWindowTest : public DisplayTest {
 protected:
  SaverWindowTest() {
    // Comes first because it sets ShellState.instance, which the window class needs.
    useModule(TinyModule());
    WNDCLASS windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = SCREENSAVERPROC;
    windowClass.hInstance = ShellState.instance;
    windowClass.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    windowClass.lpszClassName = "WindowsScreenSaverClass";
    RegisterClass(&windowClass);
    // Taken before any window exists, so that everything the display makes later counts as a
    // difference.
    baseline = liveGdiObjects();
  }
  ~SaverWindowTest() override {
    // Some tests destroy the window themselves. For the others it must go before the count, since
    // its destruction is what releases the display's objects.
    if (IsWindow(window)) DestroyWindow(window);
    EXPECT_EQ(liveGdiObjects(), baseline) << "the display left GDI objects behind";
  }

  void create() {
    // WM_CREATE is handled inside this call, so loading is over before mainWindow is set and
    // before the handle is returned.
    window = CreateWindowEx(WS_EX_TOPMOST, "WindowsScreenSaverClass", "", WS_POPUP | WS_VISIBLE, 0,
                            0, 640, 480, HWND(), HMENU(), ShellState.instance, nullptr);
    ShellState.mainWindow = window;
    ASSERT_TRUE(window);
  }
  // Runs the timer for whole ticks.
  void runTicks(int ticks) { machine->pump(40 * ticks); }

  int count(const char* operation) const { return host::current().faults.callCount(operation); }

  // The rectangle excludes its right and bottom edges.
  bool anyPixel(uint32_t colour, int left = 0, int top = 0, int right = 640,
                int bottom = 480) const {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        if (machine->pixel(x, y) == colour) return true;
      }
    }
    return false;
  }
  bool boardShown(int left = 0, int top = 0, int right = 640, int bottom = 480) const {
    // The frame colour occurs only in the board picture, since the writing surface and the empty
    // screen are both black.
    return anyPixel(FrameColour, left, top, right, bottom);
  }
  // White comes only from the chalk glyphs, so a single such pixel proves that text was written.
  bool textShown() const { return anyPixel(White); }

  HWND window;
  int baseline = 0;
};

TEST_F(SaverWindowTest, WritesTheFactsOnTheBoard) {
  create();
  EXPECT_TRUE(DisplayHandles.boardBitmap);
  EXPECT_TRUE(DisplayHandles.boardPalette);
  EXPECT_TRUE(DisplayHandles.chalkStrip);
  EXPECT_TRUE(DisplayHandles.timerStarted);
  EXPECT_EQ(FactList.count, 2);
  EXPECT_FALSE(boardShown()) << "black until the first tick";
  runTicks(1);
  EXPECT_TRUE(boardShown());
  // The first tick sets a lead-in of 25 ticks, and at most three glyphs follow, so after 31 ticks
  // the text is complete and being held.
  runTicks(30);
  EXPECT_TRUE(textShown());
  EXPECT_EQ(DisplayCycle.cycleState, CycleHolding);
}

TEST_F(SaverWindowTest, EraseBackgroundPaintsBlackAndStopsThere) {
  create();
  runTicks(1);
  ASSERT_TRUE(boardShown());
  // The class brush is black as well, so the colour alone could not tell who painted; the
  // unchanged count shows that the window procedure did it itself.
  int passedOn = count("DefWindowProc");
  HDC dc = GetDC(window);
  EXPECT_EQ(SendMessage(window, WM_ERASEBKGND, HandleToWord(dc), 0), 0);
  ReleaseDC(window, dc);
  EXPECT_EQ(count("DefWindowProc"), passedOn) << "WM_ERASEBKGND reached the default handling";
  EXPECT_FALSE(boardShown());
}

TEST_F(SaverWindowTest, AnInvalidPartTurnsBlackUntilTheNextCycle) {
  create();
  runTicks(1);
  // The margins are where the text begins on the screen; taking off the text's place within the
  // picture gives the board's top left corner.
  int boardX = DisplayCycle.leftMargin - TextBoxLeft;
  int boardY = DisplayCycle.topMargin - TextBoxTop;
  // This corner surely shows the frame colour when drawn, as the frame is 49 columns wide and 48
  // rows high there.
  RECT part{(int16_t)boardX, (int16_t)boardY, (int16_t)(boardX + 100), (int16_t)(boardY + 100)};
  InvalidateRect(window, &part, TRUE);
  runTicks(1);
  EXPECT_FALSE(boardShown(boardX, boardY, boardX + 100, boardY + 100));
  EXPECT_TRUE(boardShown(boardX + 100, boardY + 100, boardX + 490, boardY + 370));
  // The first cycle takes at most 151 ticks and one for each of its 3 glyphs, 154 in all. With the
  // two ticks already run this makes 156, so the second cycle has begun.
  runTicks(151 + 3);
  // The margins are read again because the new cycle may have put the board elsewhere.
  EXPECT_TRUE(boardShown(DisplayCycle.leftMargin - TextBoxLeft, DisplayCycle.topMargin - TextBoxTop,
                         DisplayCycle.leftMargin - TextBoxLeft + 100,
                         DisplayCycle.topMargin - TextBoxTop + 100))
      << "the next cycle draws the whole board again";
}

TEST_F(SaverWindowTest, ATimerMessageOfAnyIdIsOneTickAndIsPassedOn) {
  create();
  int passedOn = count("DefWindowProc");
  // Sent directly, without pumping, so that the window's own timer adds no ticks: the first
  // message begins the cycle and the second takes one from its 25 lead-in ticks.
  SendMessage(window, WM_TIMER, 7, 0);
  EXPECT_EQ(DisplayCycle.cycleState, CycleLeadIn);
  EXPECT_EQ(DisplayCycle.ticksLeft, 25);
  SendMessage(window, WM_TIMER, 200, 0);
  EXPECT_EQ(DisplayCycle.ticksLeft, 24);
  EXPECT_EQ(count("DefWindowProc"), passedOn + 2);
}

TEST_F(SaverWindowTest, DestructionReleasesTheDisplayAndEndsTheLoop) {
  create();
  runTicks(40);
  DestroyWindow(window);
  EXPECT_EQ(count("KillTimer"), 1);
  EXPECT_FALSE(DisplayHandles.boardBitmap);
  EXPECT_FALSE(DisplayHandles.timerStarted);
  // Starts at a value the loop does not report here, so the 0 checked below must have come from
  // the pump.
  int exitCode = -1;
  EXPECT_FALSE(machine->pump(100, &exitCode)) << "WM_DESTROY must reach the default handling";
  EXPECT_EQ(exitCode, 0);
}

// Labels of the creation steps, in the order the trace shows them.
std::vector<std::string> CreationSteps(const std::string& tracePath) {
  std::ifstream trace(tracePath);
  std::vector<std::string> steps;
  std::string line;
  // Merges only neighbouring repeats: several string loads in a row become one step, but a step
  // that returns after another one is listed again and makes the order test fail.
  auto add = [&steps](const std::string& step) {
    if (steps.empty() || steps.back() != step) steps.push_back(step);
  };
  while (std::getline(trace, line)) {
    auto has = [&line](const char* text) { return line.find(text) != std::string::npos; };
    if (has("\"call\":\"LoadString\"")) add("strings");
    if (has("\"call\":\"GetPrivateProfileInt\"")) add("protection flag");
    // The trace shows the arguments as numbers, here name 1000 and type 2, a bitmap. The glyph
    // table and the facts are 1002 and 1003, both of type 1000.
    if (has("\"call\":\"FindResource\"") && has(",1000,2]")) add("board picture");
    if (has("\"call\":\"CreatePalette\"")) add("board palette");
    if (has("\"call\":\"CreateDIBitmap\"")) add("board bitmap");
    if (has("\"call\":\"LoadBitmap\"")) add("chalk strip");
    if (has("\"call\":\"FindResource\"") && has(",1002,1000]")) add("glyph table");
    if (has("\"call\":\"FindResource\"") && has(",1003,1000]")) add("facts text");
    if (has("\"call\":\"SetTimer\"")) add("timer");
    // Message 1 is WM_CREATE, with a wParam of 0.
    if (has("\"call\":\"DefWindowProc\",\"args\":[") && has(",1,0,")) add("WM_CREATE passed on");
  }
  return steps;
}

TEST_F(SaverWindowTest, CreationOrder) {
  std::string tracePath = machine->profileDirectory() + "/creation.trace";
  // Opened just before creation, so that calls made by the fixture's own setup stay out of the
  // list.
  ASSERT_TRUE(host::current().trace.open(tracePath));
  create();
  host::current().trace.close();
  EXPECT_EQ(CreationSteps(tracePath),
            (std::vector<std::string>{"strings", "protection flag", "board picture",
                                      "board palette", "board bitmap", "chalk strip", "glyph table",
                                      "facts text", "timer", "WM_CREATE passed on"}));
}

// One missing piece at creation, made by failing a host operation.
struct MissingPieceCase {
  const char* name;
  const char* failing;
  int nth;
  bool board;     // board picture copied
  bool palette;   // boardPalette made
  bool strip;     // chalkStrip made
  bool timer;     // timerStarted non-zero
  int deletions;  // DeleteObject calls at destruction
};

// FindResource is called for the board, the glyph table and the facts in that order, so nth picks
// the piece. Up to three objects are deleted: bitmap, palette and strip. Without the picture both
// bitmap and palette are absent, leaving 1; a failed palette alone leaves 2, and the board is
// still shown. Glyph table and facts are no GDI objects, so their rows keep 3.
const MissingPieceCase MissingPieces[] = {
    {"nothing missing", nullptr, 0, true, true, true, true, 3},
    {"board picture not found", "FindResource", 1, false, false, true, true, 1},
    {"board picture not loadable", "LoadResource", 1, false, false, true, true, 1},
    {"board picture not lockable", "LockResource", 1, false, false, true, true, 1},
    {"board bitmap not made", "CreateDIBitmap", 1, false, true, true, true, 2},
    {"board palette not made", "CreatePalette", 1, true, false, true, true, 2},
    {"palette block not had", "GlobalAlloc", 1, true, false, true, true, 2},
    {"palette block not lockable", "GlobalLock", 1, true, false, true, true, 2},
    {"chalk strip", "LoadBitmap", 1, true, true, false, true, 2},
    {"glyph table", "FindResource", 2, true, true, true, true, 3},
    {"facts text", "FindResource", 3, true, true, true, true, 3},
    {"timer", "SetTimer", 1, true, true, true, false, 3},
};

class MissingPieceTest : public SaverWindowTest,
                         public ::testing::WithParamInterface<MissingPieceCase> {};

TEST_P(MissingPieceTest, CreationGoesOnAndDestructionDeletesExactlyWhatExists) {
  const MissingPieceCase& row = GetParam();
  // Set before create(), as the pieces are loaded while the window is being created. The first row
  // has no operation to fail.
  if (row.failing) host::current().faults.failOperation(row.failing, row.nth);
  create();
  EXPECT_EQ((bool)DisplayHandles.boardPalette, row.palette);
  EXPECT_EQ((bool)DisplayHandles.chalkStrip, row.strip);
  EXPECT_EQ(DisplayHandles.timerStarted != 0, row.timer);
  runTicks(2);
  // The board is drawn by a tick, so it needs the timer as well as the picture.
  EXPECT_EQ(boardShown(), row.board && row.timer);

  // Counted from here, so that deletions during creation or drawing do not mix with those of the
  // destruction.
  int deletions = count("DeleteObject");
  int kills = count("KillTimer");
  DestroyWindow(window);
  EXPECT_EQ(count("DeleteObject") - deletions, row.deletions);
  EXPECT_EQ(count("KillTimer") - kills, row.timer ? 1 : 0);
  EXPECT_EQ(liveGdiObjects(), baseline);
}

// Test names may hold only letters, digits and underscores, so "chalk strip" becomes
// "chalk_strip".
INSTANTIATE_TEST_SUITE_P(SaverWindow, MissingPieceTest, ::testing::ValuesIn(MissingPieces),
                         [](const ::testing::TestParamInfo<MissingPieceCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!isalnum((unsigned char)c)) c = '_';
                           }
                           return name;
                         });

TEST_F(SaverWindowTest, DestructionWithNothingMadeDeletesNothingAndKillsNoTimer) {
  for (const char* failing : {"FindResource", "LoadBitmap", "SetTimer"}) {
    host::current().faults.failOperation(failing);
  }
  create();
  runTicks(10);
  // Without a timer no tick arrives, so the cycle never leaves its first state.
  EXPECT_EQ(DisplayCycle.cycleState, CycleBegin);
  DestroyWindow(window);
  EXPECT_EQ(count("DeleteObject"), 0);
  EXPECT_EQ(count("KillTimer"), 0);
}

TEST_F(SaverWindowTest, WithoutTheChalkStripTheFirstBoardStaysWithoutText) {
  host::current().faults.failOperation("LoadBitmap");
  create();
  // Two full cycles would take at most 154 + 153 = 307 ticks, so 400 show that writing waits for
  // the strip instead of moving on.
  runTicks(400);
  EXPECT_EQ(DisplayCycle.cycleState, CycleWriting);
  EXPECT_EQ(DisplayCycle.nextFact, 1) << "still the first cycle";
  EXPECT_TRUE(boardShown());
  EXPECT_FALSE(textShown());
}

TEST_F(SaverWindowTest, WithoutTheGlyphTableNothingIsWrittenButCyclesRunTheirCourse) {
  host::current().faults.failOperation("FindResource", 2);
  create();
  // both facts are 2 or 3 glyphs: two cycles take at most 154 + 153 ticks
  runTicks(1 + 154 + 153);
  // The index is 1 during the first cycle and again in the third, after both facts have had their
  // turn. The tick count tells the two apart.
  EXPECT_EQ(DisplayCycle.nextFact, 1) << "a third cycle has begun";
  EXPECT_TRUE(boardShown());
  EXPECT_FALSE(textShown());
}

TEST_F(SaverWindowTest, WithoutTheFactsEveryCycleIsABareBoardOf152TicksAtUnseededPlaces) {
  host::current().faults.failOperation("FindResource", 3);
  create();
  EXPECT_EQ(FactList.count, 0);
  EXPECT_EQ(RandomState, 1u) << "the generator is not seeded";
  runTicks(1);
  // Starting from state 1 the first two draws are 41 and 18467, which give a left margin of 93 and
  // a top margin of 63 + 50 = 113.
  EXPECT_EQ(DisplayCycle.leftMargin, 41 % 147 + 52) << "first draw of the unseeded generator";
  EXPECT_EQ(DisplayCycle.topMargin, 18467 % 107 + 50);
  // With the tick already run this completes the 152 ticks; the next one starts a new cycle.
  runTicks(151);
  EXPECT_EQ(DisplayCycle.cycleState, CycleBegin);
  runTicks(1);
  EXPECT_EQ(DisplayCycle.cycleState, CycleLeadIn);
  EXPECT_FALSE(textShown());
}

TEST_F(SaverWindowTest, WithoutTheTimerTheWindowStaysBlack) {
  host::current().faults.failOperation("SetTimer");
  create();
  // Time passes on the machine, but no tick comes, so not even the board is drawn.
  runTicks(100);
  EXPECT_EQ(DisplayCycle.cycleState, CycleBegin);
  EXPECT_FALSE(anyPixel(FrameColour) || textShown());
}

}  // namespace
}  // namespace display_testing
