// Where the settings go on today's Windows: the Windows directory, where a
// profile file named with no path lives, is not the user's to write, so the
// shared profile file moves to the user's own application data.
#pragma once

#include <string>

// True for "control.ini" in any letter case and nothing else: a name with a
// path, or another file, stays where Windows puts it.
bool IsSharedProfileName(const char* file);

// The folder of the per-user file, under the user's application data.
std::string UserProfileFolder(const std::string& appData);
// The per-user file itself, under the name the module gave.
std::string UserProfileFile(const std::string& appData, const char* file);
