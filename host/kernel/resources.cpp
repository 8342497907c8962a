// FindResource, LoadResource, LockResource, FreeResource, SizeofResource.
// A loaded resource is a global block of its own (so GlobalUnlock works on
// it, as the module expects); loading the same resource again hands out the
// same block and counts the load, and the last FreeResource discards it.
#include <algorithm>
#include <vector>

#include "host/base/call_scope.h"
#include "host/base/machine.h"
#include "host/kernel/kernel_state.h"
#include "host/kernel/module_registry.h"

namespace host {

namespace {

// An HRSRC is a 1-based position in foundResources, so 0 stays free to mean failure and handle 3
// is found[2]. The pointer holds only until FindResource next appends, which may move the
// elements.
FoundResource* foundResource(HRSRC resource) {
  auto& found = kernelState().foundResources;
  size_t index = resource.value();
  if (index == 0 || index > found.size()) return nullptr;
  return &found[index - 1];
}

// findModule's answer is used unchecked, so the module must still be registered, with its records
// in the order they had when FindResource stored the index.
const ResourceRecord& recordOf(const FoundResource& found) {
  return findModule(found.instance)->resources.records[found.record];
}

// The nonzero resource field, set by LoadResource, tells a loaded resource from any other block in
// the same table.
MemoryBlock* resourceBlock(HGLOBAL block) {
  MemoryBlock* memory = kernelState().globalBlocks.find(block.value());
  return memory != nullptr && memory->resource != 0 ? memory : nullptr;
}

}  // namespace

}  // namespace host

HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
  HOST_OPERATION("FindResource", instance, name, type);
  if (hostCall.failing()) return hostCall.result(HRSRC());
  const host::LoadedModule* module = host::findModule(instance);
  if (module == nullptr) return hostCall.result(HRSRC());
  const host::ResourceRecord* record = host::findResourceRecord(module->resources, name, type);
  if (record == nullptr) return hostCall.result(HRSRC());
  // The record lies in the module's own vector, so its distance from the start is its index.
  size_t index = static_cast<size_t>(record - module->resources.records.data());
  auto& found = host::kernelState().foundResources;
  // Finding the same record again gives the earlier handle, so that there is one entry, and one
  // load count, per record.
  for (size_t i = 0; i < found.size(); ++i) {
    if (found[i].instance == instance && found[i].record == index) {
      return hostCall.result(HRSRC(static_cast<uint16_t>(i + 1)));
    }
  }
  // Handles are 16 bits wide: after 65535 entries the next would be 65536, which the cast would
  // turn into 0, the failure value.
  if (found.size() >= 0xFFFF) return hostCall.result(HRSRC());
  found.push_back(host::FoundResource{instance, index});
  return hostCall.result(HRSRC(static_cast<uint16_t>(found.size())));
}

HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource) {
  HOST_OPERATION("LoadResource", instance, resource);
  if (hostCall.failing()) return hostCall.result(HGLOBAL());
  host::FoundResource* found = host::foundResource(resource);
  if (found == nullptr || !(found->instance == instance)) return hostCall.result(HGLOBAL());
  host::KernelState& kernel = host::kernelState();
  if (found->loadedBlock != 0) {
    ++found->loadCount;
    return hostCall.result(HGLOBAL(found->loadedBlock));
  }
  const host::ResourceRecord& record = host::recordOf(*found);
  const std::vector<uint8_t>& image = host::findModule(instance)->image;
  host::MemoryBlock block = host::makeMemoryBlock(record.size, true, true);
  block.discarded = false;  // an empty resource still locks to an address
  std::copy(image.begin() + record.offset, image.begin() + record.offset + record.size,
            block.bytes.begin());
  // The way back from block to entry: without it LockResource would reject the block and
  // FreeResource could not find its load count.
  block.resource = resource.value();
  uint16_t handle = kernel.globalBlocks.add(std::move(block));
  // The entry changes only once the block has a handle, so a failed add leaves it unloaded and a
  // later call can try again.
  if (handle == 0) return hostCall.result(HGLOBAL());
  found->loadedBlock = handle;
  found->loadCount = 1;
  return hostCall.result(HGLOBAL(handle));
}

void* LockResource(HGLOBAL resource) {
  HOST_OPERATION("LockResource", resource);
  if (hostCall.failing()) return hostCall.result<void*>(nullptr);
  host::MemoryBlock* block = host::resourceBlock(resource);
  if (block == nullptr) return hostCall.result<void*>(nullptr);
  ++block->lockCount;
  return hostCall.result<void*>(block->bytes.data());
}

// Zero when freed, as the system reports it; non-zero when the handle is no
// loaded resource.
BOOL FreeResource(HGLOBAL resource) {
  HOST_OPERATION("FreeResource", resource);
  if (hostCall.failing()) return hostCall.result<BOOL>(TRUE);
  host::MemoryBlock* block = host::resourceBlock(resource);
  if (block == nullptr) return hostCall.result<BOOL>(TRUE);
  host::FoundResource* found = host::foundResource(HRSRC(block->resource));
  // After two loads, the first call takes the count from 2 to 1 and keeps the block; the second
  // reaches 0 and goes on to remove it.
  if (--found->loadCount > 0) return hostCall.result<BOOL>(FALSE);
  // Cleared so that the next LoadResource makes a fresh block instead of handing out the removed
  // handle.
  found->loadedBlock = 0;
  host::kernelState().globalBlocks.remove(resource.value());
  return hostCall.result<BOOL>(FALSE);
}

DWORD SizeofResource(HINSTANCE instance, HRSRC resource) {
  HOST_OPERATION("SizeofResource", instance, resource);
  if (hostCall.failing()) return hostCall.result<DWORD>(0);
  host::FoundResource* found = host::foundResource(resource);
  if (found == nullptr || !(found->instance == instance)) return hostCall.result<DWORD>(0);
  // The size comes from the record, so the resource need not be loaded first.
  return hostCall.result(static_cast<DWORD>(host::recordOf(*found).size));
}
