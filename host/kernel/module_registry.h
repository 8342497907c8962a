// Modules known to the host: a name and its compiled resources (.res bytes).
// Other host parts read resource data through findResourceData.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "winapi/host.h"

namespace host {

struct LoadedModule;

// Registers a module (a program's image) and returns its instance handle.
// The resource bytes are copied; malformed records are ignored from the
// first bad one on.
HINSTANCE registerModule(const std::string& name, const unsigned char* resources, size_t size);
// The registered module of an instance, or null.
const LoadedModule* findModule(HINSTANCE instance);

// The raw bytes of a resource of the module, empty when there is none.
// Names and types are numbers (MAKEINTRESOURCE) or texts, compared ignoring case.
std::span<const uint8_t> findResourceData(HINSTANCE instance, LPCSTR name, LPCSTR type);

// Where profile files with bare names live (default: KELDORAN_PROFILE_DIR,
// else $XDG_CONFIG_HOME/keldoran, else ~/.config/keldoran).
void setProfileDirectory(const std::string& directory);
std::string profileDirectory();

// The local heap's size limit in bytes (the module's data segment).
void setLocalHeapLimit(size_t bytes);
size_t localHeapInUse();

// What is still alive, so tests can prove that nothing leaked.
int liveProcInstances();
int liveGlobalBlocks();  // loaded resources included
int liveLocalBlocks();

}  // namespace host
