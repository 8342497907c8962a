/*
 * Checks how the host makes chosen operations fail on demand, together with pointers lent as
 * tokens and the typed handles. Most fault tests drive a FaultInjector of their own: they choose
 * an operation, by call number or for every call, then ask shouldFail, which counts the call and
 * answers for it. The call scope test uses the current host's injector instead, reached through
 * two small operations declared here, so it resets the host first.
 */
#include "host/base/faults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/base/call_scope.h"
#include "host/base/lent_pointers.h"
#include "host/core/host_object.h"
#include "host/seam/machine.h"

namespace {

TEST(FaultInjector, FailsSeveralChosenCallsOfOneOperation) {
  host::FaultInjector faults;
  faults.alsoFail("GetDC", 2);
  faults.alsoFail("GetDC", 4);
  std::string failed;
  // Calls are numbered from 1 and the choices add up, so with 2 and 4 chosen the five answers
  // spell ".x.x.".
  for (int call = 1; call <= 5; ++call) failed += faults.shouldFail("GetDC") ? "x" : ".";
  EXPECT_EQ(failed, ".x.x.");
  // Five calls are counted by now; were the count kept, number 1 could not match the next one.
  faults.failOperation("GetDC", 1);
  EXPECT_TRUE(faults.shouldFail("GetDC")) << "failOperation starts the count again, alone";
  EXPECT_FALSE(faults.shouldFail("GetDC"));
  EXPECT_FALSE(faults.shouldFail("GetDC"));
  faults.alsoFail("GetDC");
  EXPECT_TRUE(faults.shouldFail("GetDC")) << "and without a number, every call";
}

// The names are read from the host's sources: each operation whose call
// scope asks whether it must fail, and no other.
TEST(FailableOperations, AreTheOperationsThatCanFailSortedOnce) {
  std::span<const char* const> names = host::failableOperations();
  // A floor rather than an exact count, so operations can be added freely; it also keeps the loop
  // below from passing on an empty list.
  ASSERT_GT(names.size(), 100u);
  for (size_t i = 1; i < names.size(); ++i) {
    // Strictly less, so a name listed twice fails just as a misplaced one does.
    EXPECT_LT(std::strcmp(names[i - 1], names[i]), 0) << names[i - 1] << " before " << names[i];
  }
  for (const char* name : {"GetDC", "CreateWindowEx", "WritePrivateProfileString", "SetTimer",
                           "GetPrivateProfileInt", "DialogBox", "lstrcpy"}) {
    EXPECT_TRUE(host::isFailableOperation(name)) << name;
  }
  // "getdc" shows that case matters, and "Inner" is an operation of this test alone.
  for (const char* name : {"AnsiUpper", "GetProcAddress", "lstrlen", "getdc", "", "Inner"}) {
    EXPECT_FALSE(host::isFailableOperation(name)) << name << " never fails";
  }
}

TEST(FaultInjector, FailsTheNthCallOrEveryCall) {
  host::FaultInjector faults;
  faults.failOperation("GetDC", 2);
  EXPECT_FALSE(faults.shouldFail("GetDC"));
  EXPECT_TRUE(faults.shouldFail("GetDC"));
  EXPECT_FALSE(faults.shouldFail("GetDC"));
  faults.failOperation("ReleaseDC");
  EXPECT_TRUE(faults.shouldFail("ReleaseDC"));
  EXPECT_TRUE(faults.shouldFail("ReleaseDC"));
  // The failed call counts like the two that passed.
  EXPECT_EQ(faults.callCount("GetDC"), 3);
  EXPECT_FALSE(faults.shouldFail("Other"));
}

int innerOperation() {
  HOST_OPERATION("Inner");
  return hostCall.result(hostCall.failing() ? 0 : 1);
}

int outerOperation() {
  HOST_OPERATION("Outer");
  // The host's own use of another operation is never failed or counted.
  return hostCall.result(innerOperation());
}

TEST(CallScope, OnlyModuleCallsAreCountedAndFailed) {
  host::resetHost();
  // Without a number every counted call of Inner fails, so the 1 from outerOperation shows that
  // the nested call was spared.
  host::current().faults.failOperation("Inner");
  EXPECT_EQ(outerOperation(), 1);
  EXPECT_EQ(host::current().faults.callCount("Inner"), 0);
  EXPECT_EQ(innerOperation(), 0);
  EXPECT_EQ(host::current().faults.callCount("Inner"), 1);
}

TEST(LentPointers, TokensFindTheirPointerOnlyWhileLent) {
  host::resetHost();
  MSG msg{};
  LPARAM token;
  {
    host::LentPointer lent(&msg);
    token = lent.token();
    EXPECT_EQ(GET_MSGFILTER_MSG(token), &msg);
  }
  // msg still exists here; only the loan ended with the block, and that alone makes the token give
  // null.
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
  // Checked at compile time: a bitmap passes as a GDI object by itself, but the way back needs the
  // cast above.
  static_assert(!std::is_convertible_v<HBITMAP, HWND>);
  static_assert(!std::is_convertible_v<HGDIOBJ, HBITMAP>);
}

}  // namespace
