/*
 * Checks the password encoding from its smallest step up: which bytes are accepted, how one byte
 * is mixed, and what whole texts become. EncodePassword works in place on a zero-terminated
 * buffer, so the helpers hand it copies. Worked examples fix the exact stored form, and a sweep
 * over the non-zero bytes checks length and byte rules.
 */
#include "module/password/password_encoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "winapi/host.h"

namespace {

// The result is read up to the first zero, so a zero made inside the text would show as a shorter
// string.
std::string Encoded(std::string text) {
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back(0);
  EncodePassword(buffer.data());
  return std::string(buffer.data());
}

std::string Upper(std::string text) {
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back(0);
  AnsiUpper(buffer.data());
  return std::string(buffer.data());
}

// The ranges run from 0x00 to 0xFF without a gap, and the accepted ones add up to 28 + 29 + 1 + 33
// + 2 + 96 = 189.
TEST(AcceptableBytes, AreThePrintableBytesAProfileValueCanHold) {
  struct Range {
    int first, last;
    bool accepted;
  };
  const Range ranges[] = {
      {0x00, 0x20, false}, {0x21, 0x3C, true}, {0x3D, 0x3D, false}, {0x3E, 0x5A, true},
      {0x5B, 0x5B, false}, {0x5C, 0x5C, true}, {0x5D, 0x5D, false}, {0x5E, 0x7E, true},
      {0x7F, 0x90, false}, {0x91, 0x92, true}, {0x93, 0x9F, false}, {0xA0, 0xFF, true},
  };
  int accepted = 0;
  for (const Range& range : ranges) {
    // Counted in an int: a uint8_t would wrap from 0xFF to 0 and never leave the last range.
    for (int byte = range.first; byte <= range.last; ++byte) {
      EXPECT_EQ(IsAcceptableByte(static_cast<uint8_t>(byte)), range.accepted)
          << "byte 0x" << std::hex << byte;
      accepted += IsAcceptableByte(static_cast<uint8_t>(byte)) ? 1 : 0;
    }
  }
  EXPECT_EQ(accepted, 189);
}

// A mix is an exclusive or that is kept only when its result is acceptable: 0x41 ^ 0x01 = 0x40 is
// kept, 0x3C ^ 0x01 = 0x3D is not.
TEST(MixByte, AppliesAnAcceptedResultAndKeepsTheByteOtherwise) {
  struct Row {
    uint8_t c;
    uint16_t v;
    uint8_t expected;
    const char* why;
  };
  const Row rows[] = {
      {'A', 0x01, '@', "0x40 is accepted"},
      {'<', 0x01, '<', "0x3D '=' is refused"},
      {'A', 0x41, 'A', "zero is refused"},
      {'A', 0x0101, '@', "only the low 8 bits of v take part"},
      {' ', 0x01, '!', "a refused byte can become an accepted one"},
  };
  for (const Row& row : rows) {
    uint8_t c = row.c;
    MixByte(c, row.v);
    EXPECT_EQ(c, row.expected) << row.why;
  }
}

TEST(PasswordEncoding, GivesTheStoredFormOfShortTexts) {
  // Worked by hand from the two passes with '~' (0x7E) as the mixing byte.
  struct Row {
    const char* typed;
    const char* stored;
    const char* why;
  };
  const Row rows[] = {
      {"", "", "an empty text stays empty"},
      {"a", ">", "one pass: 'A'^1 = '@', then '@'^'~' = '>'"},
      {"<", "B", "'<'^1 is '=', refused; the next mix starts from '<': '<'^'~' = 'B'"},
      {"~", "~", "both mixes refused ('~'^1 = 0x7F, '~'^'~' = 0)"},
      {" ", "_", "a space is changed where a mix is accepted"},
      {"ab", "AC", "two passes; several mixes refused on the way"},
      {"<=", ">|", "two passes over refused bytes"},
      {"secret", "iD*)So", "a longer text"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Encoded(row.typed), row.stored) << "\"" << row.typed << "\": " << row.why;
  }
}

TEST(PasswordEncoding, KeepsTheLengthNeverMakesAZeroAndChangesOnlyToAcceptedBytes) {
  std::vector<std::string> texts;
  // Starts at 1, because a zero byte would end the text.
  for (int byte = 1; byte < 256; ++byte) {
    texts.push_back(std::string(1, static_cast<char>(byte)));
    texts.push_back(std::string(2, static_cast<char>(byte)));
    texts.push_back(std::string(20, static_cast<char>(byte)));
  }
  texts.push_back("Correct Horse 42 [=]");
  texts.push_back(std::string("\x01\x7F\x90\x93\x9F\xFF", 6));
  for (const std::string& text : texts) {
    std::string upper = Upper(text);
    std::string stored = Encoded(text);
    // Asserted, because the loop below uses positions in the stored form to index the upper-cased
    // text.
    ASSERT_EQ(stored.size(), text.size())
        << "length of a text of byte 0x" << std::hex << (static_cast<int>(text[0]) & 0xFF);
    for (size_t j = 0; j < stored.size(); ++j) {
      uint8_t byte = static_cast<uint8_t>(stored[j]);
      EXPECT_NE(byte, 0);
      // The comparison is with the upper-cased text, since the mixes start from that. A byte that
      // no mix changed may be one that is not acceptable.
      if (stored[j] != upper[j]) {
        EXPECT_TRUE(IsAcceptableByte(byte)) << "position " << j << " of a text of byte 0x"
                                            << std::hex << (static_cast<int>(text[0]) & 0xFF);
      }
    }
  }
}

// The last check changes one letter, so an encoding that gave the same form for everything would
// fail.
TEST(PasswordEncoding, IgnoresTheCaseOfLettersAndIsTheSameEveryTime) {
  const char* spellings[] = {"keldoran", "KELDORAN", "KelDoRan", "kELDORAn"};
  std::string first = Encoded(spellings[0]);
  for (const char* spelling : spellings) {
    EXPECT_EQ(Encoded(spelling), first) << spelling;
    EXPECT_EQ(Encoded(spelling), Encoded(spelling)) << spelling;
  }
  EXPECT_NE(Encoded("keldoran"), Encoded("keldorun"));
}

// Case is dropped by the encoding and not here: 0xE9 and 0xC9, the two cases of one letter, count
// as different.
TEST(SamePassword, IsEqualityByteForByte) {
  struct Row {
    const char* a;
    const char* b;
    bool same;
  };
  const Row rows[] = {
      {"", "", true},     {"So", "So", true}, {"So", "sO", false},     {"So", "S", false},
      {"S", "So", false}, {"", "S", false},   {"\xE9", "\xC9", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SamePassword(row.a, row.b), row.same) << '"' << row.a << "\" vs \"" << row.b << '"';
  }
}

}  // namespace
