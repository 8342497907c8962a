// The help texts installed with the host: a few topics of help files, found
// by the file's name (without its folder, any letter case) and the topic's
// context number.
#pragma once

#include <cstdint>
#include <string_view>

namespace host::dialog {

struct HelpTopic {
  const char* file;       // e.g. "control.hlp"
  uint32_t context;       // the HELP_CONTEXT number
  const char* fileTitle;  // the help window's caption
  const char* title;      // the topic's heading
  const char* body;       // paragraphs separated by blank lines
};

// The topic, or null when none is installed for that file and context.
const HelpTopic* findHelpTopic(std::string_view file, uint32_t context);
// The file's first topic (its contents), or null.
const HelpTopic* firstHelpTopic(std::string_view file);

}  // namespace host::dialog
