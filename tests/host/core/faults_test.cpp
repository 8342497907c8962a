/*
 * Checks that chosen operations fail at the chosen call, that a lent pointer's token dies with its
 * loan, and that handle types stay apart. The injector is tried first on its own, then through the
 * current host, where innerOperation is called once from within outerOperation and once directly.
 */
#include "host/core/faults.h"

#include <gtest/gtest.h>

#include "host/core/call_scope.h"
#include "host/core/host_object.h"
#include "host/core/lent_pointers.h"

namespace {

TEST(FaultInjector, FailsTheNthCallOrEveryCall) {
  host::FaultInjector faults;
  faults.failOperation("GetDC", 2);
  EXPECT_FALSE(faults.shouldFail("GetDC"));
  // Only call 2 was chosen, so the calls on either side of it pass.
  EXPECT_TRUE(faults.shouldFail("GetDC"));
  EXPECT_FALSE(faults.shouldFail("GetDC"));
  faults.failOperation("ReleaseDC");
  EXPECT_TRUE(faults.shouldFail("ReleaseDC"));
  EXPECT_TRUE(faults.shouldFail("ReleaseDC"));
  EXPECT_EQ(faults.callCount("GetDC"), 3);
  EXPECT_FALSE(faults.shouldFail("Other"));
}

int innerOperation() {
  HOST_OPERATION("Inner");
  // Gives 0 when told to fail and 1 otherwise, so the result alone shows whether the fault struck.
  return hostCall.result(hostCall.failing() ? 0 : 1);
}

int outerOperation() {
  HOST_OPERATION("Outer");
  // The host's own use of another operation is never failed or counted.
  return hostCall.result(innerOperation());
}

TEST(CallScope, OnlyModuleCallsAreCountedAndFailed) {
  host::resetHost();
  host::current().faults.failOperation("Inner");
  EXPECT_EQ(outerOperation(), 1);
  // The nested call left no trace, so it cannot use up a call number meant for the module's own
  // calls.
  EXPECT_EQ(host::current().faults.callCount("Inner"), 0);
  EXPECT_EQ(innerOperation(), 0);
  EXPECT_EQ(host::current().faults.callCount("Inner"), 1);
}

TEST(LentPointers, TokensFindTheirPointerOnlyWhileLent) {
  host::resetHost();
  MSG msg{};
  LPARAM token;
  {
    // The token is good only for the life of this object, hence the inner block.
    host::LentPointer lent(&msg);
    token = lent.token();
    EXPECT_EQ(GET_MSGFILTER_MSG(token), &msg);
  }
  EXPECT_EQ(LParamToPointer(token), nullptr);
  EXPECT_EQ(LParamToPointer(0), nullptr);
}

TEST(Handles, AreDistinctComparableWithNullAndConvertToGdiObject) {
  HWND none = NULL;
  EXPECT_TRUE(!none);
  EXPECT_TRUE(none == nullptr);
  HBITMAP bitmap(7);
  HGDIOBJ object = bitmap;
  EXPECT_EQ(object.value(), 7);
  EXPECT_EQ((HBITMAP)object, bitmap);
  static_assert(!std::is_convertible_v<HBITMAP, HWND>);
  static_assert(!std::is_convertible_v<HGDIOBJ, HBITMAP>);
}

}  // namespace
