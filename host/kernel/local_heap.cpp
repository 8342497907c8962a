// The module's local heap: the part of its 64 KB data segment left over by
// its static data and stack. Every block costs its size rounded up to a
// DWORD plus the heap's own bookkeeping, and the heap runs out for real.
#include "host/base/call_scope.h"
#include "host/base/machine.h"
#include "host/kernel/kernel_state.h"
#include "host/kernel/module_registry.h"

namespace host {

namespace {

constexpr size_t kArenaHeader = 4;       // every block's header in the heap
constexpr size_t kHandleTableEntry = 4;  // moveable blocks are reached through one

size_t localCost(size_t bytes, bool moveable) {
  return ((bytes + 3) & ~size_t(3)) + kArenaHeader + (moveable ? kHandleTableEntry : 0);
}

MemoryBlock* localBlock(HLOCAL block) {
  return kernelState().localBlocks.find(block.value());
}

}  // namespace

void setLocalHeapLimit(size_t bytes) {
  kernelState().localHeapLimit = bytes;
}
size_t localHeapInUse() {
  return kernelState().localHeapUsed;
}
int liveLocalBlocks() {
  return static_cast<int>(kernelState().localBlocks.count());
}

}  // namespace host

HLOCAL LocalAlloc(UINT flags, UINT bytes) {
  HOST_OPERATION("LocalAlloc", flags, bytes);
  if (hostCall.failing()) return hostCall.result(HLOCAL());
  host::KernelState& kernel = host::kernelState();
  bool moveable = (flags & LMEM_MOVEABLE) != 0;
  size_t cost = host::localCost(bytes, moveable);
  if (cost > kernel.localHeapLimit - std::min(kernel.localHeapUsed, kernel.localHeapLimit)) {
    return hostCall.result(HLOCAL());
  }
  host::MemoryBlock block = host::makeMemoryBlock(bytes, moveable, (flags & LMEM_ZEROINIT) != 0);
  block.cost = cost;
  uint16_t handle = kernel.localBlocks.add(std::move(block));
  if (handle != 0) kernel.localHeapUsed += cost;
  return hostCall.result(HLOCAL(handle));
}

void* LocalLock(HLOCAL block) {
  HOST_OPERATION("LocalLock", block);
  if (hostCall.failing()) return hostCall.result<void*>(nullptr);
  host::MemoryBlock* memory = host::localBlock(block);
  if (memory == nullptr || memory->discarded) return hostCall.result<void*>(nullptr);
  if (memory->moveable) ++memory->lockCount;
  return hostCall.result<void*>(memory->bytes.data());
}

// Non-zero while the block stays locked.
BOOL LocalUnlock(HLOCAL block) {
  HOST_OPERATION("LocalUnlock", block);
  if (hostCall.failing()) return hostCall.result<BOOL>(FALSE);
  host::MemoryBlock* memory = host::localBlock(block);
  if (memory == nullptr) return hostCall.result<BOOL>(FALSE);
  if (memory->lockCount > 0) --memory->lockCount;
  return hostCall.result<BOOL>(memory->lockCount > 0);
}

HLOCAL LocalFree(HLOCAL block) {
  HOST_OPERATION("LocalFree", block);
  if (hostCall.failing()) return hostCall.result(block);
  host::MemoryBlock* memory = host::localBlock(block);
  if (memory == nullptr || memory->lockCount > 0) return hostCall.result(block);
  host::KernelState& kernel = host::kernelState();
  kernel.localHeapUsed -= memory->cost;
  kernel.localBlocks.remove(block.value());
  return hostCall.result(HLOCAL());
}
