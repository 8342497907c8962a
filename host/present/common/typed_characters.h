// Typed text as Windows sees it: characters in the Windows character set.
#pragma once

#include <cstdint>

namespace host {

// Windows' code for a character that comes without a key of its own (from
// an input method, or a key no virtual-key table knows).
inline constexpr int kTextOnlyKey = 0xE7;

// A Unicode character as one Windows-1252 byte; '?' when the character set
// has no such character; 0 for 0.
char windowsCharacterOfCodePoint(uint32_t codePoint);
// The character set has a code for the character ('?' stands for no other).
bool windowsCharsetHolds(uint32_t codePoint);

// The first character of UTF-8 text as one Windows-1252 byte; '?' when the
// character set has no such character; 0 for empty or malformed text. With
// `rest`, where the next character starts (the end of the text after the
// last one or a malformed one).
char windowsCharacterOf(const char* utf8, const char** rest = nullptr);

}  // namespace host
