/*
 * Checks how UTF-8 text from the keyboard is turned into single bytes of the Windows character
 * set. windowsCharacterOf reads one character and can report where the next begins, which lets a
 * caller walk through a longer text; 0 means the end or malformed text, and '?' a character
 * without a code.
 */
#include "host/present/common/typed_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace host {
namespace {

TEST(TypedCharacters, TextBecomesOneWindowsCharacter) {
  struct Case {
    const char* name;
    const char* utf8;
    unsigned char expected;
  };
  const Case cases[] = {
      {"ASCII", "a", 'a'},
      {"only the first character", "Qx", 'Q'},
      {"e-acute", "\xC3\xA9", 0xE9},
      {"sharp s", "\xC3\x9F", 0xDF},
      {"euro sign", "\xE2\x82\xAC", 0x80},
      {"not in the set", "\xD0\x96", '?'},
      {"outside the 16-bit plane", "\xF0\x9F\x98\x80", '?'},
      {"empty", "", 0},
      {"cut short", "\xC3", 0},
      {"stray continuation byte", "\x80", 0},
  };
  for (const Case& c : cases) {
    // Plain char may be signed, in which case 0xE9 would compare as -23 and not as 233.
    EXPECT_EQ(static_cast<unsigned char>(windowsCharacterOf(c.utf8)), c.expected) << c.name;
  }
  EXPECT_EQ(windowsCharacterOf(nullptr), 0);
}

TEST(TypedCharacters, TheCharacterSetHoldsOnlyWhatItHasACodeFor) {
  struct Case {
    const char* name;
    uint32_t codePoint;
    bool held;
  };
  const Case cases[] = {
      {"ASCII", 'a', true},           {"the question mark itself", '?', true},
      {"e-acute", 0xE9, true},        {"euro sign", 0x20AC, true},
      {"Cyrillic zhe", 0x416, false}, {"Greek alpha", 0x3B1, false},
      {"hiragana a", 0x3042, false},  {"outside the 16-bit plane", 0x1F600, false},
  };
  for (const Case& c : cases) EXPECT_EQ(windowsCharsetHolds(c.codePoint), c.held) << c.name;
}

TEST(TypedCharacters, TextIsReadCharacterByCharacter) {
  // An input method may hand over several characters at once.
  const char* text = "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80z";
  std::string read;
  // The same pointer is read from and moved on, here by 1, 2, 3, 4 and 1 bytes.
  for (const char* at = text; *at;) read += windowsCharacterOf(at, &at);
  EXPECT_EQ(read, "a\xFC\x80?z");
  // Malformed text ends the reading instead of looping.
  const char* broken = "b\xC3x";
  const char* at = broken;
  EXPECT_EQ(windowsCharacterOf(at, &at), 'b');
  EXPECT_EQ(windowsCharacterOf(at, &at), 0);
  // The position jumps to the terminating zero, so the x after the broken byte is not read.
  EXPECT_EQ(*at, 0);
}

}  // namespace
}  // namespace host
