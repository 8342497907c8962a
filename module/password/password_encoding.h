// The stored form of passwords: upper-cased, then scrambled in place.
#pragma once

#include <cstdint>

// The fixed byte that seeds the first position of each scramble pass. Every
// program sharing the stored "Password" entry must use the same one.
constexpr uint8_t kPasswordMixingCharacter = '~';

void EncodePassword(char* text);
// Two encoded passwords are the same password: equal byte for byte. Case
// was taken out before encoding; the encoded bytes of different passwords
// may still differ only in case, so no case is ignored here.
bool SamePassword(const char* stored, const char* encoded);
void ScramblePassword(char* text);
void MixByte(uint8_t& c, uint16_t v);
bool IsAcceptableByte(uint8_t byte);

// Overwrites a text buffer that held a typed password, so no copy of it
// lingers in memory after use.
void WipePasswordText(char* text, int capacity);
