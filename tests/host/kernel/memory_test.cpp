/*
 * Checks the global and local heaps through their handles: allocation, lock counts, freeing,
 * limits and forced failures. Both heaps answer a free with null when it worked and with the
 * handle itself when it was refused, so EXPECT_FALSE around a free means success. The fixture
 * counts live blocks after each test, so a test has to free whatever it allocated, including
 * blocks whose first free was meant to fail.
 */
#include <cstring>

#include "fresh_host.h"
#include "winapi/host.h"

namespace {

using GlobalMemory = FreshHost;
using LocalHeap = FreshHost;

// The two locks return the same address and count up to two. The first unlock reports that a lock
// remains, the second brings the count to zero and returns FALSE, and only then does the free
// succeed.
TEST_F(GlobalMemory, MoveableBlocksCountLocksAndRefuseToBeFreedWhileLocked) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 100);
  ASSERT_TRUE(block);
  EXPECT_EQ(GlobalSize(block), 100u);
  auto* first = static_cast<uint8_t*>(GlobalLock(block));
  auto* second = static_cast<uint8_t*>(GlobalLock(block));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(first[i], 0) << "zero-initialised at " << i;
  EXPECT_EQ(GlobalFree(block), block) << "a locked block stays";
  EXPECT_NE(GlobalUnlock(block), FALSE) << "still locked once";
  EXPECT_EQ(GlobalUnlock(block), FALSE);
  // The count must not drop below zero here, or a later lock would not protect the block.
  EXPECT_EQ(GlobalUnlock(block), FALSE) << "unlocking an unlocked block changes nothing";
  EXPECT_FALSE(GlobalFree(block));
  EXPECT_EQ(GlobalLock(block), nullptr) << "a freed handle is dead";
  EXPECT_EQ(GlobalSize(block), 0u);
  EXPECT_EQ(GlobalFree(block), block);
}

TEST_F(GlobalMemory, FreshMemoryIsOnlyZeroWhenAskedFor) {
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, 8);
  auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  // Memory that was not asked to be zero must not happen to be zero, or a caller that forgot
  // GMEM_ZEROINIT would go unnoticed.
  EXPECT_NE(std::memcmp(bytes, "\0\0\0\0\0\0\0\0", 8), 0);
  GlobalUnlock(block);
  EXPECT_FALSE(GlobalFree(block));
}

TEST_F(GlobalMemory, EdgeSizes) {
  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_TRUE(empty) << "a zero-size moveable block is a discarded one";
  EXPECT_EQ(GlobalLock(empty), nullptr);
  EXPECT_EQ(GlobalSize(empty), 0u);
  EXPECT_FALSE(GlobalFree(empty));
  HGLOBAL fixedEmpty = GlobalAlloc(GMEM_FIXED, 0);
  EXPECT_NE(GlobalLock(fixedEmpty), nullptr);
  // The free succeeds although the block was locked just before, so a lock on this fixed block
  // does not hold it.
  EXPECT_FALSE(GlobalFree(fixedEmpty));
  EXPECT_FALSE(GlobalAlloc(GMEM_MOVEABLE, 0xFFFFFFFFu)) << "larger than any block the system gives";
}

TEST_F(GlobalMemory, InjectedFailures) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  host::current().faults.failOperation("GlobalAlloc");
  EXPECT_FALSE(GlobalAlloc(GMEM_MOVEABLE, 4));
  host::current().faults.failOperation("GlobalLock");
  EXPECT_EQ(GlobalLock(block), nullptr);
  host::current().faults.failOperation("GlobalSize");
  EXPECT_EQ(GlobalSize(block), 0u);
  host::current().faults.failOperation("GlobalFree");
  EXPECT_EQ(GlobalFree(block), block);
  host::current().faults.clear();
  // The forced failures must leave the block as it was: still allocated, and not locked by the
  // GlobalLock that failed.
  EXPECT_EQ(host::liveGlobalBlocks(), 1);
  EXPECT_NE(GlobalLock(block), nullptr);
  host::current().faults.failOperation("GlobalUnlock");
  EXPECT_EQ(GlobalUnlock(block), FALSE);
  host::current().faults.clear();
  EXPECT_EQ(GlobalFree(block), block) << "the failed unlock left it locked";
  GlobalUnlock(block);
  EXPECT_FALSE(GlobalFree(block));
}

TEST_F(LocalHeap, RunsOutAtItsLimitAndRecoversWhatIsFreed) {
  host::setLocalHeapLimit(1024);
  std::vector<HLOCAL> blocks;
  while (HLOCAL block = LocalAlloc(LMEM_FIXED, 100)) blocks.push_back(block);
  // 100 bytes and a 4-byte header each: nine fit in 1024, a tenth does not.
  EXPECT_EQ(blocks.size(), 9u);
  EXPECT_LE(host::localHeapInUse(), 1024u);
  // Nine blocks take 9 * 104 = 936 bytes and leave 88: enough for 50 + 4, but not for another 104.
  HLOCAL small = LocalAlloc(LMEM_FIXED, 50);
  EXPECT_TRUE(small) << "the space left still serves a small block";
  EXPECT_FALSE(LocalAlloc(LMEM_FIXED, 100));
  EXPECT_FALSE(LocalFree(blocks.back()));
  // The new handle replaces the freed one in the list, so the loop below frees each block exactly
  // once.
  blocks.back() = LocalAlloc(LMEM_FIXED, 60);
  EXPECT_TRUE(blocks.back()) << "a freed block's room comes back";
  blocks.push_back(small);
  for (HLOCAL block : blocks) EXPECT_FALSE(LocalFree(block));
  EXPECT_EQ(host::localHeapInUse(), 0u);
}

TEST_F(LocalHeap, HoldsTwoHundredFactCopiesByDefault) {
  std::vector<HLOCAL> copies;
  for (int i = 0; i < 200; ++i) {
    // With a 4-byte header each, 200 copies need 200 * 116 = 23200 bytes under the default limit.
    HLOCAL copy = LocalAlloc(LMEM_MOVEABLE, 112);
    ASSERT_TRUE(copy) << "copy " << i;
    copies.push_back(copy);
  }
  for (HLOCAL copy : copies) EXPECT_FALSE(LocalFree(copy));
  EXPECT_EQ(host::localHeapInUse(), 0u);
}

TEST_F(LocalHeap, LocksLikeTheGlobalHeap) {
  HLOCAL block = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, 3);
  char* text = static_cast<char*>(LocalLock(block));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text[0] | text[1] | text[2], 0);
  EXPECT_EQ(LocalFree(block), block);
  EXPECT_EQ(LocalUnlock(block), FALSE);
  EXPECT_FALSE(LocalFree(block));
  EXPECT_EQ(LocalLock(block), nullptr);
  // A handle that was never allocated comes back as a refused free.
  EXPECT_EQ(LocalFree(HLOCAL(0x7777)), HLOCAL(0x7777));
  host::current().faults.failOperation("LocalAlloc");
  EXPECT_FALSE(LocalAlloc(LMEM_FIXED, 1));
  EXPECT_EQ(host::localHeapInUse(), 0u);
}

}  // namespace
