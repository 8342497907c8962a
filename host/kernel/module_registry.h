// Modules known to the host: a name and its compiled resources (.res bytes).
// Other host parts read resource data through findResourceData.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "shell/host.h"

namespace host {

// Registers a module (a program's image) and returns its instance handle.
HINSTANCE registerModule(const std::string& name, const unsigned char* resources, size_t size);

// The raw bytes of a resource of the module, empty when there is none.
// Names and types are numbers (MAKEINTRESOURCE) or texts, compared ignoring case.
std::span<const uint8_t> findResourceData(HINSTANCE instance, LPCSTR name, LPCSTR type);

// Where profile files with bare names live (default: KELDORAN_PROFILE_DIR,
// else $XDG_CONFIG_HOME/keldoran, else ~/.config/keldoran).
void setProfileDirectory(const std::string& directory);
std::string profileDirectory();

// The local heap's size limit in bytes (the module's data segment).
void setLocalHeapLimit(size_t bytes);

}  // namespace host
