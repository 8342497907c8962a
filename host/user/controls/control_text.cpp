/*
 * Resolves "&" prefixes, reads window texts and breaks text into lines. breakLines splits at line
 * feeds and hands each paragraph to breakParagraph, which measures with the font. The resulting
 * lines are ranges in the caller's text, not copies, so they are of use only with that same text.
 */
#include "host/user/controls/control_text.h"

#include <cctype>

#include "host/gdi/gdi_internal.h"

namespace host::controls {

PrefixedText stripPrefix(std::string_view text) {
  PrefixedText out;
  for (size_t i = 0; i < text.size(); ++i) {
    // An "&" at the very end has no letter to mark and is shown as it is. The first marked letter
    // wins: "&Save && E&xit" gives "Save & Exit" with underline 0.
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&' && out.underline < 0) out.underline = static_cast<int>(out.shown.size());
    }
    out.shown += text[i];
  }
  return out;
}

char mnemonicOf(std::string_view text) {
  PrefixedText stripped = stripPrefix(text);
  if (stripped.underline < 0) return 0;
  return static_cast<char>(
      std::toupper(static_cast<unsigned char>(stripped.shown[stripped.underline])));
}

host::user::WipedText windowTextOf(HWND window) {
  // One byte more than the length, for the terminating zero.
  std::vector<char> buffer(static_cast<size_t>(GetWindowTextLength(window)) + 1, '\0');
  int length = GetWindowText(window, buffer.data(), static_cast<int>(buffer.size()));
  host::user::WipedText text(std::string_view(buffer.data(), static_cast<size_t>(length)));
  // The text may be a password, so the working buffer is cleared before its memory is released.
  host::user::wipeBytes(buffer.data(), buffer.size());
  return text;
}

namespace {

int widthOf(HFONT font, std::string_view text, size_t start, size_t end) {
  return host::gdi::textWidth(font, text.substr(start, end - start));
}

// Breaks one paragraph (no line feeds in it) into lines of at most `width`.
void breakParagraph(HFONT font, std::string_view text, size_t start, size_t end, int width,
                    std::vector<TextLine>& lines) {
  if (width <= 0 || widthOf(font, text, start, end) <= width) {
    lines.push_back({start, end - start});
    return;
  }
  size_t lineStart = start;
  while (lineStart < end) {
    // The longest run of whole words that fits.
    size_t fit = lineStart;
    // Each step adds the blanks before a word together with the word. If every character were 1
    // wide, "one two three" at width 7 would give {0, 7}, then skip the blank and give {8, 5}.
    size_t scan = lineStart;
    while (scan < end) {
      size_t wordEnd = scan;
      while (wordEnd < end && text[wordEnd] == ' ') ++wordEnd;
      while (wordEnd < end && text[wordEnd] != ' ') ++wordEnd;
      if (widthOf(font, text, lineStart, wordEnd) > width) break;
      fit = wordEnd;
      scan = wordEnd;
    }
    if (fit == lineStart) {
      // Not even one word fits: break it between characters (at least one).
      fit = lineStart + 1;
      // The one character already taken guarantees progress, even if it is wider than the line.
      while (fit < end && text[fit] != ' ' && widthOf(font, text, lineStart, fit + 1) <= width) {
        ++fit;
      }
    }
    lines.push_back({lineStart, fit - lineStart});
    lineStart = fit;
    while (lineStart < end && text[lineStart] == ' ') ++lineStart;
  }
}

}  // namespace

std::vector<TextLine> breakLines(HFONT font, std::string_view text, int width) {
  std::vector<TextLine> lines;
  size_t start = 0;
  while (true) {
    size_t feed = text.find('\n', start);
    size_t end = (feed == std::string_view::npos) ? text.size() : feed;
    // "a\r\nb" gives the ranges {0, 1} and {3, 1}.
    size_t shownEnd = (end > start && text[end - 1] == '\r') ? end - 1 : end;
    breakParagraph(font, text, start, shownEnd, width, lines);
    // Tested after the paragraph is added, so the text behind the last line feed is included.
    if (feed == std::string_view::npos) break;
    start = feed + 1;
  }
  return lines;
}

}  // namespace host::controls
