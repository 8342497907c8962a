/*
 * Checks the ordered list of places to look for the SDL program: the given directory first, then a
 * relative way followed from it.
 */
#include "host/present/common/sdl_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host {
namespace {

TEST(SdlProgram, BesideTheProgramFirstThenTheInstalledPlace) {
  struct Case {
    const char* ownDirectory;
    const char* installedFromBin;
    std::vector<std::string> places;
  };
  // The ".." steps must be gone from the result. From /opt/k/games, three steps up reach the root,
  // so the rest of the way gives /usr/lib/keldoran/keldoran-sdl.
  const Case cases[] = {
      {"/usr/bin",
       "../libexec/keldoran/keldoran-sdl",
       {"/usr/bin/keldoran-sdl", "/usr/libexec/keldoran/keldoran-sdl"}},
      // A staged tree: the way is relative, so it moves with the tree.
      {"/tmp/stage/usr/local/bin",
       "../libexec/keldoran/keldoran-sdl",
       {"/tmp/stage/usr/local/bin/keldoran-sdl",
        "/tmp/stage/usr/local/libexec/keldoran/keldoran-sdl"}},
      {"/opt/k/games",
       "../../../usr/lib/keldoran/keldoran-sdl",
       {"/opt/k/games/keldoran-sdl", "/usr/lib/keldoran/keldoran-sdl"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sdlProgramPlaces(c.ownDirectory, c.installedFromBin), c.places) << c.ownDirectory;
  }
}

}  // namespace
}  // namespace host
