#include "board_picture.h"

#include <algorithm>
#include <cmath>

#include "board_palette.h"
#include "noise.h"
#include "text_coverage.h"
#include "wood_grain.h"

namespace art {
namespace {

// The ledge below the surface, top to bottom: the frame's lower rail, the
// tray floor the chalk lies on, the tray's lip and its front face.
constexpr int kRailBottom = 309;
constexpr int kFloorBottom = 322;
constexpr int kLipBottom = 325;
constexpr int kBevel = 3;  // width of the frame's sloped inner edge

enum class Part { TopBar, LeftBar, RightBar, Ledge };

// The top corners' mitres run from the frame's outer corner to the
// surface's corner; their slopes in rows per column.
constexpr double kTopBar = kSurface.top - kFrame.top;
constexpr double kLeftMitre = kTopBar / (kSurface.left - kFrame.left);
constexpr double kRightMitre = kTopBar / (kFrame.right - kSurface.right);

// Which plank a frame pixel belongs to; the top corners are mitred.
Part partAt(int x, int y) {
  if (y > kSurface.bottom) {
    return Part::Ledge;
  }
  if (y < kSurface.top) {
    const double depth = y - kFrame.top;
    if (x < kSurface.left && depth >= (x - kFrame.left) * kLeftMitre) {
      return Part::LeftBar;
    }
    if (x > kSurface.right && depth >= (kFrame.right - x) * kRightMitre) {
      return Part::RightBar;
    }
    return Part::TopBar;
  }
  return x < kSurface.left ? Part::LeftBar : Part::RightBar;
}

// The joints of the top corners, where the bars meet at 45 degrees.
bool onMitre(int x, int y) {
  const double depth = y - kFrame.top;
  if (y >= kSurface.top) {
    return false;
  }
  return (x < kSurface.left && std::abs(depth - (x - kFrame.left) * kLeftMitre) < 0.7) ||
         (x > kSurface.right && std::abs(depth - (kFrame.right - x) * kRightMitre) < 0.7);
}

// Light comes from the upper left: edges that face it are lighter, the
// recess around the surface and the undersides darker.
double frameLight(Part part, int x, int y) {
  switch (part) {
    case Part::TopBar:
      if (y < kFrame.top + 2) return 1.6;
      if (y > kSurface.top - 1 - kBevel) return -0.9 * (y - (kSurface.top - 1 - kBevel));
      return 0.2;
    case Part::LeftBar:
      if (x < kFrame.left + 2) return 1.4;
      if (x > kSurface.left - 1 - kBevel) return -0.8 * (x - (kSurface.left - 1 - kBevel));
      return 0.0;
    case Part::RightBar:
      if (x > kFrame.right - 2) return -1.6;
      if (x < kSurface.right + 1 + kBevel) return 1.2;
      return -0.3;
    case Part::Ledge:
      if (y <= kRailBottom) return 1.3;         // the rail's lit slope
      if (y <= kRailBottom + 2) return -1.4;    // shadow of the rail on the floor
      if (y <= kFloorBottom) return 0.9;        // floor, facing up
      if (y <= kLipBottom) return 2.0;          // the lip's rounded top
      if (y == kLipBottom + 1) return -2.5;     // the lip's edge
      if (y >= kFrame.bottom - 3) return -1.8;  // underside
      if (x < kFrame.left + 2) return 0.6;      // end grain, lit
      if (x > kFrame.right - 2) return -1.8;
      return -0.8;
  }
  return 0;
}

void paintFrame(IndexedImage& picture, uint32_t seed) {
  for (int y = kFrame.top; y <= kFrame.bottom; ++y) {
    for (int x = kFrame.left; x <= kFrame.right; ++x) {
      if (kSurface.contains(x, y)) {
        continue;
      }
      const Part part = partAt(x, y);
      const double light = frameLight(part, x, y) + (onMitre(x, y) ? -1.3 : 0.0);
      switch (part) {
        case Part::TopBar:
          picture.set(x, y, woodAt({seed + 1, light, {}}, x, y));
          break;
        case Part::LeftBar:
          picture.set(x, y, woodAt({seed + 2, light, {212, 22, 4}}, y, x));
          break;
        case Part::RightBar:
          picture.set(x, y, woodAt({seed + 3, light, {}}, y, x + 300));
          break;
        case Part::Ledge:
          // The front face is its own board; rail and floor share another.
          if (y > kLipBottom) {
            picture.set(x, y, woodAt({seed + 4, light, {292, 346, 5}}, x / 1.5, y));
          } else {
            picture.set(x, y, woodAt({seed + 5, light, {}}, x / 1.5, y));
          }
          break;
      }
    }
  }
}

// The name on the top bar in worn paint, with a faint shadow below right.
bool paintLettering(IndexedImage& picture, const std::string& font, uint32_t seed) {
  const auto text = renderText(font, "Vantrell Keldoran", 26, 1);
  if (!text) {
    return false;
  }
  const int left = (kFrame.left + kFrame.right + 1 - text->width) / 2;
  const int top = (kFrame.top + kSurface.top - 1) / 2 + 1 - text->baseline * 6 / 10;
  for (int y = 0; y < text->height; ++y) {
    for (int x = 0; x < text->width; ++x) {
      const double paint = text->at(x, y);
      if (paint < 0.25 && text->at(x - 1, y - 1) >= 0.5) {
        picture.set(left + x, top + y, kWoodDarkest);
      } else if (paint >= 0.5) {
        const bool worn =
            smoothNoise(seed + 40, x / 3.0, y / 2.0) < 0.2 || grain(seed + 41, x, y) < 0.05;
        picture.set(left + x, top + y, worn ? kPaintWorn : kPaint);
      } else if (paint >= 0.25) {
        picture.set(left + x, top + y, kPaintWorn);
      }
    }
  }
  return true;
}

double distanceToSegment(double x, double y, double x0, double y0, double x1, double y1,
                         double* across) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  const double px = x - (x0 + t * dx);
  const double py = y - (y0 + t * dy);
  *across = (py * dx - px * dy) / std::sqrt(dx * dx + dy * dy);  // > 0 below the axis
  return std::sqrt(px * px + py * py);
}

// A stick of chalk lying on the tray: round, lit from above, with its shadow
// on the wood below and to the right.
void paintChalkStick(IndexedImage& picture, double x0, double y0, double x1, double y1,
                     double radius, uint32_t seed) {
  const int left = static_cast<int>(std::min(x0, x1) - radius - 3);
  const int right = static_cast<int>(std::max(x0, x1) + radius + 3);
  const int top = static_cast<int>(std::min(y0, y1) - radius - 3);
  const int bottom = static_cast<int>(std::max(y0, y1) + radius + 3);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      double across = 0;
      if (distanceToSegment(x, y, x0, y0, x1, y1, &across) <= radius) {
        const double n = across / radius;
        const bool shaded = n > 0.35 || (n > -0.1 && grain(seed, x, y) < 0.3);
        picture.set(x, y, shaded ? kChalkShade : kChalkWhite);
      } else if (distanceToSegment(x - 2, y - 2.5, x0, y0, x1, y1, &across) <= radius) {
        picture.set(x, y, kWoodDarkest);
      }
    }
  }
}

// A felt eraser with a painted wooden back, standing on the tray in front of
// the surface's lower right.
void paintEraser(IndexedImage& picture, uint32_t seed) {
  constexpr int kFeltTop = 309;
  for (int y = kEraser.top; y <= kEraser.bottom; ++y) {
    for (int x = kEraser.left; x <= kEraser.right; ++x) {
      uint8_t colour;
      if (y < kFeltTop) {
        const bool edge = x == kEraser.left || x >= kEraser.right - 1 || y == kFeltTop - 1;
        const bool grainLine = smoothNoise(seed + 50, x / 14.0, y * 0.8) < 0.22;
        colour = edge || grainLine ? kEraserShade : kEraserBack;
      } else if (y == kEraser.bottom) {
        colour = kFeltDark;
      } else {
        // Felt: dark fibres under a coat of chalk dust that thins out at the bottom.
        const double dust = fractalNoise(seed + 51, x / 3.0, y / 2.0, 2) - (y - kFeltTop) * 0.025;
        colour = dust > 0.52 ? kFeltDusty : kFeltDark;
        if (grain(seed + 52, x, y) < 0.04) colour = kChalkShade;
      }
      picture.set(x, y, colour);
    }
  }
  // Its shadow on the tray floor and the floor's back.
  for (int x = kEraser.left + 3; x <= kEraser.right + 3; ++x) {
    picture.set(x, kEraser.bottom + 1, kWoodDarkest);
  }
  for (int y = kSurface.bottom + 1; y <= kEraser.bottom + 1; ++y) {
    picture.set(kEraser.right + 1, y, kWoodDarkest);
    picture.set(kEraser.right + 2, y, kWoodDarkest);
  }
}

// Dust that fell from writing, gathered on the tray floor.
void scatterDust(IndexedImage& picture, uint32_t seed) {
  for (int y = kRailBottom + 3; y <= kFloorBottom; ++y) {
    for (int x = kSurface.left; x <= kSurface.right; ++x) {
      const uint8_t here = picture.at(x, y);
      if (here < kFirstWoodTone || here >= kFirstWoodTone + kWoodTones) {
        continue;
      }
      const double drift = fractalNoise(seed + 60, x / 40.0, 0, 2);
      const double chance = 0.015 + 0.09 * std::max(0.0, drift - 0.45);
      const double roll = grain(seed + 61, x, y);
      if (roll < chance) {
        picture.set(x, y, roll < chance * 0.3 ? kChalkWhite : kChalkShade);
      }
    }
  }
}

}  // namespace

std::optional<IndexedImage> drawBoardPicture(const std::string& letteringFont, uint32_t seed) {
  IndexedImage picture(kBoardWidth, kBoardHeight);
  picture.colours = boardColourTable();
  paintFrame(picture, seed);
  if (!paintLettering(picture, letteringFont, seed)) {
    return std::nullopt;
  }
  scatterDust(picture, seed);
  paintChalkStick(picture, 84, 315.5, 158, 316.5, 3.6, seed + 70);
  paintChalkStick(picture, 186, 318.5, 228, 314.5, 3.2, seed + 71);
  paintEraser(picture, seed);
  return picture;
}

}  // namespace art
