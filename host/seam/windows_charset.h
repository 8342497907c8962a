// The Windows character set (code page 1252): letter case and conversion
// from the UTF-16 that compiled resources carry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

uint8_t ansiUpperChar(uint8_t c);
uint8_t ansiLowerChar(uint8_t c);

// -1, 0 or 1, comparing byte by byte after folding letter case.
int compareIgnoringCase(std::string_view a, std::string_view b);
inline bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return compareIgnoringCase(a, b) == 0;
}

// One UTF-16 code unit as a Windows-1252 byte; '?' when the set has no such
// character (as the system's conversion does by default).
uint8_t ansiFromUtf16(char16_t unit);
std::string ansiFromUtf16(std::u16string_view text);
// The other way: every byte of the set is one UTF-16 unit.
char16_t utf16FromAnsi(uint8_t c);

}  // namespace host
