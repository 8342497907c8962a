// Modules known to the host: a name and its compiled resources (.res bytes).
// Other host parts read resource data through findResourceData.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "host/seam/machine.h"
#include "winapi/host.h"

namespace host {

struct LoadedModule;

// The registered module of an instance, or null.
const LoadedModule* findModule(HINSTANCE instance);

// The raw bytes of a resource of the module, empty when there is none.
// Names and types are numbers (MAKEINTRESOURCE) or texts, compared ignoring case.
std::span<const uint8_t> findResourceData(HINSTANCE instance, LPCSTR name, LPCSTR type);

// The local heap's size limit in bytes (the module's data segment).
void setLocalHeapLimit(size_t bytes);
size_t localHeapInUse();

// What is still alive, so tests can prove that nothing leaked.
int liveProcInstances();
int liveGlobalBlocks();  // loaded resources included
int liveLocalBlocks();

}  // namespace host
