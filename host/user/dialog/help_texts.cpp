/*
 * Holds the built-in help text and looks it up. Both lookups walk one constant table in order and
 * return a pointer into it, valid for the whole run, or null. One also compares the context
 * number, while the other takes the file's first entry, so the order of the table decides which
 * topic serves as a file's contents.
 */
#include "host/user/dialog/help_texts.h"

#include <array>
#include <cctype>

namespace host::dialog {

namespace {

// The array's size is part of its type, so adding a topic means raising the count as well.
constexpr std::array<HelpTopic, 1> kTopics = {{
    {"control.hlp", 9000, "Control Panel Help", "Screen-Saver Password",
     "A password keeps the screen saver from being turned off by anyone who does not know it. "
     "While the saver writes on its chalkboard, a key press or a move of the mouse then asks for "
     "the password first.\n"
     "\n"
     "To set a password: open the screen saver's setup, check Password Protected and choose Set "
     "Password. Type the password in the New Password box, type it again in the Retype New "
     "Password box, and choose OK. A password can be up to 20 characters long; capital and "
     "small letters count as the same.\n"
     "\n"
     "To change the password: choose Set Password, type the password you use now in the Old "
     "Password box, type the new one in the New Password and Retype New Password boxes, and "
     "choose OK.\n"
     "\n"
     "To remove the password: choose Set Password, type the password you use now in the Old "
     "Password box, leave the other two boxes empty, and choose OK. To stop being asked at all, "
     "clear Password Protected in the setup and choose OK.\n"
     "\n"
     "The password is shared by the screen savers that keep their password in the same place, "
     "so a change made here holds for them too."},
}};

// The file's own name: what follows the last folder separator.
std::string_view baseName(std::string_view path) {
  // A colon also separates, so "C:control.hlp" gives "control.hlp". A path that ends in a
  // separator gives an empty name, which matches no topic.
  size_t slash = path.find_last_of("\\/:");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter because tolower is undefined for negative values, which a plain char above
    // 0x7F can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

const HelpTopic* findHelpTopic(std::string_view file, uint32_t context) {
  for (const HelpTopic& topic : kTopics) {
    if (sameName(baseName(file), topic.file) && topic.context == context) return &topic;
  }
  return nullptr;
}

const HelpTopic* firstHelpTopic(std::string_view file) {
  for (const HelpTopic& topic : kTopics) {
    if (sameName(baseName(file), topic.file)) return &topic;
  }
  return nullptr;
}

}  // namespace host::dialog
