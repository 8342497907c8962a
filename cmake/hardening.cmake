# Optimised builds are hardened as Debian builds its packages
# (dpkg-buildflags with hardening=+all): fortified library calls, stack
# protector and clash protection, control-flow protection, the relocations
# read-only and bound at start, position-independent executables. A saver
# that locks the screen is worth an attacker's effort, so these matter here.
# The sanitizer build has protections of its own and stays as it is; a
# Debug build has no optimisation for _FORTIFY_SOURCE to work with.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(NOT KELDORAN_SANITIZE)
  set(optimised "$<NOT:$<CONFIG:Debug>>")
  add_compile_options(
    "$<${optimised}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
    "$<${optimised}:-fstack-protector-strong;-fstack-clash-protection;-fcf-protection>")
  add_link_options("$<${optimised}:LINKER:-z,relro,-z,now>")
endif()
