/*
 * Turns the bytes of a dialog template into plain values, reading front to back with a
 * bounds-checked cursor. The first two words decide between the plain and the extended form, and
 * each item is then read in that form, since the two order their fields differently. A failed read
 * marks the reader bad for good, so runs of reads go unchecked and good() is asked once after the
 * header and once per item. A failure at either point drops the whole result.
 */
#include "host/user/dialog/dialog_template.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace host::dialog {

namespace {

// Windows-1252 bytes 0x80..0x9F and the Unicode characters they stand for;
// every other byte is the Latin-1 character of the same number.
constexpr std::array<uint16_t, 32> kHighControlRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The table index gives the byte: 0x20AC at index 0 becomes 0x80, and 0x2019 at index 18 becomes
// 0x92. A character that Windows-1252 lacks becomes a question mark.
char toWindowsCharacter(uint16_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
  for (size_t i = 0; i < kHighControlRange.size(); ++i) {
    if (kHighControlRange[i] == unit && unit != 0) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// Reads little-endian values; any read past the end marks the reader bad.
class TemplateReader {
 public:
  explicit TemplateReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool good() const { return good_; }

  uint16_t word() {
    // A word needs two bytes: with one left the read fails, gives 0 and leaves the cursor where it
    // was.
    if (offset_ + 2 > bytes_.size()) {
      good_ = false;
      return 0;
    }
    uint16_t value = static_cast<uint16_t>(bytes_[offset_] | (bytes_[offset_ + 1] << 8));
    offset_ += 2;
    return value;
  }
  uint32_t dword() {
    // The low half is read in a statement of its own because the operands of | have no fixed order
    // of evaluation, and swapped reads would swap the halves.
    uint32_t low = word();
    return low | (static_cast<uint32_t>(word()) << 16);
  }
  int16_t shortValue() { return static_cast<int16_t>(word()); }
  uint8_t byte() {
    if (offset_ + 1 > bytes_.size()) {
      good_ = false;
      return 0;
    }
    return bytes_[offset_++];
  }

  std::string text() {
    std::string out;
    while (good_) {
      uint16_t unit = word();
      // A text without its terminating zero ends here too, through the failed read.
      if (unit == 0 || !good_) break;
      out += toWindowsCharacter(unit);
    }
    return out;
  }

  NameOrOrdinal nameOrOrdinal() {
    NameOrOrdinal name;
    uint16_t first = word();
    // 0xFFFF announces an ordinal in the next word and 0 means no name. Other values are already
    // the first character of a text, so it is converted here before text() reads the rest.
    if (first == 0xFFFF) {
      name.ordinal = word();
    } else if (first != 0) {
      name.text = toWindowsCharacter(first);
      name.text += text();
    }
    return name;
  }

  // Rounds up to a multiple of 4 counted from the start of the template: 5 becomes 8, 8 stays 8.
  // This may pass the end, in which case the next read fails.
  void alignToDword() { offset_ = (offset_ + 3) & ~size_t{3}; }
  void skip(size_t count) {
    if (offset_ + count > bytes_.size()) good_ = false;
    offset_ += count;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
  bool good_ = true;
};

std::string predefinedClassName(uint16_t atom) {
  switch (atom) {
    case 0x80:
      return "Button";
    case 0x81:
      return "Edit";
    case 0x82:
      return "Static";
    case 0x83:
      return "ListBox";
    case 0x84:
      return "ScrollBar";
    case 0x85:
      return "ComboBox";
    default:
      // Other atoms keep their number in decimal, so 0x86 gives "#134".
      return std::string("#").append(std::to_string(atom));
  }
}

constexpr uint32_t kSetFont = 0x40;  // DS_SETFONT

// Class names ignore letter case; the predefined ones are given one spelling.
std::string canonicalClassName(const std::string& name) {
  for (uint16_t atom = 0x80; atom <= 0x85; ++atom) {
    std::string known = predefinedClassName(atom);
    if (known.size() == name.size() &&
        std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        })) {
      return known;
    }
  }
  return name;
}

bool readItem(TemplateReader& in, bool extended, DialogItemTemplate& item) {
  // Each item starts on a four-byte boundary, so padding left by the texts or creation data before
  // it must be skipped first.
  in.alignToDword();
  if (extended) {
    in.dword();  // help id
    item.exStyle = in.dword();
    item.style = in.dword();
  } else {
    item.style = in.dword();
    item.exStyle = in.dword();
  }
  item.x = in.shortValue();
  item.y = in.shortValue();
  item.cx = in.shortValue();
  item.cy = in.shortValue();
  // The extended form stores the id in 32 bits, of which the low 16 are kept.
  item.id = static_cast<uint16_t>(extended ? in.dword() : in.word());
  NameOrOrdinal className = in.nameOrOrdinal();
  item.className = className.ordinal ? predefinedClassName(*className.ordinal)
                                     : canonicalClassName(className.text);
  item.title = in.nameOrOrdinal();
  uint16_t extraBytes = in.word();
  in.skip(extraBytes);
  // An item without a class name fails, and the whole template with it.
  return in.good() && !item.className.empty();
}

}  // namespace

std::optional<DialogTemplate> parseDialogTemplate(std::span<const uint8_t> bytes) {
  TemplateReader in(bytes);
  DialogTemplate dialog;
  uint16_t first = in.word();
  uint16_t second = in.word();
  // In the plain form these two words are the low and high halves of the style, which is put
  // together from them below.
  bool extended = (first == 1 && second == 0xFFFF);
  uint16_t itemCount = 0;
  if (extended) {
    in.dword();  // help id
    dialog.exStyle = in.dword();
    dialog.style = in.dword();
  } else {
    dialog.style = first | (static_cast<uint32_t>(second) << 16);
    dialog.exStyle = in.dword();
  }
  itemCount = in.word();
  dialog.x = in.shortValue();
  dialog.y = in.shortValue();
  dialog.cx = in.shortValue();
  dialog.cy = in.shortValue();
  dialog.menu = in.nameOrOrdinal();
  dialog.className = in.nameOrOrdinal();
  dialog.caption = in.text();
  // The font fields exist only when this style bit is set; reading them without it would eat into
  // the first item.
  if (dialog.style & kSetFont) {
    dialog.hasFont = true;
    dialog.pointSize = in.word();
    if (extended) {
      // A weight of 700 counts as bold, one of 400 does not.
      dialog.boldFont = in.word() >= 600;  // weight
      in.byte();                           // italic
      in.byte();                           // character set
    }
    dialog.faceName = in.text();
  }
  if (!in.good()) return std::nullopt;
  for (uint16_t i = 0; i < itemCount; ++i) {
    DialogItemTemplate item;
    if (!readItem(in, extended, item)) return std::nullopt;
    dialog.items.push_back(std::move(item));
  }
  return dialog;
}

}  // namespace host::dialog
