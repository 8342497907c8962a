# Installation and the Debian package: the two programs, keldoran again
# where xscreensaver looks for its hacks, the manual pages, xscreensaver's
# description of it, the screen-saver desktop entry, and the texts.
include(GNUInstallDirs)
include(cmake/debian_docs.cmake)

if(TARGET keldoran)
  install(TARGETS keldoran RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # A relative link, so the tree works wherever it is unpacked or staged.
  set(KELDORAN_HACK_DIR "${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver")
  file(RELATIVE_PATH KELDORAN_HACK_LINK "/root/${KELDORAN_HACK_DIR}"
       "/root/${CMAKE_INSTALL_BINDIR}/keldoran")
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/install-links")
  file(CREATE_LINK "${KELDORAN_HACK_LINK}" "${CMAKE_BINARY_DIR}/install-links/keldoran" SYMBOLIC)
  install(FILES "${CMAKE_BINARY_DIR}/install-links/keldoran" DESTINATION "${KELDORAN_HACK_DIR}")
endif()
if(TARGET keldoran-sim)
  install(TARGETS keldoran-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# A stripped install (cmake --install --strip, the package) drops the
# compilers' notes as well, as Debian's dh_strip does.
set(KELDORAN_PROGRAMS "${CMAKE_INSTALL_BINDIR}/keldoran" "${CMAKE_INSTALL_BINDIR}/keldoran-sim")
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program ${KELDORAN_PROGRAMS})
      set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${program}\")
      if(EXISTS \"\${file}\")
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                                \"\${file}\" COMMAND_ERROR_IS_FATAL ANY)
      endif()
    endforeach()
  endif()")

install(FILES "${KELDORAN_DEBIAN_DOCS}/keldoran.6.gz" "${KELDORAN_DEBIAN_DOCS}/keldoran-sim.6.gz"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/keldoran.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
install(FILES packaging/keldoran.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications/screensavers)
# The copyright file carries every licence whole; no second copy of them.
install(FILES README.md "${KELDORAN_DEBIAN_DOCS}/copyright" "${KELDORAN_DEBIAN_DOCS}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack -G DEB: the package's dependencies are read from the binaries.
set(CPACK_PACKAGE_NAME keldoran)
set(CPACK_PACKAGE_VENDOR "Keldoran developers")
set(CPACK_PACKAGE_CONTACT "${KELDORAN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chalkboard screen saver, also an xscreensaver hack")
set(CPACK_PACKAGE_DESCRIPTION
    "Keldoran places a wooden blackboard at a random spot on a black screen and\n"
    "writes one short, true fact on it in a hand-drawn chalk font. It runs on its\n"
    "own, as a hack of the xscreensaver daemon, or as the saver of xsecurelock.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian ships programs stripped (their symbols would go in a -dbgsym).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver | xsecurelock")
set(CPACK_GENERATOR DEB)
include(CPack)
