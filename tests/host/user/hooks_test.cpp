// Message-filter hooks: the chain, DefHookProc, CallMsgFilter's lent MSG.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/virtual_machine.h"

namespace {

// Both hooks append to this one log. The test clears it before a call to CallMsgFilter whose trace
// it compares, so the string shows who ran for that call, in order.
std::string calls;
// Each hook owns the value SetWindowsHook returned when it was installed and hands its address to
// DefHookProc. That is how secondHook reaches firstHook.
HOOKPROC nextOfFirst = nullptr;
HOOKPROC nextOfSecond = nullptr;

LRESULT CALLBACK firstHook(int code, WPARAM wParam, LPARAM lParam) {
  calls += "first(" + std::to_string(code) + ") ";
  return DefHookProc(code, wParam, lParam, &nextOfFirst);
}

LRESULT CALLBACK secondHook(int code, WPARAM wParam, LPARAM lParam) {
  MSG* msg = GET_MSGFILTER_MSG(lParam);
  calls +=
      "second(" + std::to_string(code) + "," + (msg ? std::to_string(msg->message) : "none") + ") ";
  // Returning nonzero without calling DefHookProc ends the walk here, so firstHook is not run for
  // F1 and CallMsgFilter reports TRUE.
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_F1) return 1;  // consumed
  return DefHookProc(code, wParam, lParam, &nextOfSecond);
}

TEST(Hooks, TheNewestHookRunsFirstAndPassesOnThroughDefHookProc) {
  host::testing::VirtualMachine vm;
  calls.clear();
  nextOfFirst = SetWindowsHook(WH_MSGFILTER, firstHook);
  EXPECT_EQ(nextOfFirst, nullptr) << "no hook before the first";
  nextOfSecond = SetWindowsHook(WH_MSGFILTER, secondHook);
  EXPECT_EQ(nextOfSecond, firstHook) << "SetWindowsHook returns the hook installed before";

  MSG key{};
  key.message = WM_KEYDOWN;
  key.wParam = 'A';
  EXPECT_FALSE(CallMsgFilter(&key, MSGF_DIALOGBOX));
  EXPECT_EQ(calls, "second(0,256) first(0) ");

  calls.clear();
  key.wParam = VK_F1;
  EXPECT_TRUE(CallMsgFilter(&key, MSGF_DIALOGBOX)) << "a consumed message is skipped by the loop";
  EXPECT_EQ(calls, "second(0,256) ");

  EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, secondHook));
  EXPECT_FALSE(UnhookWindowsHook(WH_MSGFILTER, secondHook));
  calls.clear();
  // The key is still F1, yet the result is now FALSE because the hook that consumed it is gone.
  // The new code, MSGF_MESSAGEBOX, shows up as first(1).
  EXPECT_FALSE(CallMsgFilter(&key, MSGF_MESSAGEBOX));
  EXPECT_EQ(calls, "first(1) ");
  EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, firstHook));
  calls.clear();
  EXPECT_FALSE(CallMsgFilter(&key, MSGF_DIALOGBOX));
  EXPECT_EQ(calls, "");
}

TEST(Hooks, TheLentMessageIsGoneAfterTheCall) {
  host::testing::VirtualMachine vm;
  // Static because a lambda that captures nothing can still reach it, and only such a lambda
  // converts to a HOOKPROC.
  static LPARAM seen = 0;
  HOOKPROC keep = [](int, WPARAM, LPARAM lParam) -> LRESULT {
    seen = lParam;
    return 0;
  };
  SetWindowsHook(WH_MSGFILTER, keep);
  MSG msg{};
  CallMsgFilter(&msg, MSGF_DIALOGBOX);
  EXPECT_NE(seen, 0);
  // The hook did get a nonzero lParam, but the value stops resolving to a MSG once CallMsgFilter
  // has returned, so a hook must not keep it for later.
  EXPECT_EQ(LParamToPointer(seen), nullptr);
  UnhookWindowsHook(WH_MSGFILTER, keep);
}

TEST(Hooks, OnlyMessageFilterHooksAreKnown) {
  host::testing::VirtualMachine vm;
  EXPECT_EQ(SetWindowsHook(2 /* WH_KEYBOARD */, firstHook), nullptr);
  EXPECT_FALSE(UnhookWindowsHook(2, firstHook));
  HOOKPROC none = nullptr;
  EXPECT_EQ(DefHookProc(0, 0, 0, &none), 0) << "the end of the chain";
}

}  // namespace
