/*
 * Keeps the list of modules and finds resource bytes in it. registerModule copies and parses the
 * resources once; findResourceData then goes from instance to module to record, and returns a view
 * into the module's own copy, not new memory.
 */
#include "host/kernel/module_registry.h"

#include "host/base/machine.h"
#include "host/kernel/kernel_state.h"

namespace host {

namespace {
// Instance handles look like the data-segment selectors they were: even, well
// away from 0 and from the other handle kinds' small numbers.
constexpr uint16_t kFirstInstance = 0x1000;
constexpr uint16_t kInstanceStep = 0x10;
// Comes to 3840, the last handle being 0xFFF0; one more would wrap round to 0.
constexpr size_t kMostModules = (0x10000 - kFirstInstance) / kInstanceStep;
}  // namespace

HINSTANCE registerModule(const std::string& name, const unsigned char* resources, size_t size) {
  KernelState& kernel = kernelState();
  if (kernel.modules.size() >= kMostModules) return HINSTANCE();
  LoadedModule module;
  // Built from the number of modules so far: the first gets 0x1000, the third 0x1020.
  module.instance =
      HINSTANCE(static_cast<uint16_t>(kFirstInstance + kInstanceStep * kernel.modules.size()));
  module.name = name;
  // Must come before parsing, as record offsets count from the start of this copy. Without
  // resources the image stays empty and the module is still registered.
  if (resources != nullptr) module.image.assign(resources, resources + size);
  module.resources = parseResFile(module.image);
  kernel.modules.push_back(std::move(module));
  return kernel.modules.back().instance;
}

// The pointer leads into the module vector, so do not keep it across a registerModule call, which
// may move the elements.
const LoadedModule* findModule(HINSTANCE instance) {
  if (!instance) return nullptr;
  for (const LoadedModule& module : kernelState().modules) {
    if (module.instance == instance) return &module;
  }
  return nullptr;
}

std::span<const uint8_t> findResourceData(HINSTANCE instance, LPCSTR name, LPCSTR type) {
  const LoadedModule* module = findModule(instance);
  if (module == nullptr) return {};
  const ResourceRecord* record = findResourceRecord(module->resources, name, type);
  if (record == nullptr) return {};
  return std::span<const uint8_t>(module->image).subspan(record->offset, record->size);
}

}  // namespace host
