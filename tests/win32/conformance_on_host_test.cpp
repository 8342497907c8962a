// The conformance cases on our host, one test per case.
#include <gtest/gtest.h>

#include "tests/support/virtual_machine.h"
#include "tests/win32/conformance/conformance.h"
#include "tests/win32/conformance/known_differences.h"

// Test names and parameters shown by the case's name.
void PrintTo(const ConformanceCase& c, std::ostream* out) {
  *out << c.name;
}

extern const unsigned char conformResources[];
extern const unsigned long conformResourcesSize;

namespace {

// Kept at file scope because ConformanceContext takes a plain function pointer, which cannot carry
// the directory along.
std::string profileDirectory;

std::string ProfilePath(const char* name) {
  return profileDirectory + "/" + name;
}

class OnOurHost : public ::testing::TestWithParam<ConformanceCase> {};

TEST_P(OnOurHost, BehavesAsWindows) {
  // Each case gets a machine of its own. The profile directory is taken from it before the case
  // runs, as ProfilePath reads it on each call.
  host::testing::VirtualMachine machine;
  profileDirectory = machine.profileDirectory();
  HINSTANCE instance = machine.loadModule("CONFORM", conformResources, conformResourcesSize);
  ConformanceChecks checks;
  GetParam().run(checks, {instance, ProfilePath});
  for (const std::string& row : checks.failures()) {
    // A row with a known reason is only printed; any other fails the test, and the loop goes on so
    // that all failed rows are reported.
    if (const char* reason = KnownDifference(Host::Ours, GetParam().name, row)) {
      std::printf("known difference: %s (%s)\n", row.c_str(), reason);
    } else {
      ADD_FAILURE() << row;
    }
  }
  for (const std::string& note : checks.notes()) std::printf("note: %s\n", note.c_str());
}

INSTANTIATE_TEST_SUITE_P(Conformance, OnOurHost, ::testing::ValuesIn(ConformanceCases()),
                         [](const ::testing::TestParamInfo<ConformanceCase>& info) {
                           // The test framework accepts only letters, digits and underscores here,
                           // which a case's name satisfies because it is also a function name.
                           return std::string(info.param.name);
                         });

}  // namespace
