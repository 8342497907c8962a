# The Wayland protocols the presenter speaks, as C code wayland-scanner makes
# at build time: the standard ones from wayland-protocols' own XML, the
# wlroots ones from our definitions beside this file.
find_program(WAYLAND_SCANNER wayland-scanner)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)

# Included as "host/present/wayland/protocols/NAME-client.h": the presenter's
# own folder, as far as the layers are concerned.
set(KELDORAN_WAYLAND_INCLUDE_DIR "${CMAKE_BINARY_DIR}/generated")
set(KELDORAN_WAYLAND_PROTOCOL_DIR "${KELDORAN_WAYLAND_INCLUDE_DIR}/host/present/wayland/protocols")

# keldoran_wayland_protocol(OUT_SOURCES XML NAME [SERVER]): the client header
# (and the server header with SERVER) as NAME-client.h / NAME-server.h, the
# interfaces' code as NAME.c, all in KELDORAN_WAYLAND_PROTOCOL_DIR.
function(keldoran_wayland_protocol out_sources xml name)
  set(dir "${KELDORAN_WAYLAND_PROTOCOL_DIR}")
  set(outputs "${dir}/${name}-client.h" "${dir}/${name}.c")
  set(commands COMMAND "${WAYLAND_SCANNER}" client-header "${xml}" "${dir}/${name}-client.h"
               COMMAND "${WAYLAND_SCANNER}" private-code "${xml}" "${dir}/${name}.c")
  if(ARGN STREQUAL "SERVER")
    list(APPEND outputs "${dir}/${name}-server.h")
    list(APPEND commands COMMAND "${WAYLAND_SCANNER}" server-header "${xml}" "${dir}/${name}-server.h")
  endif()
  add_custom_command(OUTPUT ${outputs}
                     COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}" ${commands}
                     DEPENDS "${xml}" COMMENT "Generating the ${name} protocol code")
  set(${out_sources} ${${out_sources}} ${outputs} PARENT_SCOPE)
endfunction()
