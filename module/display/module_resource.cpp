/*
 * Pairs the resource calls: LockModuleResource fills a record whose data pointer is for use until
 * ReleaseModuleResource, which also zeroes the record.
 */
#include "module/display/module_resource.h"

BOOL LockModuleResource(HINSTANCE instance, LPCSTR name, LPCSTR type, LockedResource* resource) {
  *resource = LockedResource{};
  HRSRC found = FindResource(instance, name, type);
  if (!found) return FALSE;
  HGLOBAL loaded = LoadResource(instance, found);
  if (!loaded) return FALSE;
  const void* data = LockResource(loaded);
  // The caller gets a zeroed record on failure and could not free this handle itself.
  if (!data) {
    FreeResource(loaded);
    return FALSE;
  }
  resource->handle = loaded;
  resource->data = static_cast<const uint8_t*>(data);
  resource->size = SizeofResource(instance, found);
  return TRUE;
}

void ReleaseModuleResource(LockedResource* resource) {
  GlobalUnlock(resource->handle);
  FreeResource(resource->handle);
  *resource = LockedResource{};
}
