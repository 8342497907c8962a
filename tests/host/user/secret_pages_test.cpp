/*
 * Checks the allocator that holds secret text: how it rounds sizes, how the kernel treats its
 * pages, and how blocks are kept apart and reused. The page test asks Linux itself, by reading the
 * flags of the mapping around a block from /proc/self/smaps. Blocks are given back with a size,
 * which has to fall in the class they were allocated from.
 */
#include "host/user/secret_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/user/wiped_text.h"

namespace {

using host::user::allocateSecret;
using host::user::freeSecret;
using host::user::secretBlockSize;

// The VmFlags of the mapping of /proc/self/smaps that holds `address`.
std::string flagsOfMappingAt(const void* address) {
  const auto at = reinterpret_cast<uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    uintptr_t start = 0, end = 0;
    char dash = 0;
    std::istringstream range(line);
    // A mapping starts with a line such as "7f00-7f80 rw-p", in hex and with the end exclusive;
    // its field lines follow. Requiring the dash keeps a field whose name begins with a hex digit
    // from passing as a range.
    if (range >> std::hex >> start >> dash >> end && dash == '-') {
      inside = start <= at && at < end;
    } else if (inside && line.starts_with("VmFlags:")) {
      // The added space lets a search for " lo " find the flag even when it is the last on the
      // line.
      return line + " ";
    }
  }
  return "";
}

TEST(SecretPages, BlocksComeInClassesOfTheirOwn) {
  struct Row {
    size_t asked;
    size_t given;
  };
  // The smallest class is 32, even for a request of nothing, and one byte over a class moves to
  // the next: 33 gives 64.
  const Row rows[] = {{0, 32}, {1, 32}, {32, 32}, {33, 64}, {100, 128}, {2048, 2048}, {2049, 4096}};
  for (const Row& row : rows) EXPECT_EQ(secretBlockSize(row.asked), row.given) << row.asked;
}

// Typed text never goes to swap nor into a core dump: the pages of every
// class, a large block's own included, are marked so by the kernel.
TEST(SecretPages, AreLockedAndLeftOutOfCoreDumps) {
  host::user::WipedText typed("chalkdust");
  std::vector<std::pair<char*, size_t>> blocks;
  for (size_t size : {1, 40, 300, 2048, 9000}) blocks.emplace_back(allocateSecret(size), size);
  std::vector<const void*> watched = {typed.data()};
  for (const auto& [block, size] : blocks) watched.push_back(block);
  for (const void* block : watched) {
    const std::string flags = flagsOfMappingAt(block);
    ASSERT_FALSE(flags.empty()) << "no mapping holds " << block;
    EXPECT_NE(flags.find(" dd "), std::string::npos) << "in a core dump: " << flags;
    // Locking can be refused, for instance by the process's limit on locked memory, so it is
    // checked only when the allocator reports it. Exclusion from core dumps is required
    // regardless.
    if (host::user::secretPagesLocked()) {
      EXPECT_NE(flags.find(" lo "), std::string::npos) << "not locked: " << flags;
    }
  }
  for (const auto& [block, size] : blocks) freeSecret(block, size);
}

TEST(SecretPages, BlocksDoNotOverlapAndAFreedOneIsTakenAgain) {
  std::vector<char*> blocks;
  for (int i = 0; i < 100; ++i) {
    char* block = allocateSecret(40);
    // A request for 40 gets a block of 64, so all 64 bytes are checked and filled. The fill values
    // 1 to 100 differ per block and fit a signed char.
    for (size_t byte = 0; byte < 64; ++byte) ASSERT_EQ(block[byte], 0) << "a fresh block is zero";
    std::memset(block, i + 1, 64);
    blocks.push_back(block);
  }
  for (int i = 0; i < 100; ++i) {
    for (size_t byte = 0; byte < 64; ++byte) ASSERT_EQ(blocks[i][byte], i + 1) << "overwritten";
  }
  char* last = blocks.back();
  host::user::wipeBytes(last, 64);
  freeSecret(last, 40);
  // 50 rounds to 64 as 40 does, so the block just freed is the one handed out.
  EXPECT_EQ(allocateSecret(50), last);
  blocks.back() = last;
  for (char* block : blocks) {
    host::user::wipeBytes(block, 64);
    freeSecret(block, 64);
  }
}

}  // namespace
