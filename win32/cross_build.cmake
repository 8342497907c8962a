# keldoran.scr, the Win32 build of the module (win32/CMakeLists.txt), made
# with MinGW as an external project when the cross compiler is installed.
find_program(KELDORAN_MINGW_CXX x86_64-w64-mingw32-g++)
if(KELDORAN_MINGW_CXX)
  # Release unless asked: the .scr is what the tests under Wine run and what
  # a user installs, stripped; a Debug one keeps its debug information.
  set(KELDORAN_WIN32_BUILD_TYPE Release CACHE STRING "Build type of keldoran.scr (Release or Debug)")
  include(ExternalProject)
  set(KELDORAN_WIN32_DIR "${CMAKE_BINARY_DIR}/win32")
  set(KELDORAN_SCR "${KELDORAN_WIN32_DIR}/keldoran.scr")
  ExternalProject_Add(keldoran_win32
    SOURCE_DIR "${CMAKE_SOURCE_DIR}/win32"
    BINARY_DIR "${KELDORAN_WIN32_DIR}"
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/win32/mingw-w64.cmake
               -DCMAKE_BUILD_TYPE=${KELDORAN_WIN32_BUILD_TYPE}
               -DKELDORAN_WERROR=${KELDORAN_WERROR}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS "${KELDORAN_SCR}" "${KELDORAN_WIN32_DIR}/keldoran_conformance.exe"
                     "${KELDORAN_WIN32_DIR}/keldoran_settings_page.exe"
                     "${KELDORAN_WIN32_DIR}/keldoran_dialog_fit.exe"
                     "${KELDORAN_WIN32_DIR}/keldoran_file_details.exe")
else()
  message(STATUS "x86_64-w64-mingw32-g++ not found: keldoran.scr is not built")
endif()
