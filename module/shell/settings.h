// The profile entries and the string-table texts.
#pragma once

#include "winapi/host.h"

void LoadSharedStrings();
void ReadProtectionFlag();
void WriteProfileNumber(LPCSTR section, LPCSTR key, UINT value);
