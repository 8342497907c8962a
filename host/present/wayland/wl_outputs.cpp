/*
 * Collects what the compositor says of each output and turns it into boxes in the desktop's
 * logical pixels. The listeners write into the Output given as their data, clamping sizes, places
 * and scale on the way in; box() then prefers xdg-output's figures and otherwise works them out
 * from the mode. The manager may arrive before or after the outputs, since add() and setManager()
 * both lead to watchLogical(). Figures come with later events, so usable() and monitors() leave
 * out an output that has no size yet.
 */
#include "host/present/wayland/wl_outputs.h"

#include <algorithm>

#include "host/present/wayland/protocols/xdg-output-unstable-v1-client.h"

namespace host::wayland {

namespace {

// What a compositor says of an output's size is believed only this far: no
// screen is larger, and the host's coordinates are 16-bit.
constexpr int kLargestSide = 16384;

int bounded(int value) {
  return std::clamp(value, 0, kLargestSide);
}

void onGeometry(void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                const char*, const char*, int32_t transform) {
  auto* output = static_cast<Output*>(data);
  // Negative places are kept: an output may lie left of the desktop's origin or above it.
  output->x = std::clamp(x, -kLargestSide, kLargestSide);
  output->y = std::clamp(y, -kLargestSide, kLargestSide);
  output->transform = transform;
}

void onMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
  // An output may list several modes; only the current one tells its size.
  if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
  auto* output = static_cast<Output*>(data);
  output->modeWidth = bounded(width);
  output->modeHeight = bounded(height);
}

void onDone(void*, wl_output*) {}

void onScale(void* data, wl_output*, int32_t factor) {
  // At least 1, because box() divides by it.
  static_cast<Output*>(data)->scale = std::clamp(factor, 1, 8);
}

void onName(void*, wl_output*, const char*) {}
void onDescription(void*, wl_output*, const char*) {}

const wl_output_listener kOutputListener = {onGeometry, onMode, onDone,
                                            onScale,    onName, onDescription};

void onLogicalPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
  auto* output = static_cast<Output*>(data);
  output->logical.x = std::clamp(x, -kLargestSide, kLargestSide);
  output->logical.y = std::clamp(y, -kLargestSide, kLargestSide);
  output->logicalKnown = true;
}

void onLogicalSize(void* data, zxdg_output_v1*, int32_t width, int32_t height) {
  auto* output = static_cast<Output*>(data);
  output->logical.width = bounded(width);
  output->logical.height = bounded(height);
  output->logicalKnown = true;
}

void onXdgDone(void*, zxdg_output_v1*) {}
void onXdgName(void*, zxdg_output_v1*, const char*) {}
void onXdgDescription(void*, zxdg_output_v1*, const char*) {}

const zxdg_output_v1_listener kXdgOutputListener = {onLogicalPosition, onLogicalSize, onXdgDone,
                                                    onXdgName, onXdgDescription};

}  // namespace

Box Output::box() const {
  // xdg-output's size already has the turn and the scale applied. A position alone sets
  // logicalKnown too, so the size is checked as well.
  if (logicalKnown && logical.width > 0 && logical.height > 0) return logical;
  // A quarter turn swaps the sides; the scale divides them.
  const bool turned = transform % 2 == 1;
  // A 3840x2160 mode with transform 1 and scale 2 comes out as 1080x1920.
  const int width = turned ? modeHeight : modeWidth;
  const int height = turned ? modeWidth : modeHeight;
  return {x, y, width / scale, height / scale};
}

void Outputs::clear() {
  for (const std::unique_ptr<Output>& output : outputs_) {
    // The xdg-output goes before the wl_output it was made from.
    if (output->xdgOutput) zxdg_output_v1_destroy(output->xdgOutput);
    // The release request exists from version 3 on; for an older output only the client's proxy
    // can be dropped.
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(output->output)) >= 3) {
      wl_output_release(output->output);
    } else {
      wl_output_destroy(output->output);
    }
  }
  if (manager_) zxdg_output_manager_v1_destroy(manager_);
  // With the list empty and the manager null, the destructor's own clear() finds nothing left to
  // destroy.
  outputs_.clear();
  manager_ = nullptr;
}

Output* Outputs::add(wl_registry* registry, uint32_t name, uint32_t version) {
  auto output = std::make_unique<Output>();
  output->name = name;
  // Version 4 at most, as kOutputListener has slots for the events up to that one.
  output->output = static_cast<wl_output*>(
      wl_registry_bind(registry, name, &wl_output_interface, std::min<uint32_t>(version, 4)));
  wl_output_add_listener(output->output, &kOutputListener, output.get());
  if (manager_) watchLogical(output.get());
  // Moving the unique_ptr leaves the Output itself in place, so the pointer its listeners hold
  // stays good while the vector grows.
  outputs_.push_back(std::move(output));
  return outputs_.back().get();
}

void Outputs::setManager(zxdg_output_manager_v1* manager) {
  manager_ = manager;
  for (const std::unique_ptr<Output>& output : outputs_) watchLogical(output.get());
}

void Outputs::watchLogical(Output* output) {
  // One xdg-output for each output, however often this is asked.
  if (output->xdgOutput) return;
  output->xdgOutput = zxdg_output_manager_v1_get_xdg_output(manager_, output->output);
  zxdg_output_v1_add_listener(output->xdgOutput, &kXdgOutputListener, output);
}

std::vector<Output*> Outputs::usable() const {
  std::vector<Output*> usable;
  for (const std::unique_ptr<Output>& output : outputs_) {
    if (!output->box().empty()) usable.push_back(output.get());
  }
  return usable;
}

std::vector<Monitor> Outputs::monitors() const {
  std::vector<Monitor> monitors;
  // No output is anyone's primary: the largest is the module's.
  for (const Output* output : usable()) monitors.push_back({output->box(), 0});
  return monitors;
}

}  // namespace host::wayland
