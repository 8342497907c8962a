/*
 * Checks that LoadGlyphTable copies 95 little-endian words from the module's resource into the
 * shared GlyphTable, or leaves the table untouched when it cannot. The words are starting columns,
 * so a glyph's width is the difference between two neighbours.
 */
#include "module/display/glyph_table.h"

#include <string>
#include <vector>

#include "display_fixture.h"
#include "host/core/host_object.h"

namespace display_testing {
namespace {

class GlyphTableTest : public DisplayTest {
 protected:
  void useTable(const std::vector<uint8_t>& table) {
    useModule(ResourceImage().add(RT_KELDORAN_DATA, IDR_GLYPH_TABLE, table));
  }
  // A copy, so that it can serve as a snapshot from before a load and be compared as a whole.
  static std::vector<uint16_t> table() { return {std::begin(GlyphTable), std::end(GlyphTable)}; }
};

TEST_F(GlyphTableTest, CopiesTheFirst95LittleEndianWords) {
  std::vector<uint8_t> words;
  for (int k = 0; k < 96; ++k) {
    uint16_t value = k == 95 ? 0xBEEF : (uint16_t)(k * 300);  // crosses the byte boundary
    words.push_back((uint8_t)value);
    words.push_back((uint8_t)(value >> 8));
  }
  useTable(words);
  ASSERT_EQ(LoadGlyphTable(), 1);
  for (int k = 0; k < GlyphTableEntries; ++k) EXPECT_EQ(GlyphTable[k], k * 300) << "entry " << k;
  // Entry 1 less entry 0 is 300 - 0. The character '~' is 93 places after '!', so its column is
  // entry 93, or 27900.
  EXPECT_EQ(GlyphWidth('!'), 300);
  EXPECT_EQ(GlyphColumn('~'), 93 * 300);
  EXPECT_EQ(host::current().faults.callCount("FreeResource"), 1);
}

TEST_F(GlyphTableTest, ATableThatCannotBeHadLeavesTheOldOne) {
  struct Case {
    const char* name;
    const char* failing;
    size_t bytes;
  };
  const Case cases[] = {
      {"not found", "FindResource", 192},
      {"not loadable", "LoadResource", 192},
      {"not lockable", "LockResource", 192},
      {"one byte short of 95 words", nullptr, 189},
  };
  for (const Case& row : cases) {
    restartMachine();
    // Set after the restart, which resets the records, and with a width other than the resource's
    // 20, so that even a partial copy would show.
    SetGlyphWidths(7);
    std::vector<uint16_t> before = table();
    std::vector<uint8_t> shipped = GlyphTableResource(20);
    shipped.resize(row.bytes);
    useTable(shipped);
    if (row.failing) host::current().faults.failOperation(row.failing);
    EXPECT_EQ(LoadGlyphTable(), 0) << row.name;
    EXPECT_EQ(table(), before) << row.name;
  }
}

TEST_F(GlyphTableTest, The96thWordIsNotNeeded) {
  std::vector<uint8_t> words = GlyphTableResource(20);
  // 95 words of 2 bytes are exactly enough; the 189 bytes in the test above are one too few.
  words.resize(190);
  useTable(words);
  EXPECT_EQ(LoadGlyphTable(), 1);
  EXPECT_EQ(GlyphTable[94], 94 * 20);
}

}  // namespace
}  // namespace display_testing
