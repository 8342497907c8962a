// Reads keldoran.scr as Explorer does, through the Windows API: the version
// information that Properties -> Details shows, and the icon at each size a
// view asks for. Prints one line each:
//   NAME=VALUE            a string of the version information
//   icon SIZE: image ID, WxH   the group's image Windows picks for SIZE x SIZE
//                              and the icon made from it
//   keldoran_file_details SCR
#include <windows.h>

#include <cstdio>
#include <initializer_list>

namespace {

void PrintString(const void* info, const char* block, const char* name) {
  char path[128];
  std::snprintf(path, sizeof path, "\\StringFileInfo\\%s\\%s", block, name);
  char* value = nullptr;
  UINT length = 0;
  if (VerQueryValueA(info, path, reinterpret_cast<void**>(&value), &length) && length) {
    std::printf("%s=%s\n", name, value);
  } else {
    std::printf("%s is missing\n", name);
  }
}

// Which of the group's images Windows picks for a size (its resource id)
// and what it loads from it.
void PrintIcon(HMODULE module, int size) {
  HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(108), MAKEINTRESOURCEA(14));
  HGLOBAL bytes = group ? LoadResource(module, group) : nullptr;
  const int id = bytes ? LookupIconIdFromDirectoryEx(static_cast<PBYTE>(LockResource(bytes)), TRUE,
                                                     size, size, LR_DEFAULTCOLOR)
                       : 0;
  HRSRC image = id ? FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3)) : nullptr;
  HGLOBAL imageBytes = image ? LoadResource(module, image) : nullptr;
  HICON icon = imageBytes ? CreateIconFromResourceEx(static_cast<PBYTE>(LockResource(imageBytes)),
                                                     SizeofResource(module, image), TRUE,
                                                     0x00030000, 0, 0, LR_DEFAULTCOLOR)
                          : nullptr;
  ICONINFO parts = {};
  BITMAP colour = {};
  if (!icon || !GetIconInfo(icon, &parts) || !GetObjectA(parts.hbmColor, sizeof colour, &colour)) {
    std::printf("icon %d: none\n", size);
    return;
  }
  std::printf("icon %d: image %d, %ldx%ld\n", size, id, colour.bmWidth, colour.bmHeight);
  DeleteObject(parts.hbmColor);
  DeleteObject(parts.hbmMask);
  DestroyIcon(icon);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SCR\n", argv[0]);
    return 2;
  }
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(argv[1], &handle);
  static char info[16384];
  if (!size || size > sizeof info || !GetFileVersionInfoA(argv[1], 0, size, info)) {
    std::printf("no version information\n");
    return 1;
  }
  struct Translation {
    WORD language;
    WORD codePage;
  }* translation = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(info, "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                      &length) ||
      length < sizeof *translation) {
    std::printf("no translation\n");
    return 1;
  }
  char block[16];
  std::snprintf(block, sizeof block, "%04X%04X", translation->language, translation->codePage);
  for (const char* name : {"CompanyName", "FileDescription", "FileVersion", "LegalCopyright",
                           "ProductName", "ProductVersion"}) {
    PrintString(info, block, name);
  }
  HMODULE module = LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) {
    std::printf("cannot load %s as data\n", argv[1]);
    return 1;
  }
  for (int side : {16, 32, 48, 256}) PrintIcon(module, side);
  FreeLibrary(module);
  return 0;
}
