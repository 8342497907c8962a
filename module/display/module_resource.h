// One of the module's own resources, found, loaded and locked for a single
// reading, with the size of its data so that no reader runs past the end.
#pragma once

#include "winapi/host.h"

struct LockedResource {
  HGLOBAL handle;
  const uint8_t* data;
  DWORD size;
};

// Finds, loads and locks the resource. When any step fails it frees what it
// had obtained and returns FALSE; *resource is then all zero.
BOOL LockModuleResource(HINSTANCE instance, LPCSTR name, LPCSTR type, LockedResource* resource);
// Unlocks and frees a resource that LockModuleResource gave.
void ReleaseModuleResource(LockedResource* resource);
