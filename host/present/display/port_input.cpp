// The display side's input, fed to USER as a Windows keyboard and mouse.
#include "host/present/common/typed_characters.h"
#include "host/present/display/port_presenter.h"
#include "host/present/display/virtual_keys.h"
#include "host/seam/input.h"

namespace host::display {

namespace {

// Control characters come from the key itself, as Windows makes them.
host::user::TypedCharacter typedCharacter(uint32_t character) {
  if (character < 0x20 || character == 0x7F) return {};
  if (!windowsCharsetHolds(character)) return {.outsideCharset = true};
  return {windowsCharacterOfCodePoint(character)};
}

}  // namespace

bool PortPresenter::feed(const InputEvent& event) {
  using host::user::MouseButton;
  int x = 0;
  int y = 0;
  switch (event.kind) {
    case InputKind::PointerMove:
      screenPoint(event.x, event.y, &x, &y);
      host::user::inputMouseMove(x, y);
      return true;
    case InputKind::ButtonDown:
    case InputKind::ButtonUp: {
      const MouseButton button = event.button == 1   ? MouseButton::Left
                                 : event.button == 2 ? MouseButton::Middle
                                                     : MouseButton::Right;
      screenPoint(event.x, event.y, &x, &y);
      host::user::inputMouseMove(x, y);
      host::user::inputMouseButton(button, event.kind == InputKind::ButtonDown);
      return true;
    }
    case InputKind::KeyDown: {
      const int key = virtualKeyFor(event.keysym, event.keycode);
      const host::user::TypedCharacter character = typedCharacter(event.character);
      if (key != 0) {
        host::user::inputKey(key, true, character);
      } else if (character.any()) {
        // A character of no key Windows knows (a dead key's result, ...).
        host::user::inputKey(kTextOnlyKey, true, character);
        host::user::inputKey(kTextOnlyKey, false);
      } else {
        return false;
      }
      return true;
    }
    case InputKind::KeyUp: {
      const int key = virtualKeyFor(event.keysym, event.keycode);
      if (key == 0) return false;
      host::user::inputKey(key, false);
      return true;
    }
    case InputKind::FocusIn:
    case InputKind::FocusOut: {
      const bool gained = event.kind == InputKind::FocusIn;
      if (gained == focused_) return false;
      focused_ = gained;
      host::user::inputFocus(gained);
      return true;
    }
    case InputKind::Resized:
      // A picture of another size shows the screen scaled, by copying.
      refreshView({event.x, event.y});
      updateSource();
      port_->showAll();
      return false;
    case InputKind::Closed:
      closed_ = true;
      return false;
  }
  return false;
}

}  // namespace host::display
