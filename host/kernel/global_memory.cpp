// The global heap: GlobalAlloc, GlobalLock, GlobalUnlock, GlobalFree,
// GlobalSize. Moveable blocks count their locks; a locked block is not
// freed. Loaded resources live here too.
#include "host/base/call_scope.h"
#include "host/base/machine.h"
#include "host/kernel/kernel_state.h"
#include "host/kernel/module_registry.h"

namespace host {

namespace {

// The largest block the system hands out in enhanced mode.
constexpr DWORD kLargestGlobalBlock = 16 * 1024 * 1024;

MemoryBlock* globalBlock(HGLOBAL block) {
  return kernelState().globalBlocks.find(block.value());
}

}  // namespace

int liveGlobalBlocks() {
  return static_cast<int>(kernelState().globalBlocks.count());
}

}  // namespace host

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  HOST_OPERATION("GlobalAlloc", flags, bytes);
  if (hostCall.failing() || bytes > host::kLargestGlobalBlock) return hostCall.result(HGLOBAL());
  host::MemoryBlock block =
      host::makeMemoryBlock(bytes, (flags & GMEM_MOVEABLE) != 0, (flags & GMEM_ZEROINIT) != 0);
  return hostCall.result(HGLOBAL(host::kernelState().globalBlocks.add(std::move(block))));
}

void* GlobalLock(HGLOBAL block) {
  HOST_OPERATION("GlobalLock", block);
  if (hostCall.failing()) return hostCall.result<void*>(nullptr);
  host::MemoryBlock* memory = host::globalBlock(block);
  if (memory == nullptr || memory->discarded) return hostCall.result<void*>(nullptr);
  if (memory->moveable) ++memory->lockCount;
  return hostCall.result<void*>(memory->bytes.data());
}

// Non-zero while the block stays locked.
BOOL GlobalUnlock(HGLOBAL block) {
  HOST_OPERATION("GlobalUnlock", block);
  if (hostCall.failing()) return hostCall.result<BOOL>(FALSE);
  host::MemoryBlock* memory = host::globalBlock(block);
  if (memory == nullptr) return hostCall.result<BOOL>(FALSE);
  if (memory->lockCount > 0) --memory->lockCount;
  return hostCall.result<BOOL>(memory->lockCount > 0);
}

HGLOBAL GlobalFree(HGLOBAL block) {
  HOST_OPERATION("GlobalFree", block);
  if (hostCall.failing()) return hostCall.result(block);
  host::MemoryBlock* memory = host::globalBlock(block);
  if (memory == nullptr || memory->lockCount > 0) return hostCall.result(block);
  host::KernelState& kernel = host::kernelState();
  if (memory->resource != 0) {
    // Freeing a loaded resource's block discards the resource, every load of it.
    host::FoundResource& found = kernel.foundResources[memory->resource - 1];
    found.loadedBlock = 0;
    found.loadCount = 0;
  }
  kernel.globalBlocks.remove(block.value());
  return hostCall.result(HGLOBAL());
}

DWORD GlobalSize(HGLOBAL block) {
  HOST_OPERATION("GlobalSize", block);
  if (hostCall.failing()) return hostCall.result<DWORD>(0);
  host::MemoryBlock* memory = host::globalBlock(block);
  if (memory == nullptr || memory->discarded) return hostCall.result<DWORD>(0);
  return hostCall.result(static_cast<DWORD>(memory->size));
}
