# Installation and the Debian package: both programs, the desktop entry, the
# AppStream metainfo, the icon in three sizes (drawn by opamp-icon with the
# program's own drawing services at build time), the man pages, and the
# README, the guides and the licences under share/doc.
include(GNUInstallDirs)

set(OPAMP_APP_ID org.opampcircuits.OpampCircuits)
set(OPAMP_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/opamp-circuits)

add_executable(opamp-icon tools/iconmake.cpp)
target_link_libraries(opamp-icon PRIVATE opamp_headless)
set(OPAMP_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(OPAMP_ICON_SIZES 48 128 256)
set(OPAMP_ICONS)
foreach(size IN LISTS OPAMP_ICON_SIZES)
  list(APPEND OPAMP_ICONS ${OPAMP_ICON_DIR}/${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${OPAMP_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${OPAMP_ICON_DIR}
  COMMAND opamp-icon ${OPAMP_ICON_DIR}
  DEPENDS opamp-icon
  COMMENT "Drawing the icon"
  VERBATIM)
add_custom_target(opamp_icons ALL DEPENDS ${OPAMP_ICONS})

install(TARGETS opamp-snap RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET opamp-circuits)
  install(TARGETS opamp-circuits RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES packaging/${OPAMP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${OPAMP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS OPAMP_ICON_SIZES)
  install(FILES ${OPAMP_ICON_DIR}/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${OPAMP_APP_ID}.png)
endforeach()
install(FILES docs/man/opamp-circuits.1 docs/man/opamp-snap.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md LICENSE docs/opamp-snap.md DESTINATION ${OPAMP_DOC_DIR})
install(FILES docs/bedienung.md DESTINATION ${OPAMP_DOC_DIR} OPTIONAL)
install(FILES docs/usage.md DESTINATION ${OPAMP_DOC_DIR} OPTIONAL)
install(FILES packaging/copyright DESTINATION ${OPAMP_DOC_DIR})
install(DIRECTORY LICENSES/ DESTINATION ${OPAMP_DOC_DIR}/LICENSES)

set(CPACK_PACKAGE_NAME opamp-circuits)
set(CPACK_PACKAGE_VENDOR "The opamp-circuits developers")
set(CPACK_PACKAGE_CONTACT "The opamp-circuits developers <opamp-circuits@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "teaching program on application circuits of the operational amplifier (German)")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Anwendungsschaltungen mit Operationsverstärkern: an interactive teaching
program, in German, for pupils, students and their teachers. It explains the
op-amp (basics, characteristic values, transfer characteristics), shows an
overview of the circuits, and gives each circuit (comparator, astable,
monostable and bistable multivibrators, Wien-bridge and twin-T oscillators,
active low-pass and high-pass) a page with its schematic, an explanation,
dimensioning, a worked example recomputed after every key, and oscillograms.

Driven by the keyboard alone; four of its five colour schemes are made for
printing. opamp-snap turns any page into pictures and PDF worksheets.")
set(CPACK_STRIP_FILES ON)
include(CPack)
