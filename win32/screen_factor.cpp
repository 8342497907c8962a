#include "win32/screen_factor.h"

#include "host/present/common/screen_scale.h"

// The X11 presenter's rule, fed with what Windows tells: the density the
// user chose for the monitor stands where X's Xft.dpi does (a density the
// desktop sets), so no physical size is needed.
int ChooseScreenFactor(int dpi, int width, int height, std::optional<std::string_view> asked) {
  const std::optional<int> scale = asked ? host::parseScale(*asked) : std::nullopt;
  const std::optional<double> density =
      dpi > 0 ? std::optional<double>(dpi) : std::optional<double>();
  return host::chooseScale(scale.value_or(host::kAutoScale), host::densityScale(density, {}, {}),
                           {width, height});
}
