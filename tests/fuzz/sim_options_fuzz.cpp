// keldoran-sim's options: any arguments (a zero byte ends each) are read
// or refused with a reason.
#include <cstdlib>
#include <string>
#include <vector>

#include "host/present/headless/sim_options.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Fields fields(data, size);
  std::vector<std::string> arguments{"keldoran-sim"};
  while (!fields.rest().empty()) arguments.push_back(fields.text());
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  host::SimOptions options;
  std::string error;
  if (!host::parseSimOptions(static_cast<int>(arguments.size()), argv.data(), &options, &error) &&
      error.empty()) {
    std::abort();
  }
  return 0;
}
