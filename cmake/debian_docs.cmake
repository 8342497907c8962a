# What Debian's policy asks of a package's documentation, made from the
# project's own files: the manual pages compressed, a machine-readable
# copyright file carrying the project's and the fonts' licences whole, and
# a changelog entry for the project's version.

# The one place the maintainer is named: the package's Maintainer field,
# the changelog and the copyright file's contact.
set(KELDORAN_MAINTAINER "Keldoran developers <maintainers@keldoran.org>"
    CACHE STRING "Name and address of the package's maintainer")

set(KELDORAN_DEBIAN_DOCS "${CMAKE_BINARY_DIR}/debian-docs")
file(MAKE_DIRECTORY "${KELDORAN_DEBIAN_DOCS}")

# A licence's text from the line that begins it, as a copyright file's
# continuation lines: indented, blank lines as " .".
function(keldoran_licence_text out file first_words)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(READ "${file}" text)
  string(FIND "${text}" "${first_words}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${file} has no line beginning \"${first_words}\"")
  endif()
  string(SUBSTRING "${text}" ${at} -1 text)
  string(STRIP "${text}" text)
  string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(${out} " ${text}" PARENT_SCOPE)
endfunction()

keldoran_licence_text(LICENCE_EXPAT "${CMAKE_SOURCE_DIR}/LICENSE" "Permission is hereby granted")
keldoran_licence_text(LICENCE_OFL "${CMAKE_SOURCE_DIR}/docs/licences/comic-neue-OFL-1.1.txt"
                      "SIL OPEN FONT LICENSE")
keldoran_licence_text(LICENCE_VERA "${CMAKE_SOURCE_DIR}/docs/licences/dejavu-fonts.txt"
                      "Permission is hereby granted")
configure_file("${CMAKE_SOURCE_DIR}/packaging/copyright.in" "${KELDORAN_DEBIAN_DOCS}/copyright"
               @ONLY)

# Dated by SOURCE_DATE_EPOCH when it is set, so a rebuild is the same package.
string(TIMESTAMP KELDORAN_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file("${CMAKE_SOURCE_DIR}/packaging/changelog.in" "${KELDORAN_DEBIAN_DOCS}/changelog"
               @ONLY)

# gzip -n: no name or time stamp inside, the same bytes from every build.
find_program(KELDORAN_GZIP gzip REQUIRED)
set(KELDORAN_MAN_PAGES keldoran.6 keldoran-sim.6)
set(compressed "")
foreach(page ${KELDORAN_MAN_PAGES})
  set(source "${CMAKE_SOURCE_DIR}/docs/man/${page}")
  set(target "${KELDORAN_DEBIAN_DOCS}/${page}.gz")
  add_custom_command(OUTPUT "${target}" COMMAND "${KELDORAN_GZIP}" -9nc "${source}" > "${target}"
                     DEPENDS "${source}" VERBATIM)
  list(APPEND compressed "${target}")
endforeach()
set(target "${KELDORAN_DEBIAN_DOCS}/changelog.gz")
add_custom_command(OUTPUT "${target}"
                   COMMAND "${KELDORAN_GZIP}" -9nc "${KELDORAN_DEBIAN_DOCS}/changelog" > "${target}"
                   DEPENDS "${KELDORAN_DEBIAN_DOCS}/changelog" VERBATIM)
list(APPEND compressed "${target}")
add_custom_target(keldoran_debian_docs ALL DEPENDS ${compressed})
