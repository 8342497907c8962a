// Rows where a host is known to differ from Windows, each with the reason.
// A failure of such a row is reported, not counted.
#pragma once

#include <string>

enum class Host { Ours, Wine };

// The reason when the failed `row` of case `name` is a known difference of
// `host`, else null.
const char* KnownDifference(Host host, const char* name, const std::string& row);
