/*
 * Turns the text of an input script into a list of timed steps, and feeds such steps one at a time
 * to the host's input. parseInputScript cuts the text into lines, readLine picks the event by its
 * second word, and a LineReader, which holds the line's time and number, appends the steps. One
 * line can give several steps with the same time, so their order in the list is the order to play
 * them in; nothing here sorts by time. A line that is refused adds no step, but the steps of the
 * lines before it stay in the list.
 */
#include "host/present/headless/input_script.h"

#include <charconv>
#include <optional>

#include "host/seam/input.h"
#include "host/seam/screen.h"
#include "host/seam/windows_charset.h"

namespace host {

namespace {

// The words are views into `text`, so they last only as long as it does. Runs of blanks and tabs
// part the words, and no word is empty.
std::vector<std::string_view> splitWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

template <class Number>
std::optional<Number> readNumber(std::string_view word) {
  Number value{};
  auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be the number: '12x' stops at x and is refused, as are a leading plus and
  // a value too big for the type.
  if (problem != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

class LineReader {
 public:
  LineReader(uint32_t at, int line, std::vector<ScriptStep>* steps, std::string* error)
      : at_(at), line_(line), steps_(steps), error_(error) {}

  // Returns false so that a caller can report and give up in one statement.
  bool fail(std::string message) {
    *error_ = std::move(message);
    return false;
  }

  // The reference holds only until the next add, since push_back may move the steps.
  ScriptStep& add(ScriptStep::Kind kind) {
    steps_->push_back(ScriptStep{});
    ScriptStep& step = steps_->back();
    step.atMs = at_;
    step.line = line_;
    step.kind = kind;
    return step;
  }

  void addKey(ScriptStep::Kind kind, int virtualKey, char character = 0) {
    ScriptStep& step = add(kind);
    step.virtualKey = virtualKey;
    step.character = character;
  }

  // NAME or MOD+MOD+NAME; `down`/`up` say which halves of the press happen.
  bool keys(std::string_view combination, bool down, bool up) {
    // Every name is checked before the first step is added, so a bad one leaves nothing half
    // pressed.
    std::vector<int> modifiers;
    int key = 0;
    while (true) {
      size_t plus = combination.find('+');
      std::string_view part = combination.substr(0, plus);
      int code = user::virtualKeyFromName(part);
      if (!code) return fail("unknown key '" + std::string(part) + "'");
      if (plus == std::string_view::npos) {
        key = code;
        break;
      }
      if (code != VK_SHIFT && code != VK_CONTROL && code != VK_MENU) {
        std::string message = "'";
        message += part;
        message += "' is no modifier (SHIFT, CTRL or ALT)";
        return fail(message);
      }
      modifiers.push_back(code);
      combination.remove_prefix(plus + 1);
    }
    if (down) {
      for (int modifier : modifiers) addKey(ScriptStep::Kind::KeyDown, modifier);
      addKey(ScriptStep::Kind::KeyDown, key);
    }
    // Released in reverse: ALT+F4 gives ALT down, F4 down, F4 up, ALT up.
    if (up) {
      addKey(ScriptStep::Kind::KeyUp, key);
      for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        addKey(ScriptStep::Kind::KeyUp, *it);
    }
    return true;
  }

  void typeText(std::string_view text) {
    for (char character : text) {
      auto stroke = user::keyStrokeForCharacter(character);
      // A character with no key on the US keyboard arrives on its own.
      int key = stroke ? stroke->virtualKey : 0;
      bool shift = stroke && stroke->shift;
      if (shift) addKey(ScriptStep::Kind::KeyDown, VK_SHIFT);
      // Only the press carries the character; the release names just the key, which is 0 when the
      // keyboard has none for it.
      addKey(ScriptStep::Kind::KeyDown, key, character);
      addKey(ScriptStep::Kind::KeyUp, key);
      if (shift) addKey(ScriptStep::Kind::KeyUp, VK_SHIFT);
    }
  }

  // Both words are read before either result is stored. Negative numbers pass, and nothing is
  // compared with the screen size.
  bool point(std::string_view xWord, std::string_view yWord, int* x, int* y) {
    auto xValue = readNumber<int>(xWord);
    auto yValue = readNumber<int>(yWord);
    if (!xValue || !yValue) {
      return fail("expected X Y in pixels, got '" + std::string(xWord) + " " + std::string(yWord) +
                  "'");
    }
    *x = *xValue;
    *y = *yValue;
    return true;
  }

  bool button(std::string_view word, user::MouseButton* button) {
    if (equalIgnoringCase(word, "left"))
      *button = user::MouseButton::Left;
    else if (equalIgnoringCase(word, "right"))
      *button = user::MouseButton::Right;
    else if (equalIgnoringCase(word, "middle"))
      *button = user::MouseButton::Middle;
    else
      return fail("unknown button '" + std::string(word) + "' (left, right or middle)");
    return true;
  }

 private:
  uint32_t at_;
  int line_;
  std::vector<ScriptStep>* steps_;
  std::string* error_;
};

// `count` includes the time and the event word, so 'move X Y' is 4.
bool wantWords(const std::vector<std::string_view>& words, size_t count, std::string_view usage,
               LineReader& reader) {
  if (words.size() == count) return true;
  return reader.fail("expected '" + std::string(usage) + "'");
}

bool readLine(std::string_view line, int number, std::vector<ScriptStep>* steps,
              std::string* error) {
  // The caller passes a line that starts with a non-blank character, so there is a words[0].
  std::vector<std::string_view> words = splitWords(line);
  auto at = readNumber<uint32_t>(words[0]);
  if (!at) {
    *error = "expected a time in milliseconds, got '" + std::string(words[0]) + "'";
    return false;
  }
  LineReader reader(*at, number, steps, error);
  if (words.size() < 2) return reader.fail("expected an event after the time");
  std::string_view event = words[1];
  if (event == "key" || event == "keydown" || event == "keyup") {
    if (!wantWords(words, 3, std::string(event) + " NAME", reader)) return false;
    // 'key' gives both halves, 'keydown' only the press and 'keyup' only the release.
    return reader.keys(words[2], event != "keyup", event != "keydown");
  }
  if (event == "type") {
    // The text is the rest of the line after one blank, blanks included.
    size_t start = line.find("type") + 4;
    // In '1500 type secret' start goes from 9 to 10. With nothing after 'type' it stays at the
    // line's end and the text is empty, which is refused below.
    if (start < line.size()) ++start;
    std::string_view text = start <= line.size() ? line.substr(start) : std::string_view();
    if (text.empty()) return reader.fail("expected 'type TEXT'");
    reader.typeText(text);
    return true;
  }
  if (event == "move") {
    if (!wantWords(words, 4, "move X Y", reader)) return false;
    int x, y;
    if (!reader.point(words[2], words[3], &x, &y)) return false;
    ScriptStep& step = reader.add(ScriptStep::Kind::MouseMove);
    step.x = x;
    step.y = y;
    return true;
  }
  if (event == "down" || event == "up") {
    if (!wantWords(words, 3, std::string(event) + " BUTTON", reader)) return false;
    user::MouseButton button;
    if (!reader.button(words[2], &button)) return false;
    reader.add(event == "down" ? ScriptStep::Kind::ButtonDown : ScriptStep::Kind::ButtonUp).button =
        button;
    return true;
  }
  if (event == "click") {
    if (!wantWords(words, 5, "click BUTTON X Y", reader)) return false;
    user::MouseButton button;
    int x, y;
    if (!reader.button(words[2], &button) || !reader.point(words[3], words[4], &x, &y))
      return false;
    // The move comes first so that the press lands at X Y; the three steps share one time.
    ScriptStep& move = reader.add(ScriptStep::Kind::MouseMove);
    move.x = x;
    move.y = y;
    reader.add(ScriptStep::Kind::ButtonDown).button = button;
    reader.add(ScriptStep::Kind::ButtonUp).button = button;
    return true;
  }
  if (event == "focus-lost" || event == "focus-gained") {
    if (!wantWords(words, 2, event, reader)) return false;
    reader.add(event == "focus-lost" ? ScriptStep::Kind::FocusLost : ScriptStep::Kind::FocusGained);
    return true;
  }
  if (event == "snapshot") {
    if (!wantWords(words, 3, "snapshot FILE.png", reader)) return false;
    std::string_view file = words[2];
    // The shortest name has five characters, as in 'a.png'; the test also keeps size() - 4 from
    // wrapping below zero.
    if (file.size() < 5 || !equalIgnoringCase(file.substr(file.size() - 4), ".png"))
      return reader.fail("a snapshot is a .png file, got '" + std::string(file) + "'");
    reader.add(ScriptStep::Kind::Snapshot).file = std::string(file);
    return true;
  }
  return reader.fail("unknown event '" + std::string(event) + "'");
}

}  // namespace

bool parseInputScript(std::string_view text, std::vector<ScriptStep>* steps, ScriptError* error) {
  int number = 0;
  while (!text.empty()) {
    // Blank and comment lines count too, so an error names the line as an editor shows it.
    ++number;
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a final newline the rest is taken whole: npos + 1 would wrap to 0 and the text would
    // never get shorter.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t first = line.find_first_not_of(" \t");
    // A # starts a comment only as the first character: in '500 type #1' it is text. Trailing
    // blanks are kept, since `type` sends them.
    if (first == std::string_view::npos || line[first] == '#') continue;
    std::string message;
    if (!readLine(line.substr(first), number, steps, &message)) {
      *error = ScriptError{number, message};
      return false;
    }
  }
  return true;
}

// Does not look at atMs: the caller must wait until the step is due. Only a snapshot can give
// false.
bool playScriptStep(const ScriptStep& step) {
  switch (step.kind) {
    case ScriptStep::Kind::KeyDown:
      user::inputKey(step.virtualKey, true, step.character);
      break;
    case ScriptStep::Kind::KeyUp:
      user::inputKey(step.virtualKey, false);
      break;
    case ScriptStep::Kind::MouseMove:
      user::inputMouseMove(step.x, step.y);
      break;
    case ScriptStep::Kind::ButtonDown:
      user::inputMouseButton(step.button, true);
      break;
    case ScriptStep::Kind::ButtonUp:
      user::inputMouseButton(step.button, false);
      break;
    case ScriptStep::Kind::FocusLost:
      user::inputFocus(false);
      break;
    case ScriptStep::Kind::FocusGained:
      user::inputFocus(true);
      break;
    case ScriptStep::Kind::Snapshot:
      return gdi::writeScreenPng(step.file);
  }
  return true;
}

}  // namespace host
