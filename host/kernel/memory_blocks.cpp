/*
 * Keeps memory blocks in a map under nonzero 16-bit handles, and builds blocks with their starting
 * contents.
 */
#include "host/kernel/memory_blocks.h"

namespace host {

namespace {
constexpr uint8_t kUninitialisedFill = 0xCD;
}

uint16_t MemoryBlocks::add(MemoryBlock block) {
  // With 65535 blocks every nonzero handle is taken and the search below would never end. next_
  // wraps from 0xFFFF to 0, which the loop skips.
  if (blocks_.size() >= 0xFFFF) return 0;
  while (next_ == 0 || blocks_.count(next_)) ++next_;
  uint16_t handle = next_++;
  blocks_.emplace(handle, std::move(block));
  return handle;
}

MemoryBlock* MemoryBlocks::find(uint16_t handle) {
  auto it = blocks_.find(handle);
  return it == blocks_.end() ? nullptr : &it->second;
}

void MemoryBlocks::remove(uint16_t handle) {
  blocks_.erase(handle);
}

MemoryBlock makeMemoryBlock(size_t size, bool moveable, bool zeroInit) {
  MemoryBlock block;
  block.size = size;
  block.moveable = moveable;
  block.discarded = moveable && size == 0;
  block.bytes.assign(size == 0 ? 1 : size, zeroInit ? 0 : kUninitialisedFill);
  return block;
}

}  // namespace host
