// A table of memory blocks behind 16-bit handles: the global heap and the
// local heap each keep one. Blocks never move, so a locked pointer stays
// good until the block is freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace host {

struct MemoryBlock {
  std::vector<uint8_t> bytes;  // at least one byte, so every block has an address
  size_t size = 0;             // as requested
  bool moveable = false;
  bool discarded = false;  // a moveable block of size 0: it has no memory to lock
  int lockCount = 0;       // moveable blocks only
  size_t cost = 0;         // what the block takes from its heap's limit
  uint16_t resource = 0;   // the HRSRC it was loaded from, 0 for plain memory
};

class MemoryBlocks {
 public:
  // A new block with the given contents; 0 when every handle is in use.
  uint16_t add(MemoryBlock block);
  MemoryBlock* find(uint16_t handle);
  void remove(uint16_t handle);
  size_t count() const { return blocks_.size(); }

 private:
  std::map<uint16_t, MemoryBlock> blocks_;
  uint16_t next_ =
      1;  // handles are handed out round-robin, so a stale one is rarely reused at once
};

// A block of `size` bytes for GlobalAlloc or LocalAlloc: zero-filled when
// asked, otherwise filled with a pattern, as fresh memory holds no promise.
MemoryBlock makeMemoryBlock(size_t size, bool moveable, bool zeroInit);

}  // namespace host
