// The machine's ground floor: what every layer of the host shares (fault
// injection, the trace, lent pointers, the depth of host calls, the
// presenter), and a place where each layer keeps its own record. The ground
// floor knows no layer: a layer's record is made on its first use and thrown
// away with the machine, the last made first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/base/faults.h"
#include "host/base/lent_pointers.h"
#include "host/base/trace.h"
#include "host/seam/presenter.h"

namespace host {

class Machine {
 public:
  Machine();
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  FaultInjector faults;
  TraceWriter trace;
  LentPointers lentPointers;
  int callDepth = 0;  // > 0 while a host operation runs; see CallScope

  // Not owned; null until a presenter is attached (then a virtual clock at 0).
  Presenter* presenter = nullptr;

  uint32_t nowMs() const;

  // Tells one machine from the next, even one made at the same address.
  uint64_t generation() const { return generation_; }

  // The layer's record in this machine, made on first use.
  template <class Record>
  Record& record() {
    static const size_t slot = newRecordSlot();
    if (slot >= records_.size()) records_.resize(slot + 1);
    Slot& held = records_[slot];
    if (!held.record) {
      held = {new Record(), [](void* record) { delete static_cast<Record*>(record); }};
      madeOrder_.push_back(slot);
    }
    return *static_cast<Record*>(held.record);
  }

 private:
  struct Slot {
    void* record = nullptr;
    void (*destroy)(void*) = nullptr;
  };
  static size_t newRecordSlot();

  uint64_t generation_;
  std::vector<Slot> records_;      // by slot
  std::vector<size_t> madeOrder_;  // slots, in the order their records were made
};

// The current machine, made on first use.
Machine& machine();
// Throws the whole machine away and starts a fresh one.
void resetMachine();

}  // namespace host
