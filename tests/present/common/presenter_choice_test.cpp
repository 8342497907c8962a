/*
 * Checks which presenter choosePresenter picks from DISPLAY, WAYLAND_DISPLAY and
 * KELDORAN_PRESENTER. Each row sets or clears all three through scoped guards before the call, and
 * the guards put the former values back when the row ends, so the result does not depend on the
 * desktop the tests run under. The environment belongs to the whole process, so no other thread
 * may use these variables meanwhile.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "host/present/common/presenter_settings.h"

namespace host {
namespace {

// Sets or clears an environment variable for one test, and puts it back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // The old value is copied at once, because the setenv below may change the memory that getenv
    // points to.
    if (const char* old = getenv(name)) old_ = old;
    // Null removes the variable while "" sets it to an empty text; the rows need both, since an
    // empty variable is a case of its own.
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PresenterChoice, X11WithADisplayWaylandWithOnlyAWaylandDisplayUnlessAsked) {
  struct Case {
    const char* name;
    const char* display;
    const char* wayland;
    const char* asked;
    std::optional<PresenterKind> expected;
  };
  const Case cases[] = {
      {"X display", ":0", nullptr, nullptr, PresenterKind::X11},
      {"Xwayland beside Wayland", ":0", "wayland-0", nullptr, PresenterKind::X11},
      {"Wayland alone", nullptr, "wayland-0", nullptr, PresenterKind::Wayland},
      {"empty DISPLAY on Wayland", "", "wayland-0", nullptr, PresenterKind::Wayland},
      {"no display at all", nullptr, nullptr, nullptr, PresenterKind::X11},
      {"empty WAYLAND_DISPLAY", nullptr, "", nullptr, PresenterKind::X11},
      {"Wayland asked for on X", ":0", nullptr, "wayland", PresenterKind::Wayland},
      {"X11 asked for on Wayland", nullptr, "wayland-0", "x11", PresenterKind::X11},
      {"SDL, gone", ":0", nullptr, "sdl", std::nullopt},
      {"empty choice", ":0", nullptr, "", PresenterKind::X11},
      {"unknown choice", ":0", nullptr, "gtk", std::nullopt},
      {"letter case counts", ":0", nullptr, "Wayland", std::nullopt},
  };
  for (const Case& c : cases) {
    ScopedVariable display("DISPLAY", c.display);
    ScopedVariable wayland("WAYLAND_DISPLAY", c.wayland);
    ScopedVariable asked("KELDORAN_PRESENTER", c.asked);
    std::string error;
    EXPECT_EQ(choosePresenter(&error), c.expected) << c.name;
    // A message must be there exactly when no presenter was chosen, so callers can rely on either
    // sign.
    EXPECT_EQ(error.empty(), c.expected.has_value()) << c.name << ": " << error;
  }
}

}  // namespace
}  // namespace host
