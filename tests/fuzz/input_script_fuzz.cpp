// keldoran-sim's scripts: any text gives steps or an error on a line of it.
#include <cstdlib>
#include <string_view>

#include "host/present/headless/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<host::ScriptStep> steps;
  host::ScriptError error;
  if (!host::parseInputScript(text, &steps, &error) && error.line < 1) std::abort();
  return 0;
}
