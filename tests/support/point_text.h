// A pixel's place as failure messages write it: "(x, y)".
#pragma once

#include <sstream>
#include <string>

namespace host::testing {

// Through a stream: GCC 12 at -O2 takes `"(" + std::string` for a copy
// between overlapping bytes and warns (-Wrestrict) where there is none.
inline std::string pointText(int x, int y) {
  std::ostringstream text;
  text << '(' << x << ", " << y << ')';
  return text.str();
}

}  // namespace host::testing
