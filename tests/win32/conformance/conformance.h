// Host conformance cases: written against winapi/host.h alone, so the same
// cases run on our host and, built with MinGW, on the real API under Wine.
// Each case checks rows of calls and expected results; a failing row is
// reported by the case's name and the row's own text.
#pragma once

#include <string>
#include <vector>

#include "winapi/host.h"

// What a case may use besides host.h: the test program's instance (its
// resources are tests/win32/conformance/conformance.rc) and where a
// profile file of a bare name lives.
struct ConformanceContext {
  HINSTANCE instance;
  std::string (*profilePath)(const char* name);
};

class ConformanceChecks {
 public:
  // Records a failed row unless `ok`. `row` says what was expected.
  void expect(bool ok, const std::string& row);
  void expectEqual(long long actual, long long expected, const std::string& row);
  void expectText(const std::string& actual, const std::string& expected, const std::string& row);
  // A measurement that differs between hosts by design: reported, not judged.
  void note(const std::string& text);

  const std::vector<std::string>& failures() const { return failures_; }
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  std::vector<std::string> failures_;
  std::vector<std::string> notes_;
};

using ConformanceFunction = void (*)(ConformanceChecks&, const ConformanceContext&);

struct ConformanceCase {
  const char* name;
  ConformanceFunction run;
};

const std::vector<ConformanceCase>& ConformanceCases();

// Registers a case at start-up; used through CONFORMANCE_CASE.
struct ConformanceRegistration {
  ConformanceRegistration(const char* name, ConformanceFunction run);
};

#define CONFORMANCE_CASE(name)                                                    \
  static void name(ConformanceChecks& checks, const ConformanceContext& context); \
  static const ConformanceRegistration name##Registration(#name, name);           \
  static void name([[maybe_unused]] ConformanceChecks& checks,                    \
                   [[maybe_unused]] const ConformanceContext& context)

// Control characters shown as escapes, so a file's form can be read in a
// failure message.
std::string Escaped(const std::string& bytes);
