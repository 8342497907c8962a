#include "module/password/password_encoding.h"

#include "winapi/host.h"

bool IsAcceptableByte(uint8_t byte) {
  // Bytes that survive a profile file and its parser: no controls, blanks,
  // "=" or brackets, and of the 0x7F-0x9F block only the two quotes.
  if (byte <= 0x20) return false;
  if (byte == '=' || byte == '[' || byte == ']') return false;
  if (byte >= 0x7F && byte <= 0x9F) return byte == 0x91 || byte == 0x92;
  return true;
}

void MixByte(uint8_t& c, uint16_t v) {
  uint8_t mixed = static_cast<uint8_t>(c ^ (v & 0xFF));
  if (IsAcceptableByte(mixed)) {
    c = mixed;
  }
}

void ScramblePassword(char* text) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(text);
  // Length and position take part through their low 8 bits (MixByte).
  int length = lstrlen(text);
  if (length == 0) {
    return;
  }
  for (int j = 0; j < length; ++j) {
    uint8_t c = bytes[j];
    MixByte(c, static_cast<uint16_t>(length));
    if (j == 0) {
      MixByte(c, kPasswordMixingCharacter);
    } else {
      MixByte(c, static_cast<uint16_t>(j));
      MixByte(c, bytes[j - 1]);
    }
    bytes[j] = c;
  }
  if (length < 2) {
    return;
  }
  for (int j = length - 1; j >= 0; --j) {
    uint8_t c = bytes[j];
    MixByte(c, static_cast<uint16_t>(length));
    if (j == length - 1) {
      MixByte(c, kPasswordMixingCharacter);
    } else {
      MixByte(c, static_cast<uint16_t>(j));
      MixByte(c, bytes[j + 1]);
    }
    bytes[j] = c;
  }
}

void EncodePassword(char* text) {
  AnsiUpper(text);
  ScramblePassword(text);
}

bool SamePassword(const char* stored, const char* encoded) {
  const uint8_t* a = reinterpret_cast<const uint8_t*>(stored);
  const uint8_t* b = reinterpret_cast<const uint8_t*>(encoded);
  // Every byte up to the longer end is looked at, so the time taken tells
  // nothing of where the first difference lies.
  uint8_t differ = 0;
  for (int i = 0;; ++i) {
    differ |= static_cast<uint8_t>(a[i] ^ b[i]);
    if (a[i] == 0 || b[i] == 0) {
      if (a[i] != b[i]) differ = 1;
      return differ == 0;
    }
  }
}

void WipePasswordText(char* text, int capacity) {
  // Volatile, so the stores are not dropped as dead before the buffer dies.
  volatile char* bytes = text;
  for (int i = 0; i < capacity; ++i) {
    bytes[i] = 0;
  }
}
