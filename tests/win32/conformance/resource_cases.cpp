// Resources and strings.
#include <cstring>

#include "tests/win32/conformance/conformance.h"
#include "tests/win32/conformance/conformance_ids.h"

CONFORMANCE_CASE(LoadStringCutsToTheBuffer) {
  char text[32];
  // The result leaves out the terminating zero.
  checks.expectEqual(LoadString(context.instance, IDS_CONFORM_GREETING, text, sizeof text), 15,
                     "whole string: its length");
  checks.expectText(text, "Chalk and slate", "whole string");
  // With the buffer filled with '?', the zero after "Chalk" can only come from the next call: a
  // size of 6 leaves room for 5 characters and the zero.
  std::memset(text, '?', sizeof text);
  checks.expectEqual(LoadString(context.instance, IDS_CONFORM_GREETING, text, 6), 5,
                     "cut string: the characters copied");
  checks.expectText(text, "Chalk", "cut string, zero-terminated");
  // String tables are stored in blocks of 16 ids, so 101 shares the block of 100 (96 to 111): the
  // block is found, but its entry is empty.
  checks.expectEqual(LoadString(context.instance, IDS_CONFORM_EMPTY_NEXT, text, sizeof text), 0,
                     "an id the table lacks gives 0");
}

CONFORMANCE_CASE(UserDefinedResourceBytes) {
  HRSRC found = FindResource(context.instance, MAKEINTRESOURCE(IDR_CONFORM_BYTES),
                             MAKEINTRESOURCE(RT_CONFORM_DATA));
  checks.expect(found != nullptr, "numeric type and id are found");
  // The remaining checks need the handle, so the case ends here with the failure recorded.
  if (!found) return;
  checks.expectEqual(SizeofResource(context.instance, found), 7, "size of the data");
  HGLOBAL loaded = LoadResource(context.instance, found);
  const char* bytes = static_cast<const char*>(LockResource(loaded));
  // memcmp is used because the data has a zero as its fifth byte, where a string comparison would
  // stop.
  checks.expect(bytes && std::memcmp(bytes, "KELD\0\x01\x02", 7) == 0, "the bytes themselves");
  FreeResource(loaded);
  checks.expect(!FindResource(context.instance, MAKEINTRESOURCE(IDR_CONFORM_BYTES + 1),
                              MAKEINTRESOURCE(RT_CONFORM_DATA)),
                "a missing id gives none");
}
