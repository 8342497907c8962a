// Input routing: the cursor, mouse messages to the window under the cursor
// or to the capture, double clicks, keys to the focus, disabled windows.
#include <gtest/gtest.h>

#include "host/user/user_internal.h"
#include "message_recorder.h"
#include "tests/support/virtual_machine.h"

namespace {

using host::user::MouseButton;
using user_test::received;

// The messages of one kind a window received, as "msg(wParam)@x,y".
std::string mouseMessages(HWND window) {
  std::string out;
  for (const auto& r : received()) {
    // The message numbers from WM_MOUSEMOVE to WM_MBUTTONDBLCLK are contiguous, so this range
    // covers moves and the press, release and double click of all three buttons.
    if (r.window != window || r.message < WM_MOUSEMOVE || r.message > WM_MBUTTONDBLCLK) continue;
    // For these messages wParam holds the button and modifier flags: 1 for left, 2 for right, 4
    // for Shift. A left press with Shift held therefore prints as 5.
    out += user_test::messageName(r.message) + "(" + std::to_string(r.wParam) + ")@" +
           std::to_string(GET_X_LPARAM(r.lParam)) + "," + std::to_string(GET_Y_LPARAM(r.lParam)) +
           " ";
  }
  return out;
}

// The range from WM_KEYDOWN to WM_SYSCHAR takes in plain and system keys along with their
// characters. lParam is left out, so repeat counts and scan codes are not compared.
std::string keyMessages(HWND window) {
  std::string out;
  for (const auto& r : received()) {
    if (r.window != window || r.message < WM_KEYDOWN || r.message > WM_SYSCHAR) continue;
    out += user_test::messageName(r.message) + "(" + std::to_string(r.wParam) + ") ";
  }
  return out;
}

// The virtual machine is a member, so it exists before SetUp registers the classes and outlives
// TearDown, which still needs it to destroy windows.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { user_test::registerRecorderClasses(); }
  void TearDown() override {
    for (HWND w : {first, second}) {
      // A test may have destroyed its window already, so the handle is checked first. Child
      // windows are not listed because they go with their parent, and the count below would show
      // one left behind.
      if (IsWindow(w)) DestroyWindow(w);
    }
    EXPECT_EQ(host::user::liveWindowCount(), 0);
  }
  host::testing::VirtualMachine vm;
  HWND first;
  HWND second;
};

TEST_F(InputTest, SetCursorPosIsClippedToTheScreen) {
  struct Row {
    int x, y;
    int expectedX, expectedY;
  };
  // On the 640x480 screen the last pixel is 639,479. Each axis is clipped by itself: 700,500
  // becomes 639,479, while -1,300 changes only in x.
  const Row rows[] = {
      {-5, -5, 0, 0},   {700, 500, 639, 479}, {639, 479, 639, 479}, {640, 0, 639, 0},
      {0, 480, 0, 479}, {-1, 300, 0, 300},    {320, 240, 320, 240}, {-32768, 32767, 0, 479},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "SetCursorPos(" << row.x << ", " << row.y << ")");
    SetCursorPos(row.x, row.y);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, row.expectedX);
    EXPECT_EQ(p.y, row.expectedY);
  }
}

TEST_F(InputTest, MouseMessagesGoToTheWindowUnderTheCursorInClientCoordinates) {
  first = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
  // The child's client area starts at 100,100 on the screen, so a click at 110,120 reaches it as
  // 10,20 and one at 130,140 as 30,40.
  HWND child = user_test::createRecorder(WS_CHILD | WS_VISIBLE, 100, 100, 50, 50, first);
  vm.pump(10);
  received().clear();
  vm.moveMouse(20, 30);
  vm.pump(10);  // moves not yet retrieved would merge into the latest
  vm.click(110, 120, MouseButton::Right);
  // Shift is held around the second click only, which adds 4 to its wParam: the move reports 4,
  // the press 5 and the release 4 again.
  vm.keyDown(VK_SHIFT);
  vm.click(130, 140);
  vm.keyUp(VK_SHIFT);
  vm.pump(10);
  EXPECT_EQ(mouseMessages(first), "MOUSEMOVE(0)@20,30 ");
  EXPECT_EQ(mouseMessages(child),
            "MOUSEMOVE(0)@10,20 RBUTTONDOWN(2)@10,20 RBUTTONUP(0)@10,20 MOUSEMOVE(4)@30,40 "
            "LBUTTONDOWN(5)@30,40 LBUTTONUP(4)@30,40 ");
}

TEST_F(InputTest, TheCaptureGetsTheMouseEverywhere) {
  first = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  second = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 200, 200, 100, 100);
  vm.pump(10);
  SetCapture(first);
  EXPECT_EQ(GetCapture(), first);
  received().clear();
  // The point lies over the second window, but the first holds the capture. Its client origin is
  // at 0,0, so it sees the screen position 250,260 unchanged.
  vm.click(250, 260);
  vm.pump(10);
  // The pump above has already retrieved the click while the capture was held. After the release
  // the same area belongs to the second window again, where 251,260 is 51,60.
  ReleaseCapture();
  vm.moveMouse(251, 260);
  vm.pump(10);
  EXPECT_EQ(mouseMessages(first),
            "MOUSEMOVE(0)@250,260 LBUTTONDOWN(1)@250,260 LBUTTONUP(0)@250,260 ");
  EXPECT_EQ(mouseMessages(second), "MOUSEMOVE(0)@51,60 ");
}

TEST_F(InputTest, DoubleClicksOnlyForClassesThatAskForThem) {
  struct Row {
    const char* className;
    uint32_t secondClickAfter;
    const char* expected;
  };
  // A double click needs both a class with CS_DBLCLKS and a second press soon enough. The first
  // row has both, the second lacks the style and the third comes too late; 100 is within the time
  // limit and 600 is beyond it.
  const Row rows[] = {
      {"DoubleClicker", 100,
       "LBUTTONDOWN(1)@5,5 LBUTTONUP(0)@5,5 LBUTTONDBLCLK(1)@5,5 LBUTTONUP(0)@5,5 "},
      {"Recorder", 100, "LBUTTONDOWN(1)@5,5 LBUTTONUP(0)@5,5 LBUTTONDOWN(1)@5,5 LBUTTONUP(0)@5,5 "},
      {"DoubleClicker", 600,
       "LBUTTONDOWN(1)@5,5 LBUTTONUP(0)@5,5 LBUTTONDOWN(1)@5,5 LBUTTONUP(0)@5,5 "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << row.className << ", second click after " << row.secondClickAfter);
    first =
        user_test::createRecorder(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND(), 0, row.className);
    // Putting the cursor in place before the log is cleared keeps a MOUSEMOVE out of the expected
    // strings, as a click at the same spot brings no further move.
    vm.moveMouse(5, 5);
    vm.pump(10);
    received().clear();
    vm.click(5, 5);
    vm.at(row.secondClickAfter, [&] { vm.click(5, 5); });
    vm.pump(row.secondClickAfter + 10);
    std::string all = mouseMessages(first);
    EXPECT_EQ(all, row.expected);
    // The next row overwrites the handle, and TearDown would then know only the last window.
    DestroyWindow(first);
  }
}

TEST_F(InputTest, AThirdQuickClickIsAPressAgain) {
  first =
      user_test::createRecorder(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND(), 0, "DoubleClicker");
  vm.moveMouse(5, 5);
  vm.pump(10);
  received().clear();
  // All three clicks come without a pause. The second completes the pair and uses it up, so the
  // third counts as a first press and not as another double click.
  vm.click(5, 5);
  vm.click(5, 5);
  vm.click(5, 5);
  vm.pump(10);
  EXPECT_EQ(mouseMessages(first),
            "LBUTTONDOWN(1)@5,5 LBUTTONUP(0)@5,5 LBUTTONDBLCLK(1)@5,5 LBUTTONUP(0)@5,5 "
            "LBUTTONDOWN(1)@5,5 LBUTTONUP(0)@5,5 ");
}

TEST_F(InputTest, KeysGoToTheFocusWithCharactersFromTranslateMessage) {
  first = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  vm.pump(10);
  // The rest of the test depends on the shown window having taken the focus, so it stops here if
  // that did not happen.
  ASSERT_EQ(GetFocus(), first);
  received().clear();
  // KEYDOWN carries the virtual key and CHAR the character: 'a' is key 65 with character 97, while
  // 'B' is 66 for both and is wrapped in Shift, 16. With Alt held the same pair arrives as
  // SYSKEYDOWN(88) and SYSCHAR(120), a lowercase x.
  vm.typeText("aB");
  vm.pressKeyWith(VK_MENU, 'X');
  // The supplied character replaces the one the key itself would give. The byte 0xE9 must arrive
  // as 233; where char is signed it holds -23, so widening it without going through unsigned char
  // would give another number.
  host::user::inputKey('E', true, '\xe9');  // the real keyboard said é
  host::user::inputKey('E', false);
  vm.pump(10);
  EXPECT_EQ(
      keyMessages(first),
      "KEYDOWN(65) CHAR(97) KEYUP(65) KEYDOWN(16) KEYDOWN(66) CHAR(66) KEYUP(66) KEYUP(16) "
      "SYSKEYDOWN(18) SYSKEYDOWN(88) SYSCHAR(120) SYSKEYUP(88) SYSKEYUP(18) KEYDOWN(69) CHAR(233) "
      "KEYUP(69) ");
}

TEST_F(InputTest, GetKeyStateFollowsTheMessagesNotTheKeyboard) {
  first = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  vm.pump(10);
  vm.pressKeyWith(VK_SHIFT, VK_TAB);
  // All four events wait in the queue: while the Tab key-down is handled,
  // Shift is still down.
  MSG msg;
  int16_t shiftAtTab = 0;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    // GetKeyState returns a negative value when the key is down, as the high bit is set. Taking
    // the messages out of the queue is enough to advance this state; nothing is dispatched here.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB) shiftAtTab = GetKeyState(VK_SHIFT);
  }
  EXPECT_LT(shiftAtTab, 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

TEST_F(InputTest, ADisabledWindowGetsNoInput) {
  first = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  vm.pump(10);
  // EnableWindow returns whether the window was disabled before the call, hence FALSE here and
  // TRUE when it is enabled again below.
  EXPECT_FALSE(EnableWindow(first, FALSE));
  EXPECT_FALSE(IsWindowEnabled(first));
  received().clear();
  vm.click(10, 10);
  vm.pressKey('A');
  vm.pump(10);
  EXPECT_EQ(mouseMessages(first), "");
  EXPECT_EQ(keyMessages(first), "");
  EXPECT_TRUE(EnableWindow(first, TRUE));
  // The cursor already stands at 10,10 from the ignored click, so only the press and the release
  // are expected, with no move.
  vm.click(10, 10);
  vm.pump(10);
  EXPECT_EQ(mouseMessages(first), "LBUTTONDOWN(1)@10,10 LBUTTONUP(0)@10,10 ");
}

TEST_F(InputTest, KeysWithoutAFocusGoToTheActiveWindowAsSystemKeys) {
  first = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  vm.pump(10);
  // The window stays active but nothing has the focus. A key then goes to the active window in its
  // system form even though Alt is not held, with 113 for a lowercase q.
  SetFocus(HWND());
  received().clear();
  vm.pressKey('Q');
  vm.pump(10);
  EXPECT_EQ(keyMessages(first), "SYSKEYDOWN(81) SYSCHAR(113) SYSKEYUP(81) ");
}

std::string systemCommands(HWND window) {
  std::string out;
  for (const auto& r : received()) {
    if (r.window == window && r.message == WM_SYSCOMMAND) out += std::to_string(r.wParam) + " ";
  }
  return out;
}

TEST_F(InputTest, SystemKeysBecomeSystemCommands) {
  struct Row {
    const char* name;
    bool grayClose;
    std::function<void(host::testing::VirtualMachine&)> keys;
    std::string expected;
  };
  // Each row drives the keyboard through the fixture's machine. Alt+Shift+Tab needs three nested
  // keys, so Alt is pressed and released by hand around the Shift+Tab pair.
  const Row rows[] = {
      {"Alt+F4", false, [](auto& vm) { vm.pressKeyWith(VK_MENU, VK_F4); },
       std::to_string(SC_CLOSE) + " "},
      {"Alt+F4 with Close grayed", true, [](auto& vm) { vm.pressKeyWith(VK_MENU, VK_F4); }, ""},
      {"Alt+Tab", false, [](auto& vm) { vm.pressKeyWith(VK_MENU, VK_TAB); },
       std::to_string(SC_NEXTWINDOW) + " "},
      {"Alt+Shift+Tab", false,
       [](auto& vm) {
         vm.keyDown(VK_MENU);
         vm.pressKeyWith(VK_SHIFT, VK_TAB);
         vm.keyUp(VK_MENU);
       },
       std::to_string(SC_PREVWINDOW) + " "},
      {"Ctrl+Esc", false, [](auto& vm) { vm.pressKeyWith(VK_CONTROL, VK_ESCAPE); },
       std::to_string(SC_TASKLIST) + " "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    user_test::registerRecorderClasses();
    first =
        user_test::createRecorder(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 0, 0, 100, 100);
    // With FALSE, GetSystemMenu gives the window a menu copy of its own, so graying Close in one
    // row does not carry over to the next.
    HMENU menu = GetSystemMenu(first, FALSE);
    ASSERT_TRUE(menu);
    if (row.grayClose) {
      // EnableMenuItem returns the item's former state, so this also checks that Close starts out
      // enabled.
      EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    }
    vm.pump(10);
    received().clear();
    row.keys(vm);
    vm.pump(10);
    EXPECT_EQ(systemCommands(first), row.expected);
    // SC_CLOSE reaches DefWindowProc, which closes the window.
    EXPECT_EQ(IsWindow(first) != 0, row.expected != std::to_string(SC_CLOSE) + " ");
    // After plain Alt+F4 the window is gone already; in the other rows it must go now, before the
    // next row reuses the handle.
    if (IsWindow(first)) DestroyWindow(first);
  }
}

}  // namespace
