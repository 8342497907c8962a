// Whether a top-most window covers the whole emulated screen (the saver's):
// while one does, the desktop's input belongs to it.
#pragma once

namespace host::sdl {

bool topMostWindowCoversScreen();

}  // namespace host::sdl
