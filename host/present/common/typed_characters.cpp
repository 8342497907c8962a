/*
 * Decodes UTF-8 a character at a time into single Windows bytes; passing `rest` back in walks
 * through a text.
 */
#include "host/present/common/typed_characters.h"

#include <cstring>

#include "host/seam/windows_charset.h"

namespace host {

char windowsCharacterOfCodePoint(uint32_t codePoint) {
  if (codePoint < 0x80) return static_cast<char>(codePoint);
  // The cast below keeps 16 bits: 0x10041 would come out as 'A'.
  if (codePoint > 0xFFFF) return '?';
  return static_cast<char>(ansiFromUtf16(static_cast<char16_t>(codePoint)));
}

bool windowsCharsetHolds(uint32_t codePoint) {
  return codePoint == '?' || windowsCharacterOfCodePoint(codePoint) != '?';
}

char windowsCharacterOf(const char* utf8, const char** rest) {
  if (rest) *rest = utf8;
  if (!utf8 || !*utf8) return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
  unsigned lead = bytes[0];
  int continuation = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  auto malformed = [&] {
    if (rest) *rest = utf8 + std::strlen(utf8);
    return char(0);
  };
  if (continuation < 0 || lead > 0xF4) return malformed();
  // Keeps the lead byte's payload: for C3 A9, 0xC3 & 0x3F is 3, then (3 << 6) | 0x29 gives 0xE9.
  unsigned codePoint = lead & (0x7F >> continuation);
  for (int i = 1; i <= continuation; ++i) {
    // The text's ending zero fails this test too, so a sequence cut short is not read past its
    // end.
    if ((bytes[i] & 0xC0) != 0x80) return malformed();
    codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
  }
  if (rest) *rest = utf8 + continuation + 1;
  return windowsCharacterOfCodePoint(codePoint);
}

}  // namespace host
