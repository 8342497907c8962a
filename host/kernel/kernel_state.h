// State of this host subsystem, its record in the machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/kernel/memory_blocks.h"
#include "host/kernel/res_file.h"
#include "winapi/host.h"

namespace host {

struct LoadedModule {
  HINSTANCE instance;
  std::string name;
  std::vector<uint8_t> image;  // the module's own copy of its .res bytes
  ResFile resources;
};

// A resource FindResource handed out: HRSRC values are index + 1.
struct FoundResource {
  HINSTANCE instance;
  size_t record = 0;
  uint16_t loadedBlock = 0;  // the global block LoadResource made, 0 when not loaded
  int loadCount = 0;
};

// Points inside a profile write, where a test may stop the writing process.
enum class ProfileWriteStage { HalfWritten, Flushed, Renamed };

struct KernelState {
  std::vector<LoadedModule> modules;
  std::vector<FoundResource> foundResources;

  MemoryBlocks globalBlocks;
  MemoryBlocks localBlocks;
  size_t localHeapLimit = 48 * 1024;
  size_t localHeapUsed = 0;

  // Live procedure instances by procedure, with how many were made of each.
  std::map<FARPROC, int> procInstances;

  std::string profileDirectory;  // set by the host's runner or a test; empty: from the environment
  std::function<void(ProfileWriteStage)> profileWriteObserver;
};

// KERNEL's record in the current machine.
KernelState& kernelState();

}  // namespace host
