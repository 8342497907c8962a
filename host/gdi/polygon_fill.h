// Filling a polygon by the alternate (even-odd) rule.
#pragma once

#include <vector>

#include "host/gdi/canvas.h"
#include "host/gdi/mapping.h"

namespace host::gdi {

// Pixel (x, y) is filled when the point (x, y) lies inside, edges on its
// left and top counting as inside and edges on its right and bottom not, so
// polygons that share an edge never both fill it.
void fillPolygon(const Canvas& canvas, const std::vector<DevicePoint>& points, uint32_t color);

}  // namespace host::gdi
