/*
 * Parses the text of a profile file and builds edited copies of it, without touching the disk.
 * Each lookup or edit first splits the contents into classified lines that carry byte offsets,
 * then finds a line's index, with lines.size() standing for "not found". Edits splice new text
 * into the original bytes at those offsets. The names and values in the lines are views into the
 * contents, so the contents must outlive them; what is returned to callers outside is copied into
 * strings. No state is kept between calls.
 */
#include "host/kernel/profile_text.h"

#include "host/seam/windows_charset.h"

namespace host {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The header test comes first, so "[a=b" without a closing bracket stays Other and does not become
// an entry, while "[a] x=1" is the section "a" and the rest is ignored. There is no special case
// for comment lines: "; a=1" is an entry named "; a".
ProfileLine classify(std::string_view contents, size_t start, size_t end, size_t next) {
  ProfileLine line;
  line.start = start;
  line.end = end;
  line.next = next;
  std::string_view text = trimmed(contents.substr(start, end - start));
  if (!text.empty() && text.front() == '[') {
    size_t close = text.find(']');
    if (close != std::string_view::npos) {
      line.kind = ProfileLine::Kind::Section;
      line.name = trimmed(text.substr(1, close - 1));
    }
    return line;
  }
  // The first equals sign divides the line, so "a=b=c" has the name "a" and the value "b=c".
  size_t equals = text.find('=');
  if (equals != std::string_view::npos) {
    line.kind = ProfileLine::Kind::Entry;
    line.name = trimmed(text.substr(0, equals));
    line.value = trimmed(text.substr(equals + 1));
  }
  return line;
}

// Index of the first section header of that name, or lines.size().
size_t findSection(const std::vector<ProfileLine>& lines, std::string_view section) {
  section = trimmed(section);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == ProfileLine::Kind::Section && equalIgnoringCase(lines[i].name, section)) {
      return i;
    }
  }
  return lines.size();
}

// One past the last line of the section whose header is at `header`.
size_t sectionEnd(const std::vector<ProfileLine>& lines, size_t header) {
  size_t i = header + 1;
  while (i < lines.size() && lines[i].kind != ProfileLine::Kind::Section) ++i;
  return i;
}

// Index of the first entry of that key in the section, or lines.size().
size_t findKey(const std::vector<ProfileLine>& lines, size_t header, std::string_view key) {
  key = trimmed(key);
  // The search stops at the next header, so a key that exists only in a later section is not taken
  // for this one's.
  size_t end = sectionEnd(lines, header);
  for (size_t i = header + 1; i < end; ++i) {
    if (lines[i].kind == ProfileLine::Kind::Entry && equalIgnoringCase(lines[i].name, key))
      return i;
  }
  return lines.size();
}

// Two characters at least: a lone quote mark is both first and last, yet is no pair, and cutting
// two characters from it would underflow the length.
bool isQuoted(std::string_view value) {
  return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
         value.back() == value.front();
}

std::string withoutQuotes(std::string_view value) {
  // Only one pair goes, which storedValue relies on: the value "a" with its quotes is stored with
  // a second pair around it and reads back with its own.
  if (isQuoted(value)) value = value.substr(1, value.size() - 2);
  // A zero byte in the file ends the text, as it would in the caller's buffer.
  return std::string(value.substr(0, value.find('\0')));
}

// Reading drops blanks around a value and one pair of matching quotes, so a
// value that starts or ends with either would not read back as written (an
// encoded password may end in a blank). Such a value is written in quotes.
std::string storedValue(std::string_view value) {
  bool blankAtEdge = !value.empty() && (isBlank(value.front()) || isBlank(value.back()));
  if (!blankAtEdge && !isQuoted(value)) return std::string(value);
  std::string quoted;
  quoted.reserve(value.size() + 2);
  quoted += '"';
  quoted.append(value);
  quoted += '"';
  return quoted;
}

std::string entryLine(std::string_view key, std::string_view value) {
  std::string line(trimmed(key));
  line += '=';
  line += storedValue(value);
  // New lines end in CR LF even when the rest of the file uses LF alone.
  line += kLineBreak;
  return line;
}

// Replaces the bytes from `from` up to, not including, `to`. Equal offsets insert without
// removing; an offset past the end would make substr throw.
std::string replaced(std::string_view contents, size_t from, size_t to, std::string_view text) {
  std::string out(contents.substr(0, from));
  out += text;
  out += contents.substr(to);
  return out;
}

bool hasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// The key's line in the first section of that name; lines.size() when there is none.
size_t findEntry(const std::vector<ProfileLine>& lines, std::string_view section,
                 std::string_view key) {
  size_t header = findSection(lines, section);
  return header == lines.size() ? lines.size() : findKey(lines, header, key);
}

}  // namespace

// For "a=1\r\nb=2" the first line has start 0, end 3, next 5 and the second start 5, end 8, next
// 8. Only an unterminated last line has next equal to end, and setProfileValue tests for that. A
// final line break adds no empty line after it, and empty contents give no lines.
std::vector<ProfileLine> splitProfileLines(std::string_view contents) {
  std::vector<ProfileLine> lines;
  size_t start = 0;
  while (start < contents.size()) {
    size_t end = contents.find_first_of("\r\n", start);
    size_t next;
    if (end == std::string_view::npos) {
      end = next = contents.size();
    } else if (contents[end] == '\r' && end + 1 < contents.size() && contents[end + 1] == '\n') {
      next = end + 2;
    } else {
      next = end + 1;
    }
    lines.push_back(classify(contents, start, end, next));
    start = next;
  }
  return lines;
}

std::optional<std::string> findProfileValue(std::string_view contents, std::string_view section,
                                            std::string_view key) {
  std::vector<ProfileLine> lines = splitProfileLines(contents);
  size_t entry = findEntry(lines, section, key);
  if (entry == lines.size()) return std::nullopt;
  return withoutQuotes(lines[entry].value);
}

std::vector<std::string> profileSectionNames(std::string_view contents) {
  std::vector<std::string> names;
  for (const ProfileLine& line : splitProfileLines(contents)) {
    // A section name that occurs twice is listed twice, though lookups only reach the first.
    if (line.kind == ProfileLine::Kind::Section) names.emplace_back(line.name);
  }
  return names;
}

std::vector<std::string> profileKeyNames(std::string_view contents, std::string_view section) {
  std::vector<std::string> names;
  std::vector<ProfileLine> lines = splitProfileLines(contents);
  size_t header = findSection(lines, section);
  if (header == lines.size()) return names;
  size_t end = sectionEnd(lines, header);
  for (size_t i = header + 1; i < end; ++i) {
    if (lines[i].kind == ProfileLine::Kind::Entry) names.emplace_back(lines[i].name);
  }
  return names;
}

bool isWritableSectionName(std::string_view section) {
  // A closing bracket inside the name would end the header early: "a]b" would read back as "a".
  return !trimmed(section).empty() && section.find(']') == std::string_view::npos &&
         !hasLineBreak(section);
}

bool isWritableKeyName(std::string_view key) {
  std::string_view name = trimmed(key);
  // A leading bracket would keep the line from being read as an entry, and an equals sign would
  // cut the name short.
  return !name.empty() && name.front() != '[' && key.find('=') == std::string_view::npos &&
         !hasLineBreak(key);
}

bool isWritableValue(std::string_view value) {
  return !hasLineBreak(value);
}

// Expects names and a value that passed the isWritable checks, since it does not repeat them. The
// result is one of three edits: a new section at the end, a replaced line, or an inserted line.
std::optional<std::string> setProfileValue(std::string_view contents, std::string_view section,
                                           std::string_view key, std::string_view value) {
  std::vector<ProfileLine> lines = splitProfileLines(contents);
  size_t header = findSection(lines, section);
  if (header == lines.size()) {
    // A new section at the end of the file, set off by an empty line.
    std::string out(contents);
    // The first break ends an unterminated last line, the second makes the empty line. After "x=1"
    // both are added, after "x=1\r\n" only the second, and after a file that already ends in an
    // empty line neither.
    if (!lines.empty() && lines.back().next == lines.back().end) out += kLineBreak;
    if (!lines.empty() && lines.back().start != lines.back().end) out += kLineBreak;
    out += '[';
    out += trimmed(section);
    out += ']';
    out += kLineBreak;
    out += entryLine(key, value);
    return out;
  }
  size_t entry = findKey(lines, header, key);
  if (entry != lines.size()) {
    const ProfileLine& line = lines[entry];
    std::string text = entryLine(line.name, value);  // the key keeps its spelling
    // The whole line is compared, break included, so "x = 1" is rewritten as "x=1" even though the
    // value is the same. Identical bytes give nothing, which spares the caller a rewrite of the
    // file.
    if (contents.substr(line.start, line.next - line.start) == text) return std::nullopt;
    return replaced(contents, line.start, line.next, text);
  }
  // A new key after the section's last entry (or its header).
  size_t after = header;
  size_t end = sectionEnd(lines, header);
  // Inserting after the last entry keeps the blank lines before the next header where they are: in
  // "[a]\nx=1\n\n[b]\n" a new key goes in at offset 8, ahead of the empty line.
  for (size_t i = header + 1; i < end; ++i) {
    if (lines[i].kind == ProfileLine::Kind::Entry) after = i;
  }
  const ProfileLine& previous = lines[after];
  std::string text = entryLine(key, value);
  if (previous.next == previous.end)
    text.insert(0, kLineBreak);  // it was the unterminated last line
  return replaced(contents, previous.next, previous.next, text);
}

std::optional<std::string> deleteProfileKey(std::string_view contents, std::string_view section,
                                            std::string_view key) {
  std::vector<ProfileLine> lines = splitProfileLines(contents);
  size_t entry = findEntry(lines, section, key);
  if (entry == lines.size()) return std::nullopt;
  // Only the first match goes, with its line break; a later duplicate of the key in the section is
  // then the one that lookups find.
  return replaced(contents, lines[entry].start, lines[entry].next, "");
}

std::optional<std::string> deleteProfileSection(std::string_view contents,
                                                std::string_view section) {
  std::vector<ProfileLine> lines = splitProfileLines(contents);
  size_t header = findSection(lines, section);
  if (header == lines.size()) return std::nullopt;
  size_t end = sectionEnd(lines, header);
  // Everything up to the next header goes, blank and unrecognized lines included. The last section
  // has no following header to index, so it runs to the end of the contents.
  size_t to = end < lines.size() ? lines[end].start : contents.size();
  return replaced(contents, lines[header].start, to, "");
}

}  // namespace host
