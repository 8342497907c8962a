/*
 * Drives a spin control with simulated mouse and keys and checks the WM_VSCROLL messages its
 * parent gets, its pressed look and what a press leaves behind. ParentProc is a plain window
 * procedure, so it reaches the running test through globals, which SetUp points at the fixture and
 * TearDown clears. Time is the virtual machine's own and is moved on by vm.pump, so repeat times
 * can be compared exactly. The last tests call StepSpinValue directly, which turns a scroll code
 * and a value into the next value within a range.
 */
#include "module/spin/spin_arrow.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/gdi/gdi_internal.h"
#include "host/kernel/module_registry.h"
#include "host/user/user_internal.h"
#include "tests/support/virtual_machine.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

namespace {

using host::user::MouseButton;

// A scroll message as the parent received it, with the virtual time of its arrival.
struct ScrollEvent {
  UINT code;
  uint32_t time;
};

// ParentProc uses both pointers without a null check, so scroll messages may reach it only between
// SetUp and TearDown.
std::vector<ScrollEvent>* received = nullptr;
host::testing::VirtualMachine* machine = nullptr;
HWND expectedControl;
UINT expectedId;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL) {
    // Every scroll message is checked for its sender and id here, so a test that replaces the
    // control must do so through MakeControl, which updates the expected values.
    EXPECT_EQ(GET_WM_VSCROLL_HWND(wParam, lParam), expectedControl);
    EXPECT_EQ((UINT)GET_WM_VSCROLL_POS(wParam, lParam), expectedId);
    received->push_back({GET_WM_VSCROLL_CODE(wParam, lParam), machine->now()});
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

std::vector<UINT> Codes(const std::vector<ScrollEvent>& events) {
  std::vector<UINT> codes;
  for (const ScrollEvent& event : events) codes.push_back(event.code);
  return codes;
}

// A 15 x 15 borderless control at screen (110, 110): the upper half is
// rows 110-116, the lower half rows 118-124, and row 117 is neither.
class SpinArrowTest : public ::testing::Test {
 protected:
  static constexpr int kLeft = 110;
  static constexpr int kTop = 110;
  static constexpr UINT kId = 42;

  void SetUp() override {
    machine = &vm;
    received = &events;
    // This state is global and outlives a test; without the reset, a press left by a failed test
    // would carry over into the next.
    SpinTracking = {0, NULL, {}, {}, SpinHalf::Neither, nullptr, NULL, 0};
    instance = vm.loadModule("KELDORAN", keldoranResources, keldoranResourcesSize);
    ASSERT_NE(RegisterSpinArrowClass(instance), 0);
    WNDCLASS parentClass{};
    parentClass.lpfnWndProc = ParentProc;
    parentClass.hInstance = instance;
    parentClass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    parentClass.lpszClassName = "SpinTestParent";
    ASSERT_NE(RegisterClass(&parentClass), 0);
    parent = CreateWindowEx(0, "SpinTestParent", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200,
                            NULL, NULL, instance, nullptr);
    ASSERT_TRUE(parent);
    control = MakeControl("cpArrow", 15);
    // Lets the first paint finish before the drawing objects are counted, so that the baseline
    // describes a control at rest.
    vm.pump(10);
    baseline = host::gdi::liveObjects().total();
  }

  void TearDown() override {
    // The parent goes first, and its child with it, while the globals that ParentProc needs are
    // still set.
    if (IsWindow(parent)) DestroyWindow(parent);
    received = nullptr;
    machine = nullptr;
  }

  // Child positions count from the parent's client area. The parent is a borderless popup at (100,
  // 100), so 110 - 100 = 10 puts the control at screen 110.
  HWND MakeControl(const char* className, int width) {
    HWND made = CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE, kLeft - 100, kTop - 100,
                               width, 15, parent, (HMENU)kId, instance, nullptr);
    expectedControl = made;
    expectedId = kId;
    return made;
  }

  void PressAt(int x, int y, MouseButton button = MouseButton::Left) {
    vm.moveMouse(x, y);
    vm.buttonDown(button);
    vm.pump(1);
    // The pump has already let 1 ms pass, so the first event's own time is the exact one. If a
    // test presses again without clearing events, start stays at the first press.
    start = events.empty() ? vm.now() : events.front().time;
  }

  // Times of the events relative to the press.
  std::vector<uint32_t> Times() const {
    std::vector<uint32_t> times;
    for (const ScrollEvent& event : events) times.push_back(event.time - start);
    return times;
  }

  // The complement also sets the unused top byte, which the mask removes before the comparison.
  bool Inverted(int x, int y) const {
    return vm.pixel(x, y) == (~GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
  }
  // A COLORREF has red in its low byte while vm.pixel has it in the high one, so the parts are put
  // together in the other order.
  static uint32_t Face() {
    COLORREF c = GetSysColor(COLOR_BTNFACE);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  }
  bool Plain(int x, int y) const { return vm.pixel(x, y) == Face(); }

  host::testing::VirtualMachine vm;
  std::vector<ScrollEvent> events;
  HINSTANCE instance;
  HWND parent;
  HWND control;
  uint32_t start = 0;
  int baseline = 0;
};

TEST_F(SpinArrowTest, HeldLeftButtonRepeatsAfter200ThenEvery50AndEndsOnce) {
  PressAt(112, 112);
  // With the 1 ms in PressAt the button is held for 400 ms, so the repeat due at 400 still
  // arrives: one message at the press and five repeats.
  vm.pump(399);
  vm.buttonUp();
  vm.pump(500);
  EXPECT_EQ(Codes(events), (std::vector<UINT>{SB_LINEUP, SB_LINEUP, SB_LINEUP, SB_LINEUP, SB_LINEUP,
                                              SB_LINEUP, SB_ENDSCROLL}));
  std::vector<uint32_t> times = Times();
  // Drops the time of SB_ENDSCROLL, which belongs to the release and not to the repeat rhythm.
  times.pop_back();
  EXPECT_EQ(times, (std::vector<uint32_t>{0, 200, 250, 300, 350, 400}));
  EXPECT_EQ(SpinTracking.pressMessage, 0);
  EXPECT_EQ(SpinTracking.repeatCallback, nullptr);
  EXPECT_EQ(GetCapture(), HWND());
  EXPECT_EQ(host::gdi::liveObjects().total(), baseline);
}

TEST_F(SpinArrowTest, RightButtonPagesAndDraggingReversesTheDirection) {
  PressAt(112, 112, MouseButton::Right);
  EXPECT_TRUE(Inverted(111, 111));
  // Brings the press to 211 ms, past the first repeat at 200. The pointer then moves to the lower
  // half, and the repeat at 250 falls within the next 50 ms and pages down.
  vm.pump(210);
  vm.moveMouse(112, 120);
  vm.pump(50);
  EXPECT_TRUE(Plain(111, 111));
  EXPECT_TRUE(Inverted(111, 123));
  vm.buttonUp(MouseButton::Right);
  vm.pump(10);
  EXPECT_EQ(Codes(events), (std::vector<UINT>{SB_PAGEUP, SB_PAGEUP, SB_PAGEDOWN, SB_ENDSCROLL}));
  EXPECT_TRUE(Plain(111, 123));
}

TEST_F(SpinArrowTest, OffTheControlNothingIsSentButTheTimerRunsOn) {
  PressAt(112, 120);
  vm.moveMouse(300, 300);
  vm.pump(400);
  EXPECT_EQ(Codes(events), (std::vector<UINT>{SB_LINEDOWN}));
  EXPECT_TRUE(Plain(111, 123));
  vm.moveMouse(112, 112);
  // The clock goes from 401 to 461 ms, so the repeat at 450 finds the pointer on the upper half. A
  // timer started afresh on the return would need 200 ms and send nothing yet.
  vm.pump(60);
  EXPECT_EQ(events.back().code, SB_LINEUP);
  vm.moveMouse(300, 300);
  // The release happens off the control and reaches it through the mouse capture, so the scroll
  // still gets its end.
  vm.buttonUp();
  vm.pump(10);
  EXPECT_EQ(events.back().code, SB_ENDSCROLL);
  EXPECT_EQ(GetCapture(), HWND());
}

TEST_F(SpinArrowTest, TheOtherButtonIsIgnoredWhileAPressIsUnderWay) {
  PressAt(112, 112);
  vm.buttonDown(MouseButton::Right);
  vm.pump(1);
  vm.buttonUp(MouseButton::Right);
  vm.pump(1);
  // The press is remembered by the message that began it, so the release of the right button does
  // not end it.
  EXPECT_EQ(SpinTracking.pressMessage, WM_LBUTTONDOWN);
  vm.buttonUp();
  vm.pump(1);
  EXPECT_EQ(Codes(events), (std::vector<UINT>{SB_LINEUP, SB_ENDSCROLL}));
}

TEST_F(SpinArrowTest, ShiftPressJumpsAtOnceAndTheReleaseSendsNothing) {
  struct Row {
    MouseButton button;
    int y;
    UINT code;
  } rows[] = {{MouseButton::Left, 112, SB_TOP},
              {MouseButton::Left, 120, SB_BOTTOM},
              {MouseButton::Right, 112, SB_THUMBPOSITION},
              {MouseButton::Right, 120, SB_THUMBTRACK}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    events.clear();
    vm.keyDown(VK_SHIFT);
    PressAt(112, row.y, row.button);
    EXPECT_EQ(Codes(events), (std::vector<UINT>{row.code, SB_ENDSCROLL}));
    // Longer than the first repeat delay: a Shift press has already sent its SB_ENDSCROLL and must
    // not repeat, though the half stays inverted until the release.
    vm.pump(500);
    EXPECT_TRUE(Inverted(111, row.y));
    vm.buttonUp(row.button);
    vm.keyUp(VK_SHIFT);
    vm.pump(10);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(Plain(111, row.y));
  }
}

TEST_F(SpinArrowTest, ARepaintDuringAPressKeepsThePressedLookAndTheReleaseClearsIt) {
  struct Row {
    const char* name;
    // The second rectangle covers screen columns 110-115 and rows 120-122. The points (111, 123)
    // and (123, 119) lie outside it, so inverting the whole half again after a partial repaint
    // would turn them back to plain.
    RECT invalid;  // client coordinates
  } rows[] = {
      {"the whole control", {0, 0, 15, 15}},
      {"part of the pressed half", {0, 10, 6, 13}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PressAt(112, 120);
    ASSERT_TRUE(Inverted(111, 123));
    InvalidateRect(control, &row.invalid, TRUE);
    vm.pump(10);
    EXPECT_TRUE(Inverted(111, 123)) << "the press still shows after the repaint";
    EXPECT_TRUE(Inverted(123, 119));
    EXPECT_TRUE(Plain(111, 111)) << "the other half is not touched";
    vm.buttonUp();
    vm.pump(10);
    // Samples both sides of the half, inside and outside the partial rectangle, because a release
    // that inverts an uneven picture would leave a patch behind.
    for (int y : {118, 120, 123}) {
      EXPECT_TRUE(Plain(111, y)) << "row " << y;
      EXPECT_TRUE(Plain(123, y)) << "row " << y;
    }
    EXPECT_TRUE(Plain(111, 111));
  }
}

TEST_F(SpinArrowTest, APressOnTheMiddleRowWaitsForTheFirstHalf) {
  PressAt(112, 117);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(Plain(111, 111));
  EXPECT_TRUE(Plain(111, 123));
  vm.pump(300);
  EXPECT_TRUE(events.empty());
  vm.moveMouse(112, 120);
  // The press is now between 301 and 361 ms old, so the repeat due at 350 is the first to find a
  // half under the pointer.
  vm.pump(60);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().code, SB_LINEDOWN);
  vm.buttonUp();
  vm.pump(1);
  EXPECT_EQ(events.back().code, SB_ENDSCROLL);
}

TEST_F(SpinArrowTest, DoubleClicksNeedAClassThatAsksForThem) {
  WNDCLASS dblClass{};
  // Windows sends double-click messages only to classes with this style. The same procedure is
  // registered under another name to receive them, and the second click then acts like a Shift
  // press: SB_TOP and the end at once.
  dblClass.style = CS_DBLCLKS;
  dblClass.lpfnWndProc = ARROWCONTROLPROC;
  dblClass.hInstance = instance;
  dblClass.lpszClassName = "SpinDoubleClick";
  ASSERT_NE(RegisterClass(&dblClass), 0);
  DestroyWindow(control);
  control = MakeControl("SpinDoubleClick", 15);
  vm.pump(1);
  vm.click(112, 112);
  vm.pump(20);
  vm.click(112, 112);
  vm.pump(20);
  EXPECT_EQ(Codes(events), (std::vector<UINT>{SB_LINEUP, SB_ENDSCROLL, SB_TOP, SB_ENDSCROLL}));
  EXPECT_EQ(SpinTracking.pressMessage, 0);

  // The registered class has no CS_DBLCLKS: a quick second click is a press.
  events.clear();
  DestroyWindow(control);
  control = MakeControl("cpArrow", 15);
  vm.pump(1);
  vm.click(112, 112);
  vm.pump(20);
  vm.click(112, 112);
  vm.pump(20);
  EXPECT_EQ(Codes(events), (std::vector<UINT>{SB_LINEUP, SB_ENDSCROLL, SB_LINEUP, SB_ENDSCROLL}));
}

TEST_F(SpinArrowTest, PaintsTwoArrowsAndTheCentreLine) {
  const uint32_t black = 0x000000;
  EXPECT_TRUE(Plain(110, 110));
  EXPECT_TRUE(Plain(124, 124));
  // Row 117 is the middle of the 15 rows from 110 to 124, with seven on either side.
  for (int x = 110; x < 125; ++x) EXPECT_EQ(vm.pixel(x, 117), black) << "centre line at x " << x;
  EXPECT_EQ(vm.pixel(117, 111), black);  // tip of the up arrow
  EXPECT_EQ(vm.pixel(117, 114), black);  // inside the up arrow
  EXPECT_EQ(vm.pixel(117, 121), black);  // inside the down arrow
  EXPECT_TRUE(Plain(111, 114));          // beside the arrows
  EXPECT_TRUE(Plain(117, 116));          // between the arrow and the line
}

TEST_F(SpinArrowTest, DestroyedDuringAPressLeavesNoPressBehind) {
  PressAt(112, 112);
  DestroyWindow(control);
  // Time enough for a forgotten timer to fire. The parent gets no SB_ENDSCROLL when the control is
  // destroyed in mid-press, so the one line step remains the whole list.
  vm.pump(500);
  EXPECT_EQ(SpinTracking.pressMessage, 0);
  EXPECT_EQ(SpinTracking.repeatCallback, nullptr);
  EXPECT_EQ(host::user::liveTimerCount(), 0);
  EXPECT_EQ(host::liveProcInstances(), 0);
  EXPECT_EQ(Codes(events), (std::vector<UINT>{SB_LINEUP}));
}

TEST_F(SpinArrowTest, EvenWidthsGrowOnePixelToTheRight) {
  DestroyWindow(control);
  control = MakeControl("cpArrow", 20);
  // The result is 0 when the width had to change and 1 when it was odd already, so the second call
  // leaves the 21 pixels alone.
  EXPECT_EQ(MakeSpinWidthOdd(control), 0);
  RECT rect;
  GetWindowRect(control, &rect);
  EXPECT_EQ(rect.left, kLeft);
  EXPECT_EQ(rect.top, kTop);
  EXPECT_EQ(rect.right - rect.left, 21);
  EXPECT_EQ(rect.bottom - rect.top, 15);
  EXPECT_EQ(MakeSpinWidthOdd(control), 1);
  GetWindowRect(control, &rect);
  EXPECT_EQ(rect.right - rect.left, 21);
}

TEST(StepSpinValue, StepsPresetsAndLimits) {
  struct Row {
    UINT code;
    int16_t value;
    int16_t result;
    uint8_t status;
  } rows[] = {
      {SB_PAGEUP, 95, 100, 2},
      {SB_PAGEDOWN, 3, 0, 4},
      {SB_LINEUP, 40, 41, 0},
      {SB_LINEDOWN, 40, 39, 0},
      {SB_TOP, 7, 100, 0},
      {SB_BOTTOM, 7, 0, 0},
      {SB_THUMBPOSITION, 7, 50, 0},
      {SB_THUMBTRACK, 7, 25, 0},
      {SB_ENDSCROLL, 120, 100, 2},
      {SB_ENDSCROLL, -5, 0, 4},
      {9, 60, 60, kSpinStatusUnknownCode},
      {0xFFFF, 120, 100, 2},
  };
  for (const Row& row : rows) {
    // Built anew for each row, as the call writes its status into it; 0xFF shows up a status left
    // unset. With a page step of 10 and a limit of 100, 95 becomes 105, is cut to 100 and gives
    // status 2. Codes that take no step are still held to the limits: 120 becomes 100, and the
    // limit status then wins over the one for an unknown code.
    SpinRange range = {1, -1, 10, -10, 100, 0, 50, 25, 0xFF};
    EXPECT_EQ(StepSpinValue(row.code, row.value, range), row.result)
        << "code " << row.code << " value " << row.value;
    EXPECT_EQ(range.status, row.status) << "code " << row.code << " value " << row.value;
  }
}

TEST(StepSpinValue, StepsPastTheSixteenBitEndsStopAtTheLimits) {
  struct Row {
    UINT code;
    int16_t value;
    int16_t result;
    uint8_t status;
  } rows[] = {
      {SB_LINEUP, 32767, 32767, 2},      // would wrap to -32768
      {SB_PAGEUP, 32000, 32767, 2},      // would wrap to -32536
      {SB_LINEDOWN, -32768, -32768, 4},  // would wrap to 32767
      {SB_PAGEDOWN, -32000, -32768, 4},
      {SB_LINEUP, 32766, 32767, 0},  // reaching the limit is within it
      {SB_LINEDOWN, -32767, -32768, 0},
  };
  for (const Row& row : rows) {
    // The limits are the ends of int16_t, so the sum has to be formed in a wider type before it is
    // compared: 32000 + 1000 = 33000 is cut to 32767, where 16 bits would already have wrapped.
    SpinRange range = {1, -1, 1000, -1000, 32767, -32768, 0, 0, 0xFF};
    EXPECT_EQ(StepSpinValue(row.code, row.value, range), row.result)
        << "code " << row.code << " value " << row.value;
    EXPECT_EQ(range.status, row.status) << "code " << row.code << " value " << row.value;
  }
}

}  // namespace
