/*
 * Reads the process's own memory map from /proc/self/smaps into a list, then lets go of the
 * unmodified file pages it names. The list is complete and the file closed before the first
 * madvise.
 */
#include "host/present/common/shed_pages.h"

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace host {

namespace {

struct Mapping {
  unsigned long start = 0;
  unsigned long end = 0;
  bool candidate = false;  // read-only, private, from a file
  bool copied = false;     // holds pages of its own (relocations, say)
};

}  // namespace

void shedStartupPages() {
  std::FILE* maps = std::fopen("/proc/self/smaps", "re");
  if (!maps) return;
  std::vector<Mapping> mappings;
  char line[512];
  while (std::fgets(line, sizeof line, maps)) {
    unsigned long start = 0;
    unsigned long end = 0;
    char perms[5] = {};
    int pathAt = 0;
    // Only a mapping's header line yields all three values: "Anonymous:" starts with the hex digit
    // A, so it gives one number and then fails at the dash.
    if (std::sscanf(line, "%lx-%lx %4s %*s %*s %*s %n", &start, &end, perms, &pathAt) == 3 &&
        pathAt > 0) {
      Mapping mapping;
      mapping.start = start;
      mapping.end = end;
      // r-xp with a path passes; rw-p, r--s and [stack] do not.
      mapping.candidate = perms[1] == '-' && perms[3] == 'p' && line[pathAt] == '/';
      mappings.push_back(mapping);
      continue;
    }
    unsigned long kilobytes = 0;
    if (!mappings.empty() && std::sscanf(line, "Anonymous: %lu kB", &kilobytes) == 1) {
      mappings.back().copied = kilobytes != 0;
    }
  }
  std::fclose(maps);
  for (const Mapping& mapping : mappings) {
    if (!mapping.candidate || mapping.copied) continue;
    madvise(reinterpret_cast<void*>(mapping.start), mapping.end - mapping.start, MADV_DONTNEED);
  }
}

}  // namespace host
