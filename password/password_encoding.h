// The stored form of passwords: upper-cased, then scrambled in place.
#pragma once

#include <cstdint>

void EncodePassword(char* text);
void ScramblePassword(char* text);
void MixByte(uint8_t& c, uint16_t v);
bool IsAcceptableByte(uint8_t byte);
