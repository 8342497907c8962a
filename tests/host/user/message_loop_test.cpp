// The message loop: posted messages, the quit message, a posted WM_CLOSE
// ending a loop, registered messages, translation of keys.
#include <gtest/gtest.h>

#include "host/core/host_object.h"
#include "host/gdi/gdi_internal.h"
#include "host/present/headless/headless_presenter.h"
#include "host/user/user_internal.h"
#include "message_recorder.h"
#include "tests/support/virtual_machine.h"

namespace {

// WM_CLOSE is left to DefWindowProc, which destroys the window; that sends WM_DESTROY here, and
// the quit message posted then makes GetMessage return 0 with 77 in wParam.
LRESULT CALLBACK quitOnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(77);
  return DefWindowProc(window, message, wParam, lParam);
}

TEST(MessageLoop, APostedCloseEndsTheLoopWithTheQuitCode) {
  host::testing::VirtualMachine vm;
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = quitOnDestroy;
  windowClass.lpszClassName = "Closer";
  ASSERT_TRUE(RegisterClass(&windowClass));
  HWND window = CreateWindowEx(0, "Closer", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND(),
                               HMENU(), HINSTANCE(), nullptr);
  ASSERT_TRUE(window);
  // A tick each 40 ms gives about 25 before the close at 1000 ms, so the loop has work on the way
  // and more than 20 dispatches can be expected.
  SetTimer(window, 1, 40, nullptr);
  vm.at(1000, [window] { PostMessage(window, WM_CLOSE, 0, 0); });
  MSG msg;
  int dispatched = 0;
  // GetMessage fills in msg for the quit message as well, although it returns 0, so the checks
  // after the loop can read it.
  while (GetMessage(&msg, HWND(), 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    ++dispatched;
  }
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 77);
  EXPECT_EQ(vm.now(), 1000u) << "GetMessage waited on the virtual clock";
  EXPECT_GT(dispatched, 20) << "timer ticks came on the way";
  EXPECT_FALSE(IsWindow(window)) << "DefWindowProc's WM_CLOSE destroyed the window";
  // The test never kills its timer; destroying the window has to take it along.
  EXPECT_EQ(host::user::liveTimerCount(), 0);
}

// Makes everything pending before the first message is taken, with the timer due first and the
// paint asked for before the posts. The order that comes out is therefore the queue's own ranking
// and not the order of the calls.
TEST(MessageLoop, PostedMessagesComeInOrderBeforePaintsAndTimers) {
  host::testing::VirtualMachine vm;
  user_test::registerRecorderClasses();
  HWND window = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  // Lets the messages from creating the window pass first, so that they do not show up in the
  // recorded order.
  vm.pump(10);
  SetTimer(window, 1, 1, nullptr);
  // The clock passes the 1 ms timer's due time without any message being taken, so the tick is
  // already waiting below.
  vm.busyFor(5);
  InvalidateRect(window, nullptr, FALSE);
  PostMessage(window, WM_USER + 1, 1, 0);
  PostMessage(window, WM_USER + 2, 2, 0);
  PostQuitMessage(3);
  std::vector<UINT> order;
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    order.push_back(msg.message);
    if (msg.message == WM_TIMER) break;
    // A paint stays pending until the window has handled it. Without the dispatch WM_PAINT would
    // come again and again and the timer would never get its turn.
    DispatchMessage(&msg);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_QUIT, WM_PAINT, WM_TIMER}));
  DestroyWindow(window);
}

// The message must be there for the second look and gone for the third.
TEST(MessageLoop, PeekMessageWithoutRemovingLeavesTheMessage) {
  host::testing::VirtualMachine vm;
  PostMessage(HWND(), WM_USER, 5, 6);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 5);
  EXPECT_EQ(msg.lParam, 6);
  EXPECT_FALSE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
  EXPECT_FALSE(PostMessage(HWND(0x4321), WM_USER, 0, 0)) << "no post to a window that is not there";
}

TEST(MessageLoop, FiltersTakeOnlyTheirWindowAndRange) {
  host::testing::VirtualMachine vm;
  user_test::registerRecorderClasses();
  HWND a = user_test::createRecorder(WS_POPUP, 0, 0, 10, 10);
  HWND b = user_test::createRecorder(WS_POPUP, 0, 0, 10, 10);
  PostMessage(a, WM_USER + 1, 0, 0);
  PostMessage(b, WM_USER + 2, 0, 0);
  PostMessage(b, WM_USER + 3, 0, 0);
  MSG msg;
  // The window filter passes over the older message for a. With 0 and 0 as the range, any number
  // is accepted.
  ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 2u);
  // Equal ends select a single number, here the newest message, while the one for a stays in the
  // queue for the unfiltered call below.
  ASSERT_TRUE(PeekMessage(&msg, HWND(), WM_USER + 3, WM_USER + 3, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 3u);
  ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST(MessageLoop, RegisteredMessagesAreOneNumberPerNameWhateverItsCase) {
  host::testing::VirtualMachine vm;
  UINT first = RegisterWindowMessage("ScreenSaver.Keldoran");
  EXPECT_GE(first, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage("SCREENSAVER.keldoran"), first);
  UINT other = RegisterWindowMessage("Another");
  EXPECT_GE(other, 0xC000u);
  EXPECT_NE(other, first);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  // With no count given, each later call of this function fails, which a caller sees as message
  // number 0.
  host::current().faults.failOperation("RegisterWindowMessage");
  EXPECT_EQ(RegisterWindowMessage("Third"), 0u);
}

TEST(MessageLoop, GetMessagePosIsWhereTheCursorWasForTheMessage) {
  host::testing::VirtualMachine vm;
  user_test::registerRecorderClasses();
  HWND window = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);
  vm.pump(10);
  vm.click(30, 40);
  vm.moveMouse(300, 400);  // later than the click, not yet retrieved
  MSG msg;
  // Takes whatever comes ahead of the press until the press itself is the last message retrieved,
  // because that is the one GetMessagePos speaks of.
  do {
    ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
  } while (msg.message != WM_LBUTTONDOWN);
  DWORD position = GetMessagePos();
  EXPECT_EQ(GET_MESSAGEPOS_X(position), 30);
  EXPECT_EQ(GET_MESSAGEPOS_Y(position), 40);
  POINT now;
  GetCursorPos(&now);
  EXPECT_EQ(now.x, 300) << "the cursor itself has moved on";
  DestroyWindow(window);
}

TEST(MessageLoop, WithNothingLeftToComeGetMessageEndsTheLoopAsAQuitWould) {
  // Set up by hand without the virtual machine, because the case needs a presenter that has
  // nothing at all to deliver. The reset at the end keeps this state from the next test.
  host::resetHost();
  host::HeadlessPresenter presenter;  // no end of the run, no input scheduled
  host::current().presenter = &presenter;
  host::gdi::setScreenSize(64, 48);
  MSG msg;
  EXPECT_FALSE(GetMessage(&msg, HWND(), 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_FALSE(GetMessage(&msg, HWND(), 0, 0)) << "and again for any loop still running";
  host::resetHost();
}

// A failed GetMessage is -1, as on Windows, and takes nothing; WaitMessage
// then waits for what is new, so a loop that meets failure after failure
// moves with the clock instead of spinning.
TEST(MessageLoop, AFailedGetMessageIsMinusOneAndWaitMessageWaitsForTheNextTick) {
  host::testing::VirtualMachine vm;
  user_test::registerRecorderClasses();
  HWND window = user_test::createRecorder(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  vm.pump(10);
  SetTimer(window, 1, 40, nullptr);
  vm.at(1000, [] {
    // Replaces the rule that fails each call with one for a call number that will never be
    // reached, so GetMessage works again and can deliver the quit message posted next.
    host::current().faults.failOperation("GetMessage", 1 << 30);
    PostQuitMessage(5);
  });
  host::current().faults.failOperation("GetMessage");
  MSG msg{};
  int failures = 0;
  uint32_t start = vm.now();
  for (;;) {
    BOOL got = GetMessage(&msg, HWND(), 0, 0);
    // Only 0 means quit. A failure is -1, which is also true, so a plain while loop would go on
    // with a message it never received.
    if (got == 0) break;
    ASSERT_EQ(got, -1);
    ++failures;
    uint32_t before = vm.now();
    EXPECT_TRUE(WaitMessage());
    // The failed call left the due tick in the queue. Were WaitMessage to return for that one, the
    // clock would stand still and the loop would spin.
    EXPECT_GT(vm.now(), before) << "the tick already due is no new message";
  }
  EXPECT_EQ(msg.wParam, 5);
  EXPECT_EQ(vm.now(), start + 1000);
  // 1000 / 40 is 25 ticks, and one more failure is allowed for the pass before the first wait.
  EXPECT_LE(failures, 1000 / 40 + 1) << "one failure a tick, no spinning";
  DestroyWindow(window);
}

}  // namespace
