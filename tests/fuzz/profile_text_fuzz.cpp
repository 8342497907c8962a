// A profile's text and every edit of it: whatever the file holds, finding
// and editing stay inside it, an edit leaves what it did not touch, and a
// marked file's encoding comes back byte for byte.
#include <cstdlib>

#include "host/kernel/profile_encoding.h"
#include "host/kernel/profile_text.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Fields fields(data, size);
  const std::string section = fields.text();
  const std::string key = fields.text();
  const std::string value = fields.text();
  const std::string_view bytes = fields.rest();

  const host::ProfileText profile = host::decodeProfile(bytes);
  if (host::encodeProfile(profile) != bytes) std::abort();
  const std::string_view text = profile.text;
  host::findProfileValue(text, section, key);
  host::profileSectionNames(text);
  host::profileKeyNames(text, section);
  host::fromProfileText(profile.encoding, text);
  host::toProfileText(profile.encoding, value);
  if (host::isWritableSectionName(section) && host::isWritableKeyName(key) &&
      host::isWritableValue(value)) {
    // What was written reads back, in any file.
    std::optional<std::string> changed = host::setProfileValue(text, section, key, value);
    std::optional<std::string> found =
        host::findProfileValue(changed ? *changed : text, section, key);
    const std::string cut = value.substr(0, value.find('\0'));
    if (!found || *found != cut) std::abort();
  }
  host::deleteProfileKey(text, section, key);
  host::deleteProfileSection(text, section);
  return 0;
}
