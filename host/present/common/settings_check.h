// A protected saver that cannot read its settings would run unprotected and
// end on the first key, so neither program starts the saver then.
#pragma once

#include <string>

namespace host {

// The module's settings file in the profile folder (its string 1000).
inline constexpr const char* kSettingsFile = "control.ini";

// 0 to go on; else, with one line on standard error naming the file and
// what is wrong, the exit status: the command line runs the saver and the
// settings file exists but cannot be read.
int refuseUnreadableSettings(const char* program, const std::string& commandLine);

}  // namespace host
