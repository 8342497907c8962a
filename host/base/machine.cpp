#include "host/base/machine.h"

namespace host {

namespace {

std::unique_ptr<Machine> theMachine;
uint64_t machinesMade = 0;

}  // namespace

Machine::Machine() : generation_(++machinesMade) {}

Machine::~Machine() {
  for (auto slot = madeOrder_.rbegin(); slot != madeOrder_.rend(); ++slot) {
    Slot& held = records_[*slot];
    held.destroy(held.record);
    held.record = nullptr;
  }
}

size_t Machine::newRecordSlot() {
  static size_t slots = 0;
  return slots++;
}

uint32_t Machine::nowMs() const {
  return presenter ? presenter->nowMs() : 0;
}

Machine& machine() {
  if (!theMachine) theMachine = std::make_unique<Machine>();
  return *theMachine;
}

void resetMachine() {
  // The old machine goes before the new one is made: nothing of it can be
  // reached while its records are destroyed.
  theMachine.reset();
  theMachine = std::make_unique<Machine>();
}

}  // namespace host
