// Dialog templates: any bytes parse into a template or are refused.
#include <span>

#include "host/user/dialog/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::dialog::parseDialogTemplate(std::span<const uint8_t>(data, size));
  return 0;
}
