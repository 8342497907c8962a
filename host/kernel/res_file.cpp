/*
 * Turns the bytes of a .res image into a list of records and looks one up by name and type.
 * parseResFile walks the image, checking each length against the bytes left before it reads on. A
 * record keeps only an offset and a size, so whoever wants the data needs the same image again.
 * findResourceRecord scans the list in file order and leaves each comparison to resourceIdMatches.
 */
#include "host/kernel/res_file.h"

#include <charconv>
#include <cstring>

#include "host/seam/windows_charset.h"

namespace host {

namespace {

constexpr size_t kFixedHeaderTail = 16;  // DataVersion .. Characteristics

uint16_t readWord(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t readDword(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint32_t>(readWord(bytes, at)) |
         (static_cast<uint32_t>(readWord(bytes, at + 2)) << 16);
}

size_t alignToDword(size_t offset) {
  return (offset + 3) & ~size_t(3);
}

// Reads a TYPE or NAME at `at`, never past `end`; advances `at`.
bool readId(std::span<const uint8_t> bytes, size_t& at, size_t end, ResourceId& id) {
  // The unsigned subtraction needs at <= end; parseResFile ensures it by refusing a header shorter
  // than 8 bytes.
  if (end - at < 2) return false;
  // 0xFFFF marks an ordinal: the bytes FF FF 0A 00 give number 10. Any other first word begins a
  // zero-terminated UTF-16 text.
  if (readWord(bytes, at) == 0xFFFF) {
    if (end - at < 4) return false;
    id.isNumber = true;
    id.number = readWord(bytes, at + 2);
    at += 4;
    return true;
  }
  std::u16string text;
  while (true) {
    if (end - at < 2) return false;
    char16_t unit = readWord(bytes, at);
    at += 2;
    if (unit == 0) break;
    text += unit;
  }
  id.isNumber = false;
  id.text = ansiFromUtf16(text);
  return true;
}

bool isEmptyRecord(const ResourceRecord& record) {
  return record.type.isNumber && record.type.number == 0 && record.name.isNumber &&
         record.name.number == 0 && record.size == 0;
}

bool onlyZeroBytes(std::span<const uint8_t> bytes) {
  for (uint8_t b : bytes)
    if (b != 0) return false;
  return true;
}

}  // namespace

ResFile parseResFile(std::span<const uint8_t> image) {
  ResFile file;
  size_t at = 0;
  while (at < image.size()) {
    size_t remaining = image.size() - at;
    if (remaining < 8) {
      // A short tail of padding is harmless; anything else is a cut record.
      file.complete = onlyZeroBytes(image.subspan(at));
      break;
    }
    uint32_t dataSize = readDword(image, at);
    uint32_t headerSize = readDword(image, at + 4);
    // Subtracting the header first keeps the sum of two 32-bit sizes from wrapping. With 40 bytes
    // left and a 32-byte header, at most 8 data bytes pass.
    if (headerSize < 8 || headerSize > remaining || dataSize > remaining - headerSize) {
      file.complete = false;
      break;
    }
    size_t headerEnd = at + headerSize;
    size_t cursor = at + 8;
    ResourceRecord record;
    if (!readId(image, cursor, headerEnd, record.type) ||
        !readId(image, cursor, headerEnd, record.name)) {
      file.complete = false;
      break;
    }
    // For a record at 0 with an ordinal type and the name "AB", the cursor goes 8, 12, 18, then 20
    // here. Aligning can step past headerEnd, so that is tested before the subtraction, which
    // would wrap.
    cursor = alignToDword(cursor);
    if (cursor > headerEnd || headerEnd - cursor < kFixedHeaderTail) {
      file.complete = false;
      break;
    }
    record.memoryFlags = readWord(image, cursor + 4);
    record.language = readWord(image, cursor + 6);
    record.offset = headerEnd;
    record.size = dataSize;
    if (!isEmptyRecord(record)) file.records.push_back(std::move(record));
    // A last record without its padding takes this past the image's end, which ends the loop with
    // complete still true.
    at = alignToDword(headerEnd + dataSize);
  }
  return file;
}

bool resourceIdMatches(const ResourceId& id, LPCSTR wanted) {
  if (wanted == nullptr) return false;
  // Tested before any character is read: an ordinal is a small number, not an address to read
  // from.
  if (IS_INTRESOURCE(wanted)) {
    return id.isNumber && id.number == static_cast<uint16_t>(reinterpret_cast<uintptr_t>(wanted));
  }
  if (wanted[0] == '#') {
    // "#123" names the ordinal 123.
    const char* digits = wanted + 1;
    const char* end = digits + std::strlen(digits);
    unsigned value = 0;
    auto [stop, error] = std::from_chars(digits, end, value);
    // "#", "#12x" and "#70000" match nothing, not even a text spelled that way.
    if (error != std::errc() || stop != end || digits == end || value > 0xFFFF) return false;
    return id.isNumber && id.number == value;
  }
  return !id.isNumber && equalIgnoringCase(id.text, wanted);
}

const ResourceRecord* findResourceRecord(const ResFile& file, LPCSTR name, LPCSTR type) {
  for (const ResourceRecord& record : file.records) {
    if (resourceIdMatches(record.type, type) && resourceIdMatches(record.name, name))
      return &record;
  }
  return nullptr;
}

}  // namespace host
