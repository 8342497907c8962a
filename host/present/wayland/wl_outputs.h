// The compositor's outputs: wl_output for the mode and the scale, and
// zxdg_output_manager_v1 where offered for the place and size in logical
// pixels (the desktop's coordinates, which a scaled output shrinks).
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/present/display/display_link.h"

struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace host::wayland {

using display::Monitor;

struct Output {
  uint32_t name = 0;  // the registry's
  wl_output* output = nullptr;
  zxdg_output_v1* xdgOutput = nullptr;
  // From wl_output.
  int x = 0;
  int y = 0;
  int modeWidth = 0;
  int modeHeight = 0;
  int transform = 0;
  int scale = 1;
  // From zxdg_output_v1, when it has spoken.
  bool logicalKnown = false;
  Box logical;

  // In logical pixels, with or without xdg-output's word.
  Box box() const;
};

class Outputs {
 public:
  ~Outputs() { clear(); }
  // Lets every output go (before the connection does).
  void clear();
  // The output the registry names, bound and listened to.
  Output* add(wl_registry* registry, uint32_t name, uint32_t version);
  void setManager(zxdg_output_manager_v1* manager);
  bool empty() const { return outputs_.empty(); }
  const std::vector<std::unique_ptr<Output>>& all() const { return outputs_; }
  // The outputs with a size, in the order the compositor listed them, and
  // the same as monitors.
  std::vector<Output*> usable() const;
  std::vector<Monitor> monitors() const;

 private:
  void watchLogical(Output* output);

  std::vector<std::unique_ptr<Output>> outputs_;
  zxdg_output_manager_v1* manager_ = nullptr;
};

}  // namespace host::wayland
