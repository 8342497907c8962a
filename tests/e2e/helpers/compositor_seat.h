// The test compositor's seat: a keyboard with a us keymap and a pointer,
// driven by lines of a script on a descriptor (see compositor_seat.cpp),
// so a test sends exactly the events it means and in its order.
#pragma once

#include <wayland-server.h>

#include <string>

namespace seat {

void create(wl_display* display);
// Prints one line of what the compositor sees.
void say(const std::string& line);
// The surface on each output (the first's takes the keyboard), and the
// picture the first shows now (copied, for the script's snapshots).
void setOutputSurface(int output, wl_resource* surface);
void notePicture(wl_resource* surface, wl_shm_buffer* picture);
void surfaceGone(wl_resource* surface);
// A key pressed and let go on `surface`, once.
void pressKeyOnce(wl_resource* surface);
// Commands, one a line, read from `fd` as they come.
void readScript(wl_display* display, int fd);

}  // namespace seat
