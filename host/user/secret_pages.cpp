#include "host/user/secret_pages.h"

#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KEEP_OUT(at, size) ASAN_POISON_MEMORY_REGION(at, size)
#define LET_IN(at, size) ASAN_UNPOISON_MEMORY_REGION(at, size)
#else
#define KEEP_OUT(at, size) ((void)(at), (void)(size))
#define LET_IN(at, size) ((void)(at), (void)(size))
#endif

namespace host::user {

namespace {

// Blocks of 32 to 2048 bytes, cut from runs of pages; a larger block has
// pages of its own. Window texts are short: one run serves a whole run.
constexpr size_t kSmallest = 32;
constexpr size_t kLargestClass = 2048;
constexpr size_t kRunBytes = 64 * 1024;
constexpr int kClasses = std::countr_zero(kLargestClass) - std::countr_zero(kSmallest) + 1;

bool lockedSoFar = true;

// Pages of our own: locked where the limit allows, never in a core dump.
char* mapSecretPages(size_t bytes) {
  void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  madvise(pages, bytes, MADV_DONTDUMP);
  // The system call itself: a sanitizer's run-time answers mlock() without
  // locking anything.
  if (syscall(SYS_mlock, pages, bytes) != 0) lockedSoFar = false;
  return static_cast<char*>(pages);
}

size_t pageRounded(size_t bytes) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

int classOf(size_t blockSize) {
  return std::countr_zero(blockSize) - std::countr_zero(kSmallest);
}

struct Pool {
  std::array<std::vector<char*>, kClasses> free;  // blocks of each class
  char* run = nullptr;                            // the run being cut
  size_t runLeft = 0;
};

Pool& pool() {
  static Pool* shared = new Pool();  // lives to the end: blocks may outlive statics
  return *shared;
}

}  // namespace

size_t secretBlockSize(size_t size) {
  if (size <= kSmallest) return kSmallest;
  if (size > kLargestClass) return pageRounded(size);
  return std::bit_ceil(size);
}

char* allocateSecret(size_t size) {
  const size_t block = secretBlockSize(size);
  if (block > kLargestClass) return mapSecretPages(block);
  Pool& shared = pool();
  std::vector<char*>& free = shared.free[classOf(block)];
  if (!free.empty()) {
    char* reused = free.back();
    free.pop_back();
    LET_IN(reused, block);
    return reused;  // wiped when it was freed
  }
  if (shared.runLeft < block) {
    // What is left of the old run is too small for this class: it is kept
    // as free blocks of the classes it can still hold.
    for (size_t piece = kLargestClass; piece >= kSmallest; piece /= 2) {
      while (shared.runLeft >= piece) {
        shared.free[classOf(piece)].push_back(shared.run);
        KEEP_OUT(shared.run, piece);
        shared.run += piece;
        shared.runLeft -= piece;
      }
    }
    shared.run = mapSecretPages(kRunBytes);
    shared.runLeft = kRunBytes;
  }
  char* cut = shared.run;
  shared.run += block;
  shared.runLeft -= block;
  return cut;  // fresh pages are zero
}

void freeSecret(char* block, size_t size) {
  if (!block) return;
  const size_t bytes = secretBlockSize(size);
  if (bytes > kLargestClass) {
    munmap(block, bytes);
    return;
  }
  pool().free[classOf(bytes)].push_back(block);
  KEEP_OUT(block, bytes);
}

bool secretPagesLocked() {
  return lockedSoFar;
}

}  // namespace host::user
