// The saver as a person sees it, with the shipped resources: a board being
// written and a finished board, at two screen sizes. The pictures are kept
// under the build folder (snapshots/) for looking at.
#include <filesystem>
#include <string>

#include "display_fixture.h"
#include "module/display/saver_window.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

namespace display_testing {
namespace {

struct ScreenCase {
  int width;
  int height;
};

class BoardSnapshotTest : public ::testing::TestWithParam<ScreenCase> {
 protected:
  // The display's records are global and outlive a test, so they are reset here and again in the
  // destructor. The instance is set after the reset, and the class is registered with it.
  BoardSnapshotTest() : machine(GetParam().width, GetParam().height) {
    ResetDisplayRecords();
    ShellState.instance = machine.loadModule("KELDORAN", keldoranResources, keldoranResourcesSize);
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = SCREENSAVERPROC;
    windowClass.hInstance = ShellState.instance;
    windowClass.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    windowClass.lpszClassName = "WindowsScreenSaverClass";
    RegisterClass(&windowClass);
  }
  ~BoardSnapshotTest() override { ResetDisplayRecords(); }

  // Creates the folder when needed. The screen size in the name, as in board-640x480-writing.png,
  // keeps the two parameter runs from overwriting each other's pictures.
  std::string snapshotPath(const char* what) const {
    std::filesystem::path folder = std::filesystem::path(KELDORAN_BINARY_DIR) / "snapshots";
    std::filesystem::create_directories(folder);
    return (folder / ("board-" + std::to_string(GetParam().width) + "x" +
                      std::to_string(GetParam().height) + "-" + what + ".png"))
        .string();
  }

  // Chalk pixels (near white) inside the text box of the current board.
  int chalkInTextBox() const {
    // Counts over four text lines of 35 pixels, 140 rows, from the margins of the current cycle.
    // The board moves between cycles, so counts are comparable only within one.
    int count = 0;
    for (int y = DisplayCycle.topMargin; y < DisplayCycle.topMargin + 4 * 35; ++y) {
      for (int x = DisplayCycle.leftMargin; x < DisplayCycle.rightLimit; ++x) {
        uint32_t p = machine.pixel(x, y);
        // All three channels must exceed 0xC0: white passes, while pure red, 0xFF0000, fails on
        // green and blue.
        if ((p & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) > 0xC0 && (p >> 16) > 0xC0) ++count;
      }
    }
    return count;
  }

  host::testing::VirtualMachine machine;
};

TEST_P(BoardSnapshotTest, ABoardBeingWrittenAndAFinishedBoard) {
  const ScreenCase screen = GetParam();
  HWND window =
      CreateWindowEx(WS_EX_TOPMOST, "WindowsScreenSaverClass", "", WS_POPUP | WS_VISIBLE, 0, 0,
                     screen.width, screen.height, HWND(), HMENU(), ShellState.instance, nullptr);
  ASSERT_TRUE(window);
  ShellState.mainWindow = window;

  // a few cycles in, then halfway through writing the fact
  machine.pump(40 * 400);
  while (DisplayCycle.cycleState != CycleWriting) machine.pump(40);
  // The loop above stops as soon as writing begins, when little or nothing may be drawn yet. These
  // twenty further steps put chalk on the board, and the assertion after them makes sure the
  // writing is not already over.
  machine.pump(40 * 20);
  ASSERT_EQ(DisplayCycle.cycleState, CycleWriting);
  // The margins are the text box's position on the screen; taking off its offset within the board
  // gives the board's top left corner.
  int boardX = DisplayCycle.leftMargin - TextBoxLeft;
  int boardY = DisplayCycle.topMargin - TextBoxTop;
  // The board is 490 x 370 and keeps 3 pixels clear on the right and at the bottom.
  EXPECT_LE(boardX + 490 + 3, screen.width);
  EXPECT_LE(boardY + 370 + 3, screen.height);
  EXPECT_NE(machine.pixel(boardX + 20, boardY + 20), 0u) << "the frame shows";
  EXPECT_EQ(machine.pixel(boardX + 60, boardY + 290), 0u) << "the writing surface is black";
  // Kept for comparison with the finished board: more chalk must be there by then, which shows
  // that the writing went on between the two pictures.
  int midway = chalkInTextBox();
  EXPECT_GT(midway, 0);
  EXPECT_TRUE(machine.snapshot(snapshotPath("writing")));

  while (DisplayCycle.cycleState != CycleHolding) machine.pump(40);
  machine.pump(40 * 10);
  EXPECT_GT(chalkInTextBox(), midway);
  EXPECT_TRUE(machine.snapshot(snapshotPath("finished")));
  // The window goes while the records and the machine still exist; the fixture's destructor clears
  // them only afterwards.
  DestroyWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardSnapshotTest,
                         ::testing::Values(ScreenCase{640, 480}, ScreenCase{1024, 768}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, hence "640x480" with a plain x.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace display_testing
