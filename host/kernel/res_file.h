// Reading the compiled resource format (.res, as windres writes it): a run
// of records, each a header (DataSize, HeaderSize, TYPE, NAME, DataVersion,
// MemoryFlags, LanguageId, Version, Characteristics) followed by its data,
// every record starting on a DWORD boundary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "winapi/host.h"

namespace host {

// A TYPE or NAME: an ordinal, or a text (kept in the Windows character set).
struct ResourceId {
  bool isNumber = true;
  uint16_t number = 0;
  std::string text;
};

struct ResourceRecord {
  ResourceId type;
  ResourceId name;
  uint16_t memoryFlags = 0;
  uint16_t language = 0;
  size_t offset = 0;  // of the data, from the start of the image
  size_t size = 0;
};

struct ResFile {
  std::vector<ResourceRecord> records;
  // False when a malformed record stopped the reading; the records before
  // it are kept.
  bool complete = true;
};

ResFile parseResFile(std::span<const uint8_t> image);

// Whether a TYPE or NAME is the one asked for: MAKEINTRESOURCE(n), "#n", or a
// text compared ignoring case.
bool resourceIdMatches(const ResourceId& id, LPCSTR wanted);

// The first record of that name and type (of any language), or null.
const ResourceRecord* findResourceRecord(const ResFile& file, LPCSTR name, LPCSTR type);

}  // namespace host
