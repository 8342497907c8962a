// The shipped facts text holds to the shape the fact list reads, and every
// fact that gets loaded fits the board when the chalk writer lays it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "host/core/host_object.h"
#include "host/kernel/module_registry.h"
#include "resources/resource_ids.h"
#include "tests/support/text_file.h"
#include "winapi/host.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

namespace {

constexpr size_t kFactCount = 286;
constexpr size_t kLoadedCount = 200;  // the fact list never takes more

std::string readFile(const std::string& name) {
  return host::testing::readText(std::string(KELDORAN_SOURCE_DIR) + "/resources/" + name);
}

// The text cut into its CR LF lines up to "%end%"; whatever follows that
// line's CR LF is left in `tail`.
struct FactsText {
  std::vector<std::string> lines;
  bool endLineFound = false;
  std::string tail;
};

FactsText splitFacts(const std::string& text) {
  FactsText facts;
  size_t at = 0;
  while (at < text.size()) {
    const size_t crlf = text.find("\r\n", at);
    if (crlf == std::string::npos) break;
    std::string line = text.substr(at, crlf - at);
    at = crlf + 2;
    if (line == "%end%") {
      facts.endLineFound = true;
      facts.tail = text.substr(at);
      break;
    }
    facts.lines.push_back(std::move(line));
  }
  return facts;
}

const FactsText& shippedFacts() {
  static const FactsText facts = splitFacts(readFile("facts.txt"));
  return facts;
}

// ---- shape and characters ------------------------------------------------

TEST(FactsText, Is286CrLfLinesThenTheEndLineThenNulPadding) {
  const FactsText& facts = shippedFacts();
  ASSERT_TRUE(facts.endLineFound);
  EXPECT_EQ(facts.lines.size(), kFactCount);
  ASSERT_FALSE(facts.tail.empty()) << "no NUL after %end%";
  EXPECT_EQ(facts.tail.find_first_not_of('\0'), std::string::npos)
      << "something other than NUL after %end%";
}

TEST(FactsText, LineLengthsStayInTheirRanges) {
  const FactsText& facts = shippedFacts();
  ASSERT_EQ(facts.lines.size(), kFactCount);
  struct Range {
    size_t first, end;  // lines [first, end)
    size_t shortest, longest;
  };
  const Range ranges[] = {{0, kLoadedCount, 41, 110}, {kLoadedCount, kFactCount, 33, 180}};
  for (const Range& range : ranges) {
    for (size_t i = range.first; i < range.end; ++i) {
      EXPECT_GE(facts.lines[i].size(), range.shortest) << "line " << i + 1;
      EXPECT_LE(facts.lines[i].size(), range.longest) << "line " << i + 1;
    }
  }
  // The lines never loaded use the lengths the loaded ones do not.
  const auto rest = std::span(facts.lines).subspan(kLoadedCount);
  EXPECT_TRUE(std::any_of(rest.begin(), rest.end(), [](auto& l) { return l.size() < 41; }));
  EXPECT_TRUE(std::any_of(rest.begin(), rest.end(), [](auto& l) { return l.size() > 110; }));
}

bool isAllowed(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string(" !\"%'(),-./:;=?").find(c) != std::string::npos;
}

TEST(FactsText, UsesOnlyItsCharactersWithOnePercentInsideALine) {
  const FactsText& facts = shippedFacts();
  int percentLines = 0;
  for (size_t i = 0; i < facts.lines.size(); ++i) {
    const std::string& line = facts.lines[i];
    for (char c : line) {
      // Catches "~", tab, DEL, bytes from 0x80 up and a stray CR or LF.
      EXPECT_TRUE(isAllowed(c)) << "line " << i + 1 << ": byte " << int(uint8_t(c));
    }
    ASSERT_FALSE(line.empty()) << "line " << i + 1;
    // A line starting with "%" would end the list early.
    EXPECT_NE(line.front(), '%') << "line " << i + 1;
    EXPECT_NE(line.front(), ' ') << "line " << i + 1;
    EXPECT_NE(line.back(), ' ') << "line " << i + 1;
    if (line.find('%') != std::string::npos) ++percentLines;
  }
  EXPECT_EQ(percentLines, 1);
}

TEST(FactsText, HasNoRepeatedFact) {
  std::vector<std::string> sorted = shippedFacts().lines;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

// ---- layout on the board -------------------------------------------------

// First strip column of each glyph "!" to "~", then the strip's right end;
// the same table ships as glyphs.bin.
constexpr uint16_t kColumns[95] = {
    0,   5,   11,  25,  35,  55,  65,  68,  75,  83,  94,  105, 108,  119,  122, 135,
    148, 152, 164, 176, 189, 202, 217, 226, 239, 252, 255, 258, 269,  279,  290, 297,
    317, 329, 339, 356, 369, 382, 396, 410, 423, 428, 439, 454, 466,  487,  502, 516,
    532, 553, 569, 582, 596, 611, 628, 644, 655, 666, 680, 687, 701,  709,  717, 730,
    736, 746, 756, 766, 776, 785, 797, 807, 817, 821, 829, 839, 843,  857,  866, 876,
    884, 896, 903, 915, 926, 936, 945, 958, 968, 979, 990, 998, 1002, 1010, 1020};

constexpr int kBoxWidth = 368;      // right limit, from the box's left edge
constexpr int kSurfaceRight = 366;  // picture column 418, from the box's left edge
constexpr int kLineStep = 35;

int glyphWidth(uint8_t c) {
  return kColumns[c - 0x20] - kColumns[c - 0x21];
}
bool isWordCharacter(uint8_t c) {
  return c >= 0x21 && c <= 0x7D;
}
bool isBlank(uint8_t c) {
  return c != 0 && (c <= 0x20 || c >= 0x7F);
}

struct Layout {
  int lines = 1;
  int rightEnd = 0;  // right end of the farthest glyph, before jitter
  int ticks = 0;     // ticks the writing takes
};

// The chalk writer's rules, one tick at a time: blanks move the pen 6 pixels
// unmeasured; before each glyph the run of word characters from it to the
// end of its word is measured, and goes to the next line when it would end
// beyond the right limit.
Layout layOut(const std::string& text) {
  Layout layout;
  int penX = 0, penY = 0;
  size_t at = 0;
  while (true) {
    const size_t tickStart = at;
    while (at < text.size() && isBlank(text[at])) {
      penX += 6;
      ++at;
    }
    if (at == text.size()) {
      // The tick that draws the last glyph also finds the end, unless blanks
      // follow it: one more tick then skips them and draws nothing.
      if (at != tickStart || text.empty()) ++layout.ticks;
      return layout;
    }
    int right = penX;
    for (size_t k = at; k < text.size() && isWordCharacter(text[k]); ++k) {
      right += glyphWidth(text[k]) + 3;
    }
    if (right > kBoxWidth) {
      penX = 0;
      penY += kLineStep;
    }
    const int width = glyphWidth(text[at]);
    layout.rightEnd = std::max(layout.rightEnd, penX + width);
    layout.lines = penY / kLineStep + 1;
    penX += width + 3;
    ++at;
    ++layout.ticks;
  }
}

TEST(FactsLayout, FollowsTheWrapRules) {
  struct Case {
    const char* text;
    int lines, rightEnd, ticks;
  };
  // "M" advances 24 pixels, "I" 8, "K" 18, "P" 19.
  const Case cases[] = {
      {"MMMMMMMMMMMMMMMI", 1, 365, 16},    // measures exactly 368: fits
      {"I MMMMMMMMMMMMMMK", 1, 365, 16},   // 14 + 354 = 368: fits
      {"I MMMMMMMMMMMMMMP", 2, 352, 16},   // one pixel more: next line
      {"MMMMMMMMMMMMMMMI I", 2, 365, 17},  // blanks past the limit, then a break
      {"I  ", 1, 5, 2},                    // the blanks at the end take a tick
      {"MMMMMMMMMMMMMMMP", 3, 352, 16},    // wider than the box: runs down
  };
  for (const Case& c : cases) {
    const Layout layout = layOut(c.text);
    EXPECT_EQ(layout.lines, c.lines) << c.text;
    EXPECT_EQ(layout.rightEnd, c.rightEnd) << c.text;
    EXPECT_EQ(layout.ticks, c.ticks) << c.text;
  }
}

TEST(FactsLayout, UsesTheShippedGlyphTable) {
  const std::string table = readFile("glyphs.bin");
  ASSERT_GE(table.size(), sizeof kColumns);
  for (size_t k = 0; k < std::size(kColumns); ++k) {
    const unsigned value = uint8_t(table[2 * k]) | uint8_t(table[2 * k + 1]) << 8;
    EXPECT_EQ(value, kColumns[k]) << "entry " << k;
  }
}

TEST(FactsLayout, EveryLoadedFactFitsTheWritingSurface) {
  const FactsText& facts = shippedFacts();
  ASSERT_GE(facts.lines.size(), kLoadedCount);
  for (size_t i = 0; i < kLoadedCount; ++i) {
    const std::string& fact = facts.lines[i];
    const Layout layout = layOut(fact);
    EXPECT_GE(layout.lines, 2) << "line " << i + 1 << ": " << fact;
    EXPECT_LE(layout.lines, 4) << "line " << i + 1 << ": " << fact;
    EXPECT_LE(layout.rightEnd, kSurfaceRight) << "line " << i + 1 << ": " << fact;
    EXPECT_GE(layout.ticks, 35) << "line " << i + 1 << ": " << fact;
    EXPECT_LE(layout.ticks, 92) << "line " << i + 1 << ": " << fact;
  }
}

// ---- the compiled module -------------------------------------------------

TEST(CompiledFacts, CarryTheFactsTextWhole) {
  host::resetHost();
  const HINSTANCE instance =
      host::registerModule("KELDORAN", keldoranResources, keldoranResourcesSize);
  const std::span<const uint8_t> data = host::findResourceData(instance, MAKEINTRESOURCE(IDR_FACTS),
                                                               MAKEINTRESOURCE(RT_KELDORAN_DATA));
  const std::string file = readFile("facts.txt");
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(std::equal(data.begin(), data.end(), file.begin(), file.end()));
  host::resetHost();
}

}  // namespace
