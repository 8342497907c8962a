/*
 * Runs ClassifyCommandLine over a table of whole command lines: a lone s or c, in either case and
 * with at most one slash or dash before it, gives Saver or ConfigureWithOwner, and the other lines
 * tried give ConfigureAlone.
 */
#include "module/shell/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, IsComparedWholeIgnoringCase) {
  struct Row {
    const char* line;
    RunMode mode;
  };
  // One extra blank, slash or argument is enough to miss: "/s" gives Saver, while "/s " and "/s
  // 1234" give ConfigureAlone.
  const Row rows[] = {
      {"/s", RunMode::Saver},
      {"/S", RunMode::Saver},
      {"-s", RunMode::Saver},
      {"-S", RunMode::Saver},
      {"s", RunMode::Saver},
      {"S", RunMode::Saver},
      {"/c", RunMode::ConfigureWithOwner},
      {"/C", RunMode::ConfigureWithOwner},
      {"-c", RunMode::ConfigureWithOwner},
      {"-C", RunMode::ConfigureWithOwner},
      {"c", RunMode::ConfigureWithOwner},
      {"C", RunMode::ConfigureWithOwner},
      {"", RunMode::ConfigureAlone},
      {" /s", RunMode::ConfigureAlone},
      {"/s ", RunMode::ConfigureAlone},
      {"/c ", RunMode::ConfigureAlone},
      {"/s /c", RunMode::ConfigureAlone},
      {"/s 1234", RunMode::ConfigureAlone},
      {"/p 1234", RunMode::ConfigureAlone},
      {"/a", RunMode::ConfigureAlone},
      {"/x", RunMode::ConfigureAlone},
      {"//s", RunMode::ConfigureAlone},
      {"/sc", RunMode::ConfigureAlone},
      {"\\s", RunMode::ConfigureAlone},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ClassifyCommandLine(row.line), row.mode) << "\"" << row.line << "\"";
  }
}

}  // namespace
