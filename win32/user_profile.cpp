// The profile calls on today's Windows: the shared control.ini is the
// user's own file under %APPDATA%\Keldoran. Until that file exists, the one
// in the Windows directory (what earlier installs wrote) is what is read;
// the first write starts the user's file as a copy of it, and from then on
// only the user's file is read or written.
#include <shlobj.h>

#include <string>

#include "win32/user_profile_path.h"
#include "winapi/host.h"
#include "winapi/profile_number.h"

#undef GetPrivateProfileInt
#undef GetPrivateProfileString
#undef WritePrivateProfileString

namespace {

// The user's application data folder, or false when Windows gives none:
// then the calls go where they always went.
bool FindAppData(std::string* appData) {
  char path[MAX_PATH];
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path))) {
    return false;
  }
  *appData = path;
  return !appData->empty();
}

bool Exists(const std::string& file) {
  return GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The file to read for `file`: the user's one once it exists, else `file`
// itself (which may be null, for Win32 to judge).
LPCSTR ReadPath(LPCSTR file, std::string* own) {
  std::string appData;
  if (!IsSharedProfileName(file) || !FindAppData(&appData)) {
    return file;
  }
  *own = UserProfileFile(appData, file);
  return Exists(*own) ? own->c_str() : file;
}

std::string WindowsDirectoryFile(LPCSTR file) {
  char directory[MAX_PATH];
  UINT length = GetWindowsDirectoryA(directory, sizeof directory);
  if (length == 0 || length >= sizeof directory) {
    return {};
  }
  return std::string(directory, length) + '\\' + file;
}

}  // namespace

// Read as text and parsed as our host does: Win32's own parse wraps at 32
// bits and the module keeps 16, so 65536 would read as protection off.
UINT KeldoranGetPrivateProfileInt(LPCSTR section, LPCSTR key, INT fallback, LPCSTR file) {
  std::string own;
  char text[64];
  DWORD length =
      GetPrivateProfileStringA(section, key, "", text, sizeof text, ReadPath(file, &own));
  if (length == 0) return static_cast<UINT>(fallback);
  return ParseProfileNumber(std::string_view(text, length));
}

DWORD KeldoranGetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR text,
                                      DWORD capacity, LPCSTR file) {
  std::string own;
  return GetPrivateProfileStringA(section, key, fallback, text, capacity, ReadPath(file, &own));
}

BOOL KeldoranWritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR text, LPCSTR file) {
  std::string appData;
  if (!IsSharedProfileName(file) || !FindAppData(&appData)) {
    return WritePrivateProfileStringA(section, key, text, file);
  }
  // The folder is made on the first write; when it cannot be, the write
  // below fails and says so, rather than landing anywhere else.
  CreateDirectoryA(UserProfileFolder(appData).c_str(), nullptr);
  std::string own = UserProfileFile(appData, file);
  if (!Exists(own)) {
    // Never over a file that another copy has started meanwhile; with no
    // file in the Windows directory the user's file starts empty.
    std::string earlier = WindowsDirectoryFile(file);
    if (!earlier.empty()) {
      CopyFileA(earlier.c_str(), own.c_str(), TRUE);
    }
  }
  return WritePrivateProfileStringA(section, key, text, own.c_str());
}
