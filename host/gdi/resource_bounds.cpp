/*
 * Searches the resources that were handed out for a loaded block whose address range holds the
 * pointer, and measures what is left of it.
 */
#include "host/gdi/resource_bounds.h"

#include <cstdint>

#include "host/base/machine.h"
#include "host/kernel/kernel_state.h"

namespace host::gdi {

std::optional<size_t> loadedResourceBytesFrom(const void* pointer) {
  KernelState& kernel = kernelState();
  auto at = reinterpret_cast<uintptr_t>(pointer);
  for (const FoundResource& found : kernel.foundResources) {
    if (found.loadedBlock == 0) continue;
    const MemoryBlock* block = kernel.globalBlocks.find(found.loadedBlock);
    if (!block) continue;
    auto begin = reinterpret_cast<uintptr_t>(block->bytes.data());
    uintptr_t end = begin + block->size;
    // In a block of 100 bytes, offset 40 leaves 60; the end address itself still matches and gives
    // 0, not none.
    if (at >= begin && at <= end) return end - at;
  }
  return std::nullopt;
}

}  // namespace host::gdi
