/*
 * Keeps the list of conformance cases and the results of their checks. Each
 * ConformanceRegistration adds its case to one shared list, which ConformanceCases() hands out; a
 * check that fails adds a line of text and lets the case go on.
 */
#include "tests/win32/conformance/conformance.h"

#include <cstdio>

namespace {

std::vector<ConformanceCase>& registry() {
  // Built at the first call, so registrations made by static objects in other files find it ready
  // in whatever order they run.
  static std::vector<ConformanceCase> cases;
  return cases;
}

}  // namespace

ConformanceRegistration::ConformanceRegistration(const char* name, ConformanceFunction run) {
  registry().push_back({name, run});
}

const std::vector<ConformanceCase>& ConformanceCases() {
  return registry();
}

void ConformanceChecks::expect(bool ok, const std::string& row) {
  if (!ok) failures_.push_back(row);
}

void ConformanceChecks::expectEqual(long long actual, long long expected, const std::string& row) {
  if (actual != expected) {
    failures_.push_back(row + ": got " + std::to_string(actual) + ", expected " +
                        std::to_string(expected));
  }
}

void ConformanceChecks::expectText(const std::string& actual, const std::string& expected,
                                   const std::string& row) {
  if (actual != expected) {
    failures_.push_back(row + ": got \"" + Escaped(actual) + "\", expected \"" + Escaped(expected) +
                        "\"");
  }
}

void ConformanceChecks::note(const std::string& text) {
  notes_.push_back(text);
}

std::string Escaped(const std::string& bytes) {
  std::string out;
  // Unsigned, so that a byte such as 0xE9 prints as \xE9 and is not sign-extended.
  for (unsigned char c : bytes) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}
