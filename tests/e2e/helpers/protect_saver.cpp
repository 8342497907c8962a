// Turns password protection on in a profile directory, with the password
// stored exactly as the change-password dialog stores it (at most 20
// characters are kept, as the dialog's field holds).
//   protect_saver DIRECTORY PASSWORD
#include <cstdio>
#include <cstring>

#include "host/kernel/module_registry.h"
#include "host/present/common/typed_characters.h"
#include "module/password/password_encoding.h"
#include "winapi/host.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: protect_saver DIRECTORY PASSWORD\n");
    return 2;
  }
  host::setProfileDirectory(argv[1]);
  // The password as typed (UTF-8), in the Windows character set the
  // module's fields hold.
  char encoded[21] = {};
  int length = 0;
  for (const char* at = argv[2]; *at && length < 20;) {
    char character = host::windowsCharacterOf(at, &at);
    if (character) encoded[length++] = character;
  }
  EncodePassword(encoded);
  bool written =
      WritePrivateProfileString("ScreenSaver", "Password", encoded, "control.ini") &&
      WritePrivateProfileString("ScreenSaver.Keldoran", "PWProtected", "1", "control.ini");
  if (!written) {
    std::fprintf(stderr, "protect_saver: cannot write %s/control.ini\n", argv[1]);
    return 1;
  }
  return 0;
}
