// Texts of controls: the "&" mnemonic prefix and breaking text into lines
// the way the controls and message boxes show it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/user/wiped_text.h"
#include "winapi/host.h"

namespace host::controls {

// A label as shown: "&&" is a plain "&", the letter after a single "&" is
// underlined (its index in `shown`, -1 for none).
struct PrefixedText {
  std::string shown;
  int underline = -1;
};
PrefixedText stripPrefix(std::string_view text);

// The upper-cased mnemonic letter of a label, 0 when it has none.
char mnemonicOf(std::string_view text);

// A window's text as USER holds it (an edit field's may be a password).
host::user::WipedText windowTextOf(HWND window);

// One line of a broken text: a range of the text given to breakLines.
struct TextLine {
  size_t start = 0;
  size_t length = 0;
};

// Breaks at line feeds (a carriage return before one is dropped) and, where
// `width` > 0, between words so that each line fits; a word wider than the
// line is broken between characters. Blanks at a break are not shown.
std::vector<TextLine> breakLines(HFONT font, std::string_view text, int width);

}  // namespace host::controls
