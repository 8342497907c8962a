#include "hand_letters.h"

#include FT_STROKER_H

#include <cmath>
#include <vector>

namespace art {
namespace {

// One stroke: a start point, then straight moves and quadratic curves.
struct Step {
  double x, y;  // end point, in strip pixels
  bool curve;   // whether (cx, cy) is a curve's control point
  double cx, cy;
};
struct Stroke {
  double weight;  // times the font's stem width
  double x, y;
  std::vector<Step> steps;
};

Step lineTo(double x, double y) {
  return {x, y, false, 0, 0};
}
Step curveTo(double cx, double cy, double x, double y) {
  return {x, y, true, cx, cy};
}

// The down strokes are pressed harder than the crossbars: a wide span holds
// a heavier letter.
constexpr double kStem = 1.45;

// The centre lines, before the slant. The font's x-height is about 12.8
// pixels and its ascender 17.3; a stroke's round end adds half its width.
// The stems stand near the middle of the span, the crossbars reach far to
// the left, where the slant pulls the stems' feet, and the hooks sweep to
// the right, so that each side of the letter carries ink; the f's stem
// leans a little less than the slant, or its foot would sit at the left.
std::vector<Stroke> strokesOf(int character) {
  switch (character) {
    case 't':
      return {{kStem, 4.7, 15.6, {lineTo(4.7, 4.4), curveTo(4.7, 1.8, 7.4, 1.8), lineTo(9.6, 2.2)}},
              {1, 0.6, 11.6, {lineTo(8.4, 11.6)}}};
    case 'f':
      return {
          {kStem, 7.4, 1.8, {lineTo(6.6, 13.6), curveTo(6.4, 16.2, 8.6, 16.2), lineTo(10.0, 16.0)}},
          {1, 1.2, 11.4, {lineTo(10.6, 11.4)}}};
    default:
      return {};
  }
}

FT_Vector toUnits(double x, double y, double unit) {
  return {FT_Pos(std::lround(x * unit)), FT_Pos(std::lround(y * unit))};
}

}  // namespace

bool drawHandLetter(FT_Library library, int character, double unit, double stroke,
                    FT_Outline* outline) {
  const std::vector<Stroke> strokes = strokesOf(character);
  if (strokes.empty()) {
    return false;
  }
  // One stroker for each stroke, as each has its own width.
  std::vector<FT_Stroker> strokers;
  FT_UInt points = 0;
  FT_UInt contours = 0;
  bool made = true;
  for (const Stroke& s : strokes) {
    FT_Stroker stroker;
    if (FT_Stroker_New(library, &stroker)) {
      made = false;
      break;
    }
    strokers.push_back(stroker);
    FT_Stroker_Set(stroker, FT_Fixed(std::lround(s.weight * stroke * unit / 2)),
                   FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Vector start = toUnits(s.x, s.y, unit);
    FT_Stroker_BeginSubPath(stroker, &start, 1);
    for (const Step& step : s.steps) {
      FT_Vector to = toUnits(step.x, step.y, unit);
      if (step.curve) {
        FT_Vector control = toUnits(step.cx, step.cy, unit);
        FT_Stroker_ConicTo(stroker, &control, &to);
      } else {
        FT_Stroker_LineTo(stroker, &to);
      }
    }
    FT_Stroker_EndSubPath(stroker);
    FT_UInt strokePoints = 0;
    FT_UInt strokeContours = 0;
    made = made && !FT_Stroker_GetCounts(stroker, &strokePoints, &strokeContours);
    points += strokePoints;
    contours += strokeContours;
  }
  made = made && !FT_Outline_New(library, points, contours, outline);
  if (made) {
    outline->n_points = 0;
    outline->n_contours = 0;
    for (FT_Stroker stroker : strokers) {
      FT_Stroker_Export(stroker, outline);  // appends
    }
  }
  for (FT_Stroker stroker : strokers) {
    FT_Stroker_Done(stroker);
  }
  return made;
}

}  // namespace art
