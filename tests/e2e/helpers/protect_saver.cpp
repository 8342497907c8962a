// Turns password protection on in a profile directory, with the password
// stored exactly as the change-password dialog stores it.
//   protect_saver DIRECTORY PASSWORD
#include <cstdio>
#include <cstring>

#include "host/kernel/module_registry.h"
#include "password/password_encoding.h"
#include "shell/host.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::strlen(argv[2]) > 20) {
    std::fprintf(stderr, "usage: protect_saver DIRECTORY PASSWORD (at most 20 characters)\n");
    return 2;
  }
  host::setProfileDirectory(argv[1]);
  char encoded[21] = {};
  std::strncpy(encoded, argv[2], sizeof encoded - 1);
  EncodePassword(encoded);
  bool written = WritePrivateProfileString("ScreenSaver", "Password", encoded, "control.ini") &&
                 WritePrivateProfileString("ScreenSaver.Keldoran", "PWProtected", "1", "control.ini");
  if (!written) {
    std::fprintf(stderr, "protect_saver: cannot write %s/control.ini\n", argv[1]);
    return 1;
  }
  return 0;
}
