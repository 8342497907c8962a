// The blackboard picture: a device bitmap for the screen and the logical
// palette of its colour table.
#pragma once

#include "winapi/host.h"

// The shipped picture's size; the text box relies on it.
constexpr int16_t BoardPictureWidth = 490;
constexpr int16_t BoardPictureHeight = 370;

// Makes the device bitmap of a bitmap resource, or 0. *palette receives the
// palette (0 when there is none) as soon as it is made; it is left untouched
// when the picture cannot be read at all.
HBITMAP LoadBoardPicture(HINSTANCE instance, UINT id, HPALETTE* palette);

// A palette of the 2^biBitCount colour-table entries that follow a 40-byte
// header, or 0; *entries receives that count (0 above 8 bits) in any case.
HPALETTE CreateDibPalette(const BITMAPINFOHEADER* header, uint16_t* entries);
