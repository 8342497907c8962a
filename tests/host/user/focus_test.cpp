// Focus and activation rules: SetFocus between windows, disabling the focus,
// destroying a focused child, the cursor a window's class asks for.
#include <gtest/gtest.h>

#include "host/user/user_internal.h"
#include "message_recorder.h"
#include "tests/support/virtual_machine.h"

namespace {

using user_test::Expected;

// The recorder sees other messages too. Only these are compared, so unrelated traffic such as
// painting does not disturb the expected lists.
const std::vector<UINT> kFocusMessages = {WM_SETFOCUS, WM_KILLFOCUS, WM_ACTIVATE, WM_NCACTIVATE,
                                          WM_ENABLE};

// One top-level window with two children side by side. In the expected lists a window is named by
// its place in the list given to describeReceived, so 0 is top, 1 is a and 2 is b.
class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    user_test::registerRecorderClasses();
    top = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    a = user_test::createRecorder(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top);
    b = user_test::createRecorder(WS_CHILD | WS_VISIBLE, 60, 0, 50, 50, top);
    vm.pump(10);
    // Drops the messages caused by creating the windows, so a test sees only what it sets off
    // itself.
    user_test::received().clear();
  }
  void TearDown() override {
    if (IsWindow(top)) DestroyWindow(top);
    // Destroying top takes its children along. A test that makes another top-level window has to
    // destroy it itself or this count fails.
    EXPECT_EQ(host::user::liveWindowCount(), 0);
  }
  // The top-level window that holds the focus.
  HWND topLevelFocus() {
    // Climbs from the focus through its parents until a window without WS_CHILD is reached.
    // Without any focus the result is null.
    HWND focus = GetFocus();
    while (focus && (GetWindowLong(focus, GWL_STYLE) & WS_CHILD)) focus = GetParent(focus);
    return focus;
  }
  std::string seen() { return user_test::describeReceived({top, a, b}, kFocusMessages); }

  host::testing::VirtualMachine vm;
  HWND top, a, b;
};

TEST_F(FocusTest, SetFocusKillsTheOldFocusFirst) {
  // SetFocus returns the window that had the focus before. The first answer is top, so the setup
  // has already given it the focus.
  EXPECT_EQ(SetFocus(a), top);
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(SetFocus(b), b) << "no messages for the window that has it";
  EXPECT_EQ(GetFocus(), b);
  // Each change sends WM_KILLFOCUS to the old window before WM_SETFOCUS to the new one. The two
  // changes give four messages, and the third call adds none.
  EXPECT_EQ(seen(),
            user_test::describeExpected(
                {{0, WM_KILLFOCUS}, {1, WM_SETFOCUS}, {1, WM_KILLFOCUS}, {2, WM_SETFOCUS}}));
}

TEST_F(FocusTest, DisablingTheFocusTakesItAway) {
  SetFocus(a);
  // Clears the messages of SetFocus, which would otherwise come first in the comparison.
  user_test::received().clear();
  EnableWindow(a, FALSE);
  EXPECT_EQ(GetFocus(), HWND());
  // The focus is lost before the window hears WM_ENABLE with 0, and it goes to no other window.
  EXPECT_EQ(seen(), user_test::describeExpected({{1, WM_KILLFOCUS}, {1, WM_ENABLE, 0}}));
}

TEST_F(FocusTest, DestroyingTheFocusedChildGivesTheFocusToItsParent) {
  SetFocus(a);
  DestroyWindow(a);
  EXPECT_EQ(GetFocus(), top);
}

TEST_F(FocusTest, SetFocusOnAnotherTopLevelWindowActivatesIt) {
  HWND other = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 300, 0, 100, 100);
  SetFocus(a);
  // The focus goes to a child, but it is the child's top-level window that becomes active.
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(GetFocus(), a);
  DestroyWindow(other);
}

TEST_F(FocusTest, RegainingTheFocusReactivatesTheApplication) {
  struct Row {
    const char* name;
    bool newWindowWhileAway;
    bool destroyActiveWhileAway;
  };
  const Row rows[] = {
      {"the window active before comes back", false, false},
      {"a window made while away is the one activated", true, false},
      {"when the active window went, the next one is activated", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HWND other = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 300, 0, 50, 50);
    // Every row has to start with top active, whatever creating the other window did to the
    // activation.
    SetActiveWindow(top);
    vm.loseFocus();
    vm.pump(10);
    // While the application is away it has no active window at all, so the activation checked
    // below must come from gainFocus.
    EXPECT_EQ(GetActiveWindow(), HWND());
    HWND expected = top;
    HWND made;
    if (row.newWindowWhileAway) {
      made = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 400, 0, 50, 50);
      expected = made;
    }
    if (row.destroyActiveWhileAway) {
      // Takes a and b along as well, which leaves other as the only window to activate.
      DestroyWindow(top);
      expected = other;
    }
    // Cleared just before the focus returns, so the messages of losing it and of making or
    // destroying windows do not count.
    user_test::received().clear();
    vm.gainFocus();
    vm.pump(10);
    EXPECT_EQ(GetActiveWindow(), expected);
    EXPECT_EQ(topLevelFocus(), expected);
    // The list holds only the expected window, so its index is 0. It must hear about the
    // application first, then its frame, then its own activation.
    EXPECT_EQ(user_test::describeReceived({expected}, {WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE}),
              user_test::describeExpected(
                  {{0, WM_ACTIVATEAPP, 1}, {0, WM_NCACTIVATE, 1}, {0, WM_ACTIVATE, WA_ACTIVE}}));
    if (IsWindow(made)) DestroyWindow(made);
    DestroyWindow(other);
    // The row that destroyed top needs the windows built again, both for any row after it and so
    // that TearDown has a valid state to work on.
    if (!IsWindow(top)) SetUp();
  }
}

// SetCursor returns the cursor it replaces, so the current one is read by setting none for a
// moment and then putting it back.
HCURSOR shownCursor() {
  HCURSOR now = SetCursor(HCURSOR());
  SetCursor(now);
  return now;
}

TEST(ClassCursor, WmSetCursorShowsTheClassCursorOrNone) {
  host::testing::VirtualMachine vm;
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
  ASSERT_TRUE(windowClass.hCursor);
  windowClass.lpszClassName = "Arrowed";
  RegisterClass(&windowClass);
  // The same structure is registered again under a second name with only the cursor changed, so
  // the two classes differ in nothing else.
  windowClass.hCursor = HCURSOR();
  windowClass.lpszClassName = "Bare";
  RegisterClass(&windowClass);
  HWND arrowed = CreateWindowEx(0, "Arrowed", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND(),
                                HMENU(), HINSTANCE(), nullptr);
  HWND bare = CreateWindowEx(0, "Bare", "", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, HWND(),
                             HMENU(), HINSTANCE(), nullptr);
  // Bare covers x from 200 to 299 and Arrowed from 0 to 99, so x = 250 and later x = 50 pick the
  // window under the mouse. Pumping lets the move reach the window, where DefWindowProc answers
  // WM_SETCURSOR.
  vm.moveMouse(250, 50);
  vm.pump(10);
  EXPECT_EQ(shownCursor(), HCURSOR()) << "no class cursor: none";
  vm.moveMouse(50, 50);
  vm.pump(10);
  EXPECT_EQ(shownCursor(), LoadCursor(HINSTANCE(), IDC_ARROW));
  // With a null instance LoadCursor takes the system's cursors, as above. With any other instance
  // it looks in that module.
  EXPECT_EQ(LoadCursor(HINSTANCE(0x1000), IDC_ARROW), HCURSOR()) << "the module has no cursors";
  DestroyWindow(arrowed);
  DestroyWindow(bare);
}

}  // namespace
