// A dialog template as the resource compiler stores it (the 32-bit
// DLGTEMPLATE layout, and its extended DLGTEMPLATEEX form), read into plain
// values. Coordinates stay in dialog units; texts are in the Windows
// character set.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace host::dialog {

// A name that is either a number (an ordinal) or a text.
struct NameOrOrdinal {
  std::optional<uint16_t> ordinal;
  std::string text;
  bool empty() const { return !ordinal && text.empty(); }
};

struct DialogItemTemplate {
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  uint16_t id = 0;
  std::string className;  // predefined classes by name: "Button", "Edit", "Static", ...
  NameOrOrdinal title;
};

struct DialogTemplate {
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal menu;
  NameOrOrdinal className;
  std::string caption;
  bool hasFont = false;
  uint16_t pointSize = 0;
  bool boldFont = false;
  std::string faceName;
  std::vector<DialogItemTemplate> items;
};

// Reads a template; nothing when the bytes are not a well-formed one.
std::optional<DialogTemplate> parseDialogTemplate(std::span<const uint8_t> bytes);

}  // namespace host::dialog
