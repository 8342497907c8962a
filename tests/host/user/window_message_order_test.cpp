// The messages windows receive, and their order, when they are created,
// shown, activated, clicked and destroyed and when the application loses
// the focus, compared with what Windows sends.
#include <gtest/gtest.h>

#include <functional>

#include "host/user/user_internal.h"
#include "message_recorder.h"
#include "tests/support/virtual_machine.h"

namespace {

using user_test::Expected;

// Windows are put through creation, showing, activation, clicks and destruction, and the messages
// their procedures record are compared with a fixed list. Each row of the table first sets up its
// windows, then the record is cleared, then the action runs, so only the action's messages count.
// This list filters what is compared: a message missing from it can arrive without failing a row.
// Two further tests use procedures of their own to look at a creation that fails and at the data a
// window can read during WM_CREATE.
const std::vector<UINT> kInteresting = {
    WM_NCCREATE,      WM_CREATE,     WM_SIZE,      WM_MOVE,        WM_SHOWWINDOW,
    WM_ACTIVATEAPP,   WM_NCACTIVATE, WM_ACTIVATE,  WM_SETFOCUS,    WM_KILLFOCUS,
    WM_NCPAINT,       WM_ERASEBKGND, WM_PAINT,     WM_DESTROY,     WM_NCDESTROY,
    WM_MOUSEACTIVATE, WM_SETCURSOR,  WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP};

struct OrderCase {
  const char* name;
  // Makes the windows; what they receive up to here is not compared.
  std::function<std::vector<HWND>(host::testing::VirtualMachine&)> setUp;
  // The vector is passed by reference so that an action can add a window it creates itself, as the
  // first row does.
  std::function<void(host::testing::VirtualMachine&, std::vector<HWND>&)> act;
  // Each entry gives the window's index in the vector, the message and, where stated, its wParam.
  std::vector<Expected> expected;
};

// WS_VISIBLE makes the creation itself show and activate the window, so a setUp that uses this
// also pumps, to get the paint and mouse messages out of the way.
HWND fullScreen() {
  return user_test::createRecorder(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);
}

const OrderCase kCases[] = {
    {"creating a visible pop-up under the cursor",
     [](auto&) { return std::vector<HWND>{}; },
     [](auto& vm, auto& windows) {
       // The first messages arrive before the handle is in the vector. That does no harm, as
       // handles are matched to indices only after the action has ended.
       windows.push_back(fullScreen());
       // The cursor messages and WM_PAINT need the message loop. WM_PAINT comes last because it is
       // made only when nothing else is waiting.
       vm.pump(10);
     },
     {{0, WM_NCCREATE},
      {0, WM_CREATE},
      {0, WM_SIZE},
      {0, WM_MOVE},
      {0, WM_SHOWWINDOW, 1},
      {0, WM_ACTIVATEAPP, 1},
      {0, WM_NCACTIVATE, 1},
      {0, WM_ACTIVATE, 1},
      {0, WM_SETFOCUS},
      {0, WM_NCPAINT},
      {0, WM_ERASEBKGND},
      {0, WM_SETCURSOR},
      {0, WM_MOUSEMOVE},
      {0, WM_PAINT}}},
    {"showing a hidden window",
     [](auto& vm) {
       // Without WS_VISIBLE the creation messages fall into the part that is cleared, and the
       // action starts from a hidden, inactive window.
       HWND w = user_test::createRecorder(WS_POPUP, 0, 0, 640, 480);
       vm.pump(10);
       return std::vector<HWND>{w};
     },
     [](auto& vm, auto& windows) {
       // The sequence is that of a visible creation from WM_SHOWWINDOW onwards. WM_SIZE and
       // WM_MOVE are absent, since showing changes neither size nor place.
       ShowWindow(windows[0], SW_SHOW);
       vm.pump(10);
     },
     {{0, WM_SHOWWINDOW, 1},
      {0, WM_ACTIVATEAPP, 1},
      {0, WM_NCACTIVATE, 1},
      {0, WM_ACTIVATE, 1},
      {0, WM_SETFOCUS},
      {0, WM_NCPAINT},
      {0, WM_ERASEBKGND},
      {0, WM_SETCURSOR},
      {0, WM_MOUSEMOVE},
      {0, WM_PAINT}}},
    {"destroying the only, active window",
     [](auto& vm) {
       // With no other window to take the activation, the whole application is deactivated, hence
       // WM_ACTIVATEAPP with 0 before the focus goes.
       HWND w = fullScreen();
       vm.pump(10);
       return std::vector<HWND>{w};
     },
     [](auto&, auto& windows) { DestroyWindow(windows[0]); },
     {{0, WM_NCACTIVATE, 0},
      {0, WM_ACTIVATE, 0},
      {0, WM_ACTIVATEAPP, 0},
      {0, WM_KILLFOCUS},
      {0, WM_DESTROY},
      {0, WM_NCDESTROY}}},
    {"destroying a window with a child: the parent's WM_DESTROY first, its WM_NCDESTROY last",
     [](auto& vm) {
       HWND parent = fullScreen();
       // The child has index 1. It gets no activation messages and, as the parent holds the focus,
       // no WM_KILLFOCUS either.
       HWND child = user_test::createRecorder(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, parent);
       vm.pump(10);
       return std::vector<HWND>{parent, child};
     },
     [](auto&, auto& windows) { DestroyWindow(windows[0]); },
     {{0, WM_NCACTIVATE, 0},
      {0, WM_ACTIVATE, 0},
      {0, WM_ACTIVATEAPP, 0},
      {0, WM_KILLFOCUS},
      {0, WM_DESTROY},
      {1, WM_DESTROY},
      {1, WM_NCDESTROY},
      {0, WM_NCDESTROY}}},
    {"activating the other of two windows",
     [](auto& vm) {
       HWND first = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
       // Created last, the second window is the active one when the action begins. Both belong to
       // one application, so no WM_ACTIVATEAPP is expected.
       HWND second = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);
       vm.pump(10);
       return std::vector<HWND>{first, second};
     },
     [](auto&, auto& windows) { SetActiveWindow(windows[0]); },
     {{1, WM_NCACTIVATE, 0},
      {1, WM_ACTIVATE, 0},
      {0, WM_NCACTIVATE, 1},
      {0, WM_ACTIVATE, 1},
      {1, WM_KILLFOCUS},
      {0, WM_SETFOCUS}}},
    {"a click on an inactive window activates it before the press arrives",
     [](auto& vm) {
       HWND left = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 0, 0, 320, 480);
       // The windows lie side by side and this one, created last, is active. The click at 100,100
       // falls in the left one, which spans 0 to 320.
       HWND right = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 320, 0, 320, 480);
       vm.pump(10);
       return std::vector<HWND>{left, right};
     },
     [](auto& vm, auto&) {
       // The cursor's move is reported first, then WM_MOUSEACTIVATE asks the window, then the
       // activation changes hands with WA_CLICKACTIVE instead of 1. The press carries MK_LBUTTON,
       // the release 0, because the button is up by then.
       vm.click(100, 100);
       vm.pump(10);
     },
     {{0, WM_SETCURSOR},
      {0, WM_MOUSEMOVE, 0},
      {0, WM_MOUSEACTIVATE},
      {1, WM_NCACTIVATE, 0},
      {1, WM_ACTIVATE, 0},
      {0, WM_NCACTIVATE, 1},
      {0, WM_ACTIVATE, WA_CLICKACTIVE},
      {1, WM_KILLFOCUS},
      {0, WM_SETFOCUS},
      {0, WM_SETCURSOR},
      {0, WM_LBUTTONDOWN, MK_LBUTTON},
      {0, WM_SETCURSOR},
      {0, WM_LBUTTONUP, 0}}},
    {"the application loses and regains the focus",
     [](auto& vm) {
       HWND w = fullScreen();
       vm.pump(10);
       return std::vector<HWND>{w};
     },
     [](auto& vm, auto&) {
       // Each change is pumped through before the next one, so the two sequences cannot mix.
       // WM_ACTIVATEAPP follows WM_ACTIVATE when the focus is lost and comes before it when the
       // focus returns.
       vm.loseFocus();
       vm.pump(10);
       vm.gainFocus();
       vm.pump(10);
     },
     {{0, WM_NCACTIVATE, 0},
      {0, WM_ACTIVATE, 0},
      {0, WM_ACTIVATEAPP, 0},
      {0, WM_KILLFOCUS},
      {0, WM_ACTIVATEAPP, 1},
      {0, WM_NCACTIVATE, 1},
      {0, WM_ACTIVATE, 1},
      {0, WM_SETFOCUS}}},
};

TEST(WindowMessageOrder, FollowsWindows) {
  for (const OrderCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new machine for each row keeps windows, classes and activation of one row out of the next;
    // that is why the recorder classes are registered again each time.
    host::testing::VirtualMachine vm;
    user_test::registerRecorderClasses();
    std::vector<HWND> windows = c.setUp(vm);
    // Drops everything the setup caused. Without it the creation messages would stand before the
    // expected ones.
    user_test::received().clear();
    c.act(vm, windows);
    EXPECT_EQ(user_test::describeReceived(windows, kInteresting),
              user_test::describeExpected(c.expected));
    // Some rows have destroyed their windows already, and a child goes with its parent;
    // DestroyWindow then just returns FALSE.
    for (HWND w : windows) DestroyWindow(w);
    EXPECT_EQ(host::user::liveWindowCount(), 0);
  }
}

// Records each message before it decides, so the refused WM_CREATE and the messages of the
// destruction after it are in the record too.
LRESULT CALLBACK refusingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  user_test::received().push_back({window, message, wParam, lParam});
  if (message == WM_CREATE) return -1;
  return DefWindowProc(window, message, wParam, lParam);
}

TEST(WindowCreation, MinusOneFromWmCreateFailsItAndDestroysTheWindow) {
  host::testing::VirtualMachine vm;
  user_test::received().clear();
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = refusingProcedure;
  windowClass.lpszClassName = "Refuser";
  ASSERT_TRUE(RegisterClass(&windowClass));
  HWND made = CreateWindowEx(0, "refuser", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, HWND(), HMENU(),
                             HINSTANCE(), nullptr);
  EXPECT_FALSE(made);
  ASSERT_FALSE(user_test::received().empty());
  // CreateWindowEx returned null, so the handle is taken from the first recorded message. The
  // assertion above keeps front() from being called on an empty record.
  HWND attempted = user_test::received().front().window;
  // Unlike a refusal in WM_NCCREATE, this one comes when the window exists, so it is taken down
  // with WM_DESTROY and WM_NCDESTROY. It is never sized, moved or shown, despite WS_VISIBLE.
  EXPECT_EQ(user_test::describeReceived({attempted}, kInteresting),
            user_test::describeExpected(
                {{0, WM_NCCREATE}, {0, WM_CREATE}, {0, WM_DESTROY}, {0, WM_NCDESTROY}}));
  EXPECT_FALSE(IsWindow(attempted));
  EXPECT_EQ(host::user::liveWindowCount(), 0);
}

// The checks sit inside the procedure because the creation record can be read only while WM_CREATE
// is being handled.
LRESULT CALLBACK creationReader(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    auto* create = static_cast<const CREATESTRUCT*>(LParamToPointer(lParam));
    // The record is lent for the call: the window sees its own creation.
    EXPECT_NE(create, nullptr);
    // EXPECT_NE lets the test go on after a failure, so the pointer is tested again before it is
    // used.
    if (create) {
      EXPECT_EQ(create->x, 5);
      EXPECT_EQ(create->cy, 40);
      EXPECT_STREQ(create->lpszName, "Title");
      EXPECT_EQ(create->lpCreateParams, reinterpret_cast<void*>(0x1234));
    }
    char text[16];
    GetWindowText(window, text, sizeof text);
    EXPECT_STREQ(text, "Title");  // WM_NCCREATE has set the text already
  }
  return DefWindowProc(window, message, wParam, lParam);
}

TEST(WindowCreation, LendsTheCreateStructAndSetsTheTitleFirst) {
  host::testing::VirtualMachine vm;
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = creationReader;
  windowClass.lpszClassName = "Reader";
  ASSERT_TRUE(RegisterClass(&windowClass));
  HWND w = CreateWindowEx(0, "Reader", "Title", WS_POPUP, 5, 6, 30, 40, HWND(), HMENU(),
                          HINSTANCE(), reinterpret_cast<void*>(0x1234));
  ASSERT_TRUE(w);
  DestroyWindow(w);
}

}  // namespace
