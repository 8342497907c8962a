// The profile entries and the string-table texts.
#pragma once

#include "winapi/host.h"

void LoadSharedStrings();
// Loads again each name the protection switch and the password are read
// under that is still empty (its load failed): with an empty name the
// switch would read as off. False when one is still missing.
BOOL LoadMissingSettingNames();
void ReadProtectionFlag();
// False when the value could not be stored.
BOOL WriteProfileNumber(LPCSTR section, LPCSTR key, UINT value);
