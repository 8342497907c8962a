// A keyboard's layout changes under a presenter: the new keymap and its
// state take the place of the held ones, both or neither, so keys are never
// read through a state of another keymap.
#pragma once

#include <xkbcommon/xkbcommon.h>

namespace host {

// Takes `keymap` and `state`, made from it, in place of `heldKeymap` and
// `heldState`, letting the old ones go; when `state` could not be made, lets
// `keymap` go and keeps the held ones. Whether the new keymap was taken.
inline bool replaceKeymap(xkb_keymap* keymap, xkb_state* state, xkb_keymap*& heldKeymap,
                          xkb_state*& heldState) {
  if (!state) {
    xkb_keymap_unref(keymap);
    return false;
  }
  if (heldState) xkb_state_unref(heldState);
  if (heldKeymap) xkb_keymap_unref(heldKeymap);
  heldKeymap = keymap;
  heldState = state;
  return true;
}

}  // namespace host
