#include "host/base/machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/host_object.h"

namespace {

std::vector<std::string> destroyed;

template <char Name>
struct Record {
  int value = 0;
  ~Record() { destroyed.push_back(std::string(1, Name)); }
};

TEST(Machine, MakesALayersRecordOnFirstUseAndKeepsIt) {
  host::Machine machine;
  Record<'a'>& first = machine.record<Record<'a'>>();
  first.value = 7;
  EXPECT_EQ(&machine.record<Record<'a'>>(), &first);
  EXPECT_EQ(machine.record<Record<'a'>>().value, 7);
  EXPECT_NE(static_cast<void*>(&machine.record<Record<'b'>>()), static_cast<void*>(&first));
}

// A layer's record may use a lower layer's as it goes: the last made goes
// first, whatever order the slots were given out in.
TEST(Machine, DestroysTheRecordsLastMadeFirst) {
  destroyed.clear();
  {
    host::Machine machine;
    machine.record<Record<'c'>>();
    machine.record<Record<'a'>>();
    machine.record<Record<'b'>>();
  }
  EXPECT_EQ(destroyed, (std::vector<std::string>{"b", "a", "c"}));
}

TEST(Machine, ARecordBelongsToItsOwnMachine) {
  host::Machine one;
  host::Machine two;
  one.record<Record<'a'>>().value = 1;
  EXPECT_EQ(two.record<Record<'a'>>().value, 0);
  EXPECT_NE(one.generation(), two.generation());
}

// The Host is a view of the current machine: after a reset it shows the new
// machine's records, never the old ones.
TEST(Machine, TheHostFollowsAResetMachine) {
  host::resetHost();
  host::kernelState().localHeapLimit = 1234;
  EXPECT_EQ(host::current().kernel.localHeapLimit, 1234u);
  EXPECT_EQ(&host::current().kernel, &host::kernelState());

  host::resetHost();
  EXPECT_NE(host::current().kernel.localHeapLimit, 1234u);
  EXPECT_EQ(&host::current().kernel, &host::kernelState());

  host::resetMachine();
  EXPECT_EQ(&host::current().kernel, &host::kernelState());
  EXPECT_EQ(&host::current().faults, &host::machine().faults);
  host::resetHost();
}

}  // namespace
