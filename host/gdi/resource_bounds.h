// How far a pointer that the module got from LockResource may be read, so
// that a DIB handed over as pointers into a bitmap resource is checked
// against the resource's size like one loaded by LoadBitmap.
#pragma once

#include <cstddef>
#include <optional>

namespace host::gdi {

// The bytes from `pointer` to the end of the loaded resource holding it;
// none when it points into no loaded resource (then nothing bounds it).
std::optional<size_t> loadedResourceBytesFrom(const void* pointer);

}  // namespace host::gdi
