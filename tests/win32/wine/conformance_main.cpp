// The conformance cases on the real API: run under Wine by CTest. Prints
// one line per failed row and per note, then the totals; the exit status
// is the number of cases that failed.
#include <cstdio>

#include "tests/win32/conformance/conformance.h"
#include "tests/win32/conformance/known_differences.h"

namespace {

// Profile calls with a bare file name use the Windows directory.
std::string ProfilePath(const char* name) {
  char directory[MAX_PATH];
  UINT length = GetWindowsDirectoryA(directory, sizeof directory);
  return std::string(directory, length) + "\\" + name;
}

}  // namespace

int main() {
  ConformanceContext context{GetModuleHandleA(nullptr), ProfilePath};
  int passed = 0;
  int failed = 0;
  for (const ConformanceCase& c : ConformanceCases()) {
    ConformanceChecks checks;
    c.run(checks, context);
    int real = 0;
    for (const std::string& row : checks.failures()) {
      if (const char* reason = KnownDifference(Host::Wine, c.name, row)) {
        std::printf("known difference %s: %s (%s)\n", c.name, row.c_str(), reason);
      } else {
        std::printf("FAIL %s: %s\n", c.name, row.c_str());
        ++real;
      }
    }
    for (const std::string& note : checks.notes())
      std::printf("note %s: %s\n", c.name, note.c_str());
    std::printf("%s %s\n", real ? "FAILED" : "ok", c.name);
    (real ? failed : passed)++;
  }
  std::printf("conformance: %d passed, %d failed\n", passed, failed);
  std::fflush(stdout);
  return failed;
}
