// lParam is 32 bits wide, as a far pointer was; our pointers are wider. When
// the host hands a record to a procedure through lParam (the MSG given to a
// message-filter hook, a CREATESTRUCT), it lends the pointer under a 32-bit
// token for the length of the call.
#pragma once

#include <vector>

#include "winapi/host.h"

namespace host {

class LentPointers {
 public:
  LPARAM lend(const void* pointer);
  void giveBack(LPARAM token);
  void* find(LPARAM token) const;

 private:
  std::vector<const void*> slots_;
};

// Lends a pointer for the lifetime of this object.
class LentPointer {
 public:
  explicit LentPointer(const void* pointer);
  ~LentPointer();
  LentPointer(const LentPointer&) = delete;
  LentPointer& operator=(const LentPointer&) = delete;
  LPARAM token() const { return token_; }

 private:
  LPARAM token_;
};

}  // namespace host
