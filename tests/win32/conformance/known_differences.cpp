/*
 * Looks a failed row up in a table by host, exact case name and the start of the row's text, and
 * gives the first match's reason.
 */
#include "tests/win32/conformance/known_differences.h"

#include <cstring>

namespace {

struct Difference {
  Host host;
  const char* caseName;
  const char* rowStart;  // the failure text starts with this
  const char* reason;
};

const Difference kDifferences[] = {
    {Host::Wine, "ProfileFileForm", "file after",
     "Wine writes sections back to back, with no blank line before an added one"},
    {Host::Wine, "ProfileEditKeepsOtherLines", "hand-made file",
     "Wine writes an edited file back from its parse: blank lines and the blanks around "
     "'=' are lost"},
};

}  // namespace

const char* KnownDifference(Host host, const char* name, const std::string& row) {
  for (const Difference& d : kDifferences) {
    // An rfind from position 0 matches only at the start, so "file after" covers both rows of
    // ProfileFileForm.
    if (d.host == host && d.caseName[0] && std::strcmp(d.caseName, name) == 0 &&
        row.rfind(d.rowStart, 0) == 0) {
      return d.reason;
    }
  }
  return nullptr;
}
