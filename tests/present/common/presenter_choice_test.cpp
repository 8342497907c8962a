/*
 * Checks which presenter is chosen from DISPLAY and KELDORAN_PRESENTER. Both live in the process
 * environment, which all tests share, so a scoped helper sets them for one table row and restores
 * them before the next.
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
    // Copied into a string because a later setenv or unsetenv may invalidate the pointer getenv
    // returned.
    if (const char* old = getenv(name)) old_ = old;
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
  // Only the pointer is kept, so the name must outlive this object; the literals used below do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PresenterChoice, X11WithADisplayElseSdlUnlessAsked) {
  struct Case {
    const char* name;
    const char* display;
    const char* asked;
    std::optional<PresenterKind> expected;
  };
  const Case cases[] = {
      {"X display", ":0", nullptr, PresenterKind::X11},
      {"no X display (Wayland or none)", nullptr, nullptr, PresenterKind::Sdl},
      {"empty DISPLAY", "", nullptr, PresenterKind::Sdl},
      {"SDL asked for on X", ":0", "sdl", PresenterKind::Sdl},
      {"X11 asked for without DISPLAY", nullptr, "x11", PresenterKind::X11},
      {"empty choice", ":0", "", PresenterKind::X11},
      {"unknown choice", ":0", "wayland", std::nullopt},
      {"letter case counts", ":0", "X11", std::nullopt},
  };
  for (const Case& c : cases) {
    ScopedVariable display("DISPLAY", c.display);
    ScopedVariable asked("KELDORAN_PRESENTER", c.asked);
    std::string error;
    EXPECT_EQ(choosePresenter(&error), c.expected) << c.name;
    // An error text must be present exactly when no presenter was chosen.
    EXPECT_EQ(error.empty(), c.expected.has_value()) << c.name << ": " << error;
  }
}

}  // namespace
}  // namespace host
