// Letters drawn as pen strokes instead of taken from the font: the font's
// forms of these are too narrow for the columns the glyph table gives them
// and would leave a bare side that splits words.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace art {

// Fills `outline` (made here; free it with FT_Outline_Done) with the strokes
// of `character` in units of `unit` per strip pixel, y up from the baseline,
// each stroke `stroke` pixels wide with round ends. False, leaving `outline`
// untouched, for a character that is not drawn by hand.
bool drawHandLetter(FT_Library library, int character, double unit, double stroke,
                    FT_Outline* outline);

}  // namespace art
