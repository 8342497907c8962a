// Memory for text that may be a secret (what is typed into an edit field,
// USER's copy of a window's text): pages of their own, locked in memory so
// they are never written to swap, and left out of core dumps. A block is
// wiped by its owner before it comes back here.
#pragma once

#include <cstddef>

namespace host::user {

// The block size that will be handed out for `size` bytes (its class).
size_t secretBlockSize(size_t size);
// A zeroed block of secretBlockSize(size) bytes; never null (a process
// that cannot have one ends as on any other allocation failure).
char* allocateSecret(size_t size);
// `block` from allocateSecret(size), wiped by the caller.
void freeSecret(char* block, size_t size);

// Whether the pages could be locked (the process's RLIMIT_MEMLOCK may be
// too small); they stay out of core dumps either way.
bool secretPagesLocked();

}  // namespace host::user
