# Checks that every source includes only what its layer may see:
#   winapi/             the contract: only itself (its Win32 mapping included)
#   module/, resources/ the contract, the module and its resource ids
#   host/seam/          declarations between the host and the presenters:
#                       only the contract and itself
#   host/base/          the ground floor every layer stands on: the seam, no layer
#   host/kernel/        the ground floor
#   host/gdi/           the ground floor, KERNEL
#   host/user/          the ground floor, KERNEL, GDI
#   host/core/          the Host that assembles them: any layer of host/
#   host/present/       the seam only, besides its own folders, which stand
#                       on one another in this order:
#     common/           what the programs share
#     display/          what any real display's presenter shares: common/
#     guardian/         the saver's guardian and its child: common/, display/
#     x11/, wayland/    each display's own: common/, display/, guardian/
#     headless/         common/
#     the programs' main() above them all
# Run with -DROOT=<source tree>; prints every include out of place and fails
# if there is one.
if(NOT ROOT)
  message(FATAL_ERROR "check_layers.cmake: give -DROOT=<source tree>")
endif()

set(contract "winapi/")
set(seam "${contract},host/seam/")
set(ground "${seam},host/base/")
set(present_common "${seam},host/present/common/")
set(present_display "${present_common},host/present/display/")
set(present_guardian "${present_display},host/present/guardian/")

# Folder (or file) of the including source, then the prefixes its includes
# may start with, all separated by commas; the first that matches decides.
set(rules
    "host/present/common/,${present_common}"
    "host/present/display/,${present_display}"
    "host/present/guardian/,${present_guardian}"
    "host/present/x11/,${present_guardian},host/present/x11/"
    "host/present/wayland/,${present_guardian},host/present/wayland/"
    "host/present/headless/,${present_common},host/present/headless/"
    "host/present/,${seam},host/present/"
    "host/seam/,${seam}"
    "host/base/,${ground}"
    "host/kernel/,${ground},host/kernel/"
    "host/gdi/,${ground},host/kernel/,host/gdi/"
    "host/user/,${ground},host/kernel/,host/gdi/,host/user/"
    "host/core/,${ground},host/kernel/,host/gdi/,host/user/,host/core/"
    "module/,${contract},module/,resources/"
    "winapi/,${contract}")

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/winapi/*" "${ROOT}/module/*" "${ROOT}/host/*")
list(FILTER sources INCLUDE REGEX "\\.(h|cpp)$")
list(SORT sources)

set(wrong 0)
foreach(source ${sources})
  set(allowed "")
  foreach(rule ${rules})
    string(REPLACE "," ";" parts "${rule}")
    list(POP_FRONT parts folder)
    string(FIND "${source}" "${folder}" at)
    if(at EQUAL 0)
      set(allowed "${parts}")
      break()
    endif()
  endforeach()
  if(allowed STREQUAL "*")
    continue()
  endif()
  file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" included "${line}")
    set(fits FALSE)
    foreach(prefix ${allowed})
      string(FIND "${included}" "${prefix}" at)
      if(at EQUAL 0)
        set(fits TRUE)
        break()
      endif()
    endforeach()
    if(NOT fits)
      message("${source}: includes \"${included}\", out of its layer")
      math(EXPR wrong "${wrong} + 1")
    endif()
  endforeach()
endforeach()

if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} include(s) out of their layer")
endif()
