/*
 * Feeds made-up facts texts to LoadFactList through a module image and checks how they are cut
 * into entries, shuffled and copied. Each test installs its module first and sets any failure or
 * heap limit just before loading, because a restarted machine would not carry such settings over.
 * Results are read from the shared FactList and RandomState records and from the host's call
 * counts. Since loading shuffles the entries, a comparison that is not about order sorts both
 * sides.
 */
#include "module/display/fact_list.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "host/core/host_object.h"
#include "host/kernel/module_registry.h"

namespace display_testing {
namespace {

using namespace std::string_literals;

class FactListTest : public DisplayTest {
 protected:
  // Must come before LoadFactList, and again after each restartMachine, because the module belongs
  // to the machine that was current when it was registered.
  void useFacts(const std::string& text) {
    useModule(ResourceImage().add(RT_KELDORAN_DATA, IDR_FACTS, text));
  }
  std::vector<std::string> entries() const {
    return std::vector<std::string>(FactList.entries, FactList.entries + FactList.count);
  }
  static std::vector<std::string> sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
  }
};

struct TextCase {
  const char* name;
  std::string text;
  std::vector<std::string> entries;  // in any order
};

TEST_F(FactListTest, TextRules) {
  // High bytes are written in octal because an octal escape ends after three digits, while
  // "\xE9def" would take the letters d, e and f as further hex digits. Rows with a NUL need the s
  // suffix, as a plain literal would be cut at the NUL when converted to std::string.
  const TextCase cases[] = {
      {"leading CR LF gives an empty first entry", "\r\nabc\r\ndef\r\n", {"", "abc", "def"}},
      {"only CR LF is one empty entry", "\r\n", {""}},
      {"blank lines later give nothing", "abc\r\n\r\n\r\ndef\r\n", {"abc", "def"}},
      {"a byte from 0x80 splits a line", "abc\351def", {"abc", "def"}},
      {"a run of high bytes is skipped whole", "ab\377\200\001cd", {"ab", "cd"}},
      {"a tab splits a line", "ab\tcd", {"ab", "cd"}},
      {"DEL belongs to the line", "a\177b", {"a\177b"}},
      {"a % inside a line is text", "about 50% of it\r\n", {"about 50% of it"}},
      {"a line of only % ends the list", "abc\r\n%\r\ndef\r\n", {"abc"}},
      {"%end% ends the list", "abc\r\n%end%\r\ndef\r\n", {"abc"}},
      {"any line starting with % ends it", "abc\r\n%x y\r\ndef\r\n", {"abc"}},
      {"first byte % gives the fallback", "%end%\r\nabc\r\n", {"No messages!"}},
      {"first byte NUL gives the fallback", "\0abc"s, {"No messages!"}},
      {"empty data gives the fallback", "", {"No messages!"}},
      {"NUL after a line ends the list", "abc\r\n\0def\r\n"s, {"abc"}},
      {"NUL inside a line ends it and the list", "abc\0def"s, {"abc"}},
      {"the end of the data ends the last line", "abc\r\ndefg", {"abc", "defg"}},
  };
  for (const TextCase& row : cases) {
    restartMachine();
    useFacts(row.text);
    // The result is 1 for the fallback rows too: a text that was found but holds no usable line
    // still counts as loaded.
    EXPECT_EQ(LoadFactList(), 1) << row.name;
    EXPECT_EQ(sorted(entries()), sorted(row.entries)) << row.name;
  }
}

TEST_F(FactListTest, ReadingStopsAtTheEndOfTheDataEvenWithoutATerminator) {
  // 12 bytes, so the next resource's header follows with no padding; its
  // first byte is 'A' (a size of 65), which a reader running past the end
  // would take as part of the last line.
  std::string text = "abc\r\ndefghij";
  // Guards the premise of the test: with another length, zero padding would follow the text, and a
  // reader running past the end would stop at it unnoticed.
  ASSERT_EQ(text.size() % 4, 0u);
  useModule(ResourceImage()
                .add(RT_KELDORAN_DATA, IDR_FACTS, text)
                .add(RT_KELDORAN_DATA, 4000, std::string(65, 'x')));
  ASSERT_EQ(LoadFactList(), 1);
  EXPECT_EQ(sorted(entries()), sorted({"abc", "defghij"}));
}

TEST_F(FactListTest, TakesAtMost200LinesAndNeverReadsTheRest) {
  std::string text;
  std::vector<std::string> first200;
  for (int i = 0; i < 250; ++i) {
    std::string line = "line " + std::to_string(i);
    text += line + "\r\n";
    if (i < 200) first200.push_back(line);
  }
  useFacts(text);
  ASSERT_EQ(LoadFactList(), 1);
  EXPECT_EQ(FactList.count, 200);
  EXPECT_EQ(sorted(entries()), sorted(first200));
}

TEST_F(FactListTest, ShuffleIsOneCycleThatMovesEveryEntry) {
  for (int count : {2, 3, 4, 7, 50, 200}) {
    restartMachine();
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(i) + "\r\n";
    useFacts(text);
    ASSERT_EQ(LoadFactList(), 1);
    ASSERT_EQ(FactList.count, count);
    // slot i holds the line read as number source[i]
    std::vector<int> source;
    for (int i = 0; i < count; ++i) source.push_back(std::stoi(FactList.entries[i]));
    // Not enough alone: the order {1, 0, 3, 2} moves every entry and yet consists of two separate
    // swaps, which only the walk below detects.
    for (int i = 0; i < count; ++i) EXPECT_NE(source[i], i) << count << " entries, slot " << i;
    // Follows the slots from 0 until the walk returns there. For {1, 2, 0} it visits 1, 2, 0 and
    // counts 3, the full number of entries. The bound on length ends the walk even if a duplicated
    // line, as in {1, 1}, kept it from ever returning to 0.
    int length = 0;
    int at = 0;
    do {
      at = source[at];
      ++length;
    } while (at != 0 && length <= count);
    EXPECT_EQ(length, count) << count << " entries are not one cycle";
  }
}

TEST_F(FactListTest, TwoEntriesAreAlwaysSwapped) {
  useFacts("first\r\nsecond\r\n");
  ASSERT_EQ(LoadFactList(), 1);
  // The order can be stated exactly, whatever the seed, because a swap is the only single cycle of
  // two entries.
  EXPECT_EQ(entries(), (std::vector<std::string>{"second", "first"}));
}

TEST_F(FactListTest, OneEntryIsNotShuffledAndTheSeedIsTheCalendarTime) {
  useFacts("only\r\n");
  // The seed is the low 16 bits of the time. The clock may move on during the load, so a reading
  // from either side is accepted.
  uint16_t before = (uint16_t)GetCalendarTime();
  ASSERT_EQ(LoadFactList(), 1);
  uint16_t after = (uint16_t)GetCalendarTime();
  EXPECT_EQ(entries(), (std::vector<std::string>{"only"}));
  // nothing was drawn, so the state is the seed itself
  EXPECT_TRUE(RandomState == before || RandomState == after) << RandomState;
}

TEST_F(FactListTest, EntriesAreCopiesOnTheLocalHeapAndTheResourceIsFreed) {
  useFacts("abc\r\ndef\r\n");
  auto& faults = host::current().faults;
  ASSERT_EQ(LoadFactList(), 1);
  // One block for each of the two entries.
  EXPECT_EQ(faults.callCount("LocalAlloc"), 2);
  EXPECT_EQ(faults.callCount("GlobalUnlock"), 1);
  EXPECT_EQ(faults.callCount("FreeResource"), 1);
  std::span<const uint8_t> data = host::findResourceData(
      ShellState.instance, MAKEINTRESOURCE(IDR_FACTS), MAKEINTRESOURCE(RT_KELDORAN_DATA));
  for (uint16_t i = 0; i < FactList.count; ++i) {
    const auto* entry = reinterpret_cast<const uint8_t*>(FactList.entries[i]);
    // The resource is freed after loading, so an entry pointing into its half-open byte range
    // would depend on memory the list does not own.
    EXPECT_TRUE(entry < data.data() || entry >= data.data() + data.size())
        << "entry " << i << " points into the resource";
  }
}

struct LoadFailureCase {
  const char* name;
  const char* failing;
  int lockedResources;  // FreeResource calls expected
};

// A resource that was loaded but could not be locked must still be freed, yet not unlocked; that
// is why the last row expects one FreeResource and no GlobalUnlock. RandomState stays at its start
// value 1 because seeding comes only after the text has been had.
TEST_F(FactListTest, TextThatCannotBeHadLeavesTheListEmptyAndTheGeneratorUnseeded) {
  const LoadFailureCase cases[] = {
      {"not found", "FindResource", 0},
      {"not loadable", "LoadResource", 0},
      {"not lockable", "LockResource", 1},
  };
  for (const LoadFailureCase& row : cases) {
    restartMachine();
    useFacts("abc\r\ndef\r\n");
    host::current().faults.failOperation(row.failing);
    EXPECT_EQ(LoadFactList(), 0) << row.name;
    EXPECT_EQ(FactList.count, 0) << row.name;
    EXPECT_EQ(RandomState, 1u) << row.name;
    EXPECT_EQ(host::current().faults.callCount("FreeResource"), row.lockedResources) << row.name;
    EXPECT_EQ(host::current().faults.callCount("GlobalUnlock"), 0) << row.name;
  }
}

TEST_F(FactListTest, MissingTextResourceGivesNoFallback) {
  // An image without the facts differs from one whose facts are empty: the empty text gives "No
  // messages!", the absent one gives no entry at all.
  useModule(ResourceImage());
  EXPECT_EQ(LoadFactList(), 0);
  EXPECT_EQ(FactList.count, 0);
}

TEST_F(FactListTest, HeapFailureKeepsTheEntriesTakenSoFar) {
  struct Case {
    const char* name;
    const char* failing;
    int nth;
    std::vector<std::string> entries;
    int allocations;  // reading stops at the copy that failed
  };
  // The nth call fails, counted from 1, and the failed call is itself counted. In the first row
  // "one" and "two" are kept, the third request fails, and "four" is never tried, giving 3
  // allocations. In the last row the count stays at 1, so the fallback text needs no heap block.
  const Case cases[] = {
      {"third copy cannot be allocated", "LocalAlloc", 3, {"one", "two"}, 3},
      {"second copy cannot be locked", "LocalLock", 2, {"one"}, 2},
      {"no copy at all: the fallback", "LocalAlloc", 1, {"No messages!"}, 1},
  };
  for (const Case& row : cases) {
    restartMachine();
    useFacts("one\r\ntwo\r\nthree\r\nfour\r\n");
    host::current().faults.failOperation(row.failing, row.nth);
    EXPECT_EQ(LoadFactList(), 1) << row.name;
    EXPECT_EQ(sorted(entries()), sorted(row.entries)) << row.name;
    EXPECT_EQ(host::current().faults.callCount("LocalAlloc"), row.allocations) << row.name;
  }
}

// 70000 characters and the terminator make 70001, which is 4465 modulo 65536. The count of 1 shows
// that the block is never requested, and "def" is lost because the list ends there.
TEST_F(FactListTest, ALineTooLongForALocalBlockEndsTheListLikeAFullHeap) {
  // its length + 1 would wrap in a 16-bit request and give a block too small
  useFacts("abc\r\n" + std::string(70000, 'x') + "\r\ndef\r\n");
  ASSERT_EQ(LoadFactList(), 1);
  EXPECT_EQ(entries(), (std::vector<std::string>{"abc"}));
  EXPECT_EQ(host::current().faults.callCount("LocalAlloc"), 1);
}

TEST_F(FactListTest, ALimitedHeapHoldsWholeLinesOnly) {
  std::string text;
  std::set<std::string> lines;
  for (int i = 0; i < 200; ++i) {
    std::string line = "fact number " + std::to_string(i) + std::string(80, '.');
    text += line + "\r\n";
    lines.insert(line);
  }
  useFacts(text);
  // Each copy takes 94 to 96 bytes with its terminator, so 4096 bytes hold 43 at the very most.
  // The exact number is left open, and only the bounds and the wholeness of each entry are
  // checked.
  host::setLocalHeapLimit(4096);
  ASSERT_EQ(LoadFactList(), 1);
  EXPECT_GT(FactList.count, 0);
  EXPECT_LT(FactList.count, 200);
  for (const std::string& entry : entries()) EXPECT_EQ(lines.count(entry), 1u) << entry;
}

}  // namespace
}  // namespace display_testing
