#include "module/display/fact_list.h"

#include "module/display/module_resource.h"
#include "module/display/random_generator.h"
#include "module/shell/shell_state.h"
#include "resources/resource_ids.h"

FactListRecord FactList;

const char NoFactsText[] = "No messages!";

namespace {

// Line bytes are 0x20 to 0x7F; as signed bytes everything else is below 0x20.
bool EndsLine(uint8_t byte) {
  return (int8_t)byte < 0x20;
}

// Copies one line to a block of its own on the local heap; null when the
// heap has no room. A line too long for any local block has no room either:
// its size would not even fit the request.
const char* CopyLine(const uint8_t* line, DWORD length) {
  if (length >= 0xFFFF) return nullptr;
  HLOCAL block = LocalAlloc(LMEM_FIXED, (UINT)(length + 1));
  if (!block) return nullptr;
  char* copy = static_cast<char*>(LocalLock(block));
  if (!copy) {
    LocalFree(block);
    return nullptr;
  }
  for (DWORD i = 0; i < length; ++i) copy[i] = (char)line[i];
  copy[length] = '\0';
  return copy;
}

// One forward pass over the text; the end of the data ends it like a NUL.
void ReadLines(const uint8_t* text, DWORD size) {
  DWORD at = 0;
  while (at < size && text[at] != '\0' && text[at] != '%' && FactList.count < FactListCapacity) {
    DWORD end = at;
    while (end < size && !EndsLine(text[end])) ++end;
    const char* copy = CopyLine(text + at, end - at);
    if (!copy) return;
    FactList.entries[FactList.count++] = copy;
    at = end;
    while (at < size && text[at] != '\0' && EndsLine(text[at])) ++at;
  }
}

// Sattolo's shuffle: j is drawn below i, so the result is one cycle through
// all entries and none stays in its place.
void ShuffleFacts() {
  if (FactList.count < 2) return;
  for (uint16_t i = (uint16_t)(FactList.count - 1); i >= 1; --i) {
    int16_t j = RandomBelow((int16_t)i);
    const char* swapped = FactList.entries[i];
    FactList.entries[i] = FactList.entries[j];
    FactList.entries[j] = swapped;
  }
}

}  // namespace

BOOL LoadFactList() {
  LockedResource facts;
  if (!LockModuleResource(ShellState.instance, MAKEINTRESOURCE(IDR_FACTS),
                          MAKEINTRESOURCE(RT_KELDORAN_DATA), &facts)) {
    return 0;
  }
  ReadLines(facts.data, facts.size);
  ReleaseModuleResource(&facts);

  SeedRandom((uint16_t)GetCalendarTime());
  ShuffleFacts();
  if (FactList.count == 0) {
    FactList.entries[0] = NoFactsText;
    FactList.count = 1;
  }
  return 1;
}
