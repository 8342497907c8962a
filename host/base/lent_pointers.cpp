/*
 * Keeps lent pointers in a table and makes a token from the slot's position, which LParamToPointer
 * turns back into the pointer while it is lent.
 */
#include "host/base/lent_pointers.h"

#include "host/base/machine.h"

namespace host {

namespace {
constexpr LPARAM kTokenBase = 0x4C500000;  // "LP" in the high word; slots count from 1
}

// The lowest free slot is reused before the table grows, so a token stands for its pointer only
// until giveBack: the first lend gives 0x4C500001, and so does the next once that is returned.
LPARAM LentPointers::lend(const void* pointer) {
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i] == nullptr) {
      slots_[i] = pointer;
      return kTokenBase + static_cast<LPARAM>(i + 1);
    }
  }
  slots_.push_back(pointer);
  return kTokenBase + static_cast<LPARAM>(slots_.size());
}

void LentPointers::giveBack(LPARAM token) {
  LPARAM index = token - kTokenBase - 1;
  if (index >= 0 && index < static_cast<LPARAM>(slots_.size())) slots_[index] = nullptr;
}

void* LentPointers::find(LPARAM token) const {
  LPARAM index = token - kTokenBase - 1;
  if (index < 0 || index >= static_cast<LPARAM>(slots_.size())) return nullptr;
  return const_cast<void*>(slots_[index]);
}

LentPointer::LentPointer(const void* pointer) : token_(machine().lentPointers.lend(pointer)) {}
LentPointer::~LentPointer() {
  machine().lentPointers.giveBack(token_);
}

}  // namespace host

void* LParamToPointer(LPARAM lParam) {
  return host::machine().lentPointers.find(lParam);
}
