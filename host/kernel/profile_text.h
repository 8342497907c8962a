// The text of a profile file: finding values and making the smallest edit
// that a write needs, leaving every other byte as it was. Lines end in CR LF,
// LF or CR alone; names compare ignoring letter case; blanks around names
// and values do not count.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct ProfileLine {
  enum class Kind { Section, Entry, Other };
  Kind kind = Kind::Other;
  size_t start = 0;  // first byte of the line
  size_t end = 0;    // end of its text, before the line break
  size_t next = 0;   // start of the following line
  std::string_view name;
  std::string_view value;  // entries only, as written (quotes kept)
};

std::vector<ProfileLine> splitProfileLines(std::string_view contents);

// The value of the first matching key of the first matching section, a pair
// of matching quotes around it removed; nothing when either is missing.
std::optional<std::string> findProfileValue(std::string_view contents, std::string_view section,
                                            std::string_view key);
std::vector<std::string> profileSectionNames(std::string_view contents);
std::vector<std::string> profileKeyNames(std::string_view contents, std::string_view section);

// Whether names and a value can be written without breaking the file's
// lines (a line break in a value would start a new entry or section).
bool isWritableSectionName(std::string_view section);
bool isWritableKeyName(std::string_view key);
bool isWritableValue(std::string_view value);

// Edits; each gives the new contents, or nothing when the file stays as it is.
std::optional<std::string> setProfileValue(std::string_view contents, std::string_view section,
                                           std::string_view key, std::string_view value);
std::optional<std::string> deleteProfileKey(std::string_view contents, std::string_view section,
                                            std::string_view key);
std::optional<std::string> deleteProfileSection(std::string_view contents,
                                                std::string_view section);

}  // namespace host
