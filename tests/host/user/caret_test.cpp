// The system caret: drawn by inverting the pixels under it, blinking on the
// system blink time, hidden around painting so no half caret is left.
#include "host/user/caret.h"

#include <gtest/gtest.h>

#include "host/user/user_internal.h"
#include "tests/support/virtual_machine.h"

namespace {

constexpr uint32_t kRed = 0xFF0000;
// Each colour byte is flipped: FF0000 becomes 00FFFF. Inverting twice gives the red back, which is
// how the caret can be removed without saving pixels.
constexpr uint32_t kInvertedRed = 0x00FFFF;

// Draws nothing itself. BeginPaint has the background erased with the class brush, which makes the
// window red, and the pair also validates the window so that WM_PAINT does not keep coming.
LRESULT CALLBACK paintingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// A red window at (100, 100), 200 x 100, with a 2 x 10 caret at client (20, 30).
class CaretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    red = CreateSolidBrush(RGB(255, 0, 0));
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = paintingProcedure;
    windowClass.hbrBackground = red;
    windowClass.lpszClassName = "CaretHolder";
    ASSERT_TRUE(RegisterClass(&windowClass));
    window = CreateWindowEx(0, "CaretHolder", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, HWND(),
                            HMENU(), HINSTANCE(), nullptr);
    // Lets the window paint itself red before the caret is made, so the tests start from known
    // pixels.
    vm.pump(10);
    host::user::createCaret(window, 2, 10);
    host::user::setCaretPos(20, 30);
  }
  void TearDown() override {
    // A test may have destroyed the window already. Destroying it here also has to end the caret,
    // because the timer count is checked afterwards.
    if (IsWindow(window)) DestroyWindow(window);
    DeleteObject(red);
    EXPECT_EQ(host::user::liveTimerCount(), 0) << "the blink timer outlived the caret";
  }
  // The caret's two columns, top and bottom rows, as one state.
  bool caretShows() const {
    // Client (20, 30) in a window at (100, 100) is screen (120, 130). With a size of 2 x 10 the
    // caret covers columns 120 to 121 and rows 130 to 139, and these two pixels are its opposite
    // corners.
    uint32_t corners[] = {vm.pixel(120, 130), vm.pixel(121, 139)};
    for (uint32_t pixel : corners) EXPECT_TRUE(pixel == kRed || pixel == kInvertedRed) << pixel;
    // The first pixels outside the caret, to its right and below it, must stay red in either
    // state.
    EXPECT_EQ(vm.pixel(122, 130), kRed) << "beside the caret";
    EXPECT_EQ(vm.pixel(120, 140), kRed) << "below the caret";
    // True needs both corners inverted, so a half drawn caret reads as not shown. Tests that must
    // tell the two apart look at single pixels.
    return corners[0] == kInvertedRed && corners[1] == kInvertedRed;
  }

  host::testing::VirtualMachine vm;
  HBRUSH red;
  HWND window;
};

TEST_F(CaretTest, ANewCaretIsHiddenUntilShownThenBlinksEvery530Ms) {
  EXPECT_FALSE(caretShows());
  host::user::showCaret(window);
  EXPECT_TRUE(caretShows()) << "inverted at once";
  // The three pumps look just before and just after a change. With a period of 530 ms they stop at
  // 525, 535 and 1065 ms, where the caret is shown, hidden and shown again.
  vm.pump(host::user::kCaretBlinkMs - 5);
  EXPECT_TRUE(caretShows());
  vm.pump(10);
  EXPECT_FALSE(caretShows());
  vm.pump(host::user::kCaretBlinkMs);
  EXPECT_TRUE(caretShows());
}

TEST_F(CaretTest, HidesNestAndOnlyTheLastShowBringsItBack) {
  host::user::showCaret(window);
  host::user::hideCaret(window);
  // Hides are counted, so two of them need two shows.
  host::user::hideCaret(window);
  EXPECT_FALSE(caretShows());
  host::user::showCaret(window);
  // Two whole periods give a wrongly running blink timer the chance to draw the caret.
  vm.pump(2 * host::user::kCaretBlinkMs);
  EXPECT_FALSE(caretShows()) << "still hidden once: no blinking";
  host::user::showCaret(window);
  EXPECT_TRUE(caretShows());
}

TEST_F(CaretTest, PaintingOverTheCaretLeavesItWhole) {
  host::user::showCaret(window);
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "blinked out");
    // The first pass leaves the caret shown, so a little more than one period takes it to its
    // blinked out phase.
    if (!shown) vm.pump(host::user::kCaretBlinkMs + 5);
    ASSERT_EQ(caretShows(), shown);
    // Client rows 25 to 34, as the bottom edge is not included. The caret has rows 30 to 39, so
    // only its upper half is erased. If the caret were still drawn during the erase, that half
    // would turn red and the lower half would stay inverted.
    RECT part{0, 25, 200, 35};  // across the caret's top rows only
    InvalidateRect(window, &part, TRUE);
    UpdateWindow(window);
    // EndPaint shows it again at once, as ShowCaret does: whole, never half.
    EXPECT_TRUE(caretShows());
    // Screen row 138 lies below the repainted strip and row 131 inside it, so the two checks cover
    // both halves of the caret.
    EXPECT_EQ(vm.pixel(120, 138), kInvertedRed) << "no half caret";
    EXPECT_EQ(vm.pixel(121, 131), kInvertedRed);
  }
}

TEST_F(CaretTest, MovingAndDestroyingRestoreThePixelsUnderIt) {
  host::user::showCaret(window);
  host::user::setCaretPos(50, 30);
  EXPECT_EQ(vm.pixel(120, 130), kRed) << "gone from the old place";
  // Client (50, 30) is screen (150, 130). The caret appears at the new place at once, without
  // waiting for a blink.
  EXPECT_EQ(vm.pixel(150, 130), kInvertedRed);
  host::user::destroyCaret();
  EXPECT_EQ(vm.pixel(150, 130), kRed);
  EXPECT_EQ(host::user::caretWindow(), HWND());
}

TEST_F(CaretTest, TheCaretGoesWithItsWindow) {
  host::user::showCaret(window);
  DestroyWindow(window);
  EXPECT_EQ(host::user::caretWindow(), HWND());
  // Time passes with the window gone, so a blink timer left behind would fire here. TearDown then
  // checks that none is alive.
  vm.pump(2 * host::user::kCaretBlinkMs);
}

}  // namespace
