# What `cmake --install` puts on a system, and the one Debian package CPack builds of it:
# `cmake --build build --target package` gives build/velto-configurator_VERSION_ARCH.deb.

set(velto_programs velto-configurator qx57-sim)
# The command-line program joins the package once its target exists.
if(TARGET velto-cli)
    list(APPEND velto_programs velto-cli)
endif()
install(TARGETS ${velto_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Man pages are made from each program's --help at install time, so they say what the program
# says and a plain build runs nothing; data/man/PROGRAM.h2m adds the name and further sections.
find_program(VELTO_HELP2MAN help2man REQUIRED)
execute_process(COMMAND date -u -d "${VELTO_RELEASE_DATE}" +%s
                OUTPUT_VARIABLE velto_release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
foreach(program ${velto_programs})
    set(page "${CMAKE_BINARY_DIR}/man/${program}.1")
    install(CODE "
        file(MAKE_DIRECTORY \"${CMAKE_BINARY_DIR}/man\")
        execute_process(
            COMMAND \"${CMAKE_COMMAND}\" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                SOURCE_DATE_EPOCH=${velto_release_epoch} QT_QPA_PLATFORM=offscreen
                \"${VELTO_HELP2MAN}\" --no-info --section=1
                --version-string=${PROJECT_VERSION}
                \"--include=${CMAKE_SOURCE_DIR}/data/man/${program}.h2m\"
                \"--output=${page}\" \"$<TARGET_FILE:${program}>\"
            COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND gzip -9nf \"${page}\" COMMAND_ERROR_IS_FATAL ANY)
    ")
    install(FILES "${page}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# Desktop entry, icon and AppStream metainfo.
install(FILES data/velto-configurator.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 48 64)
    install(FILES data/icons/${size}/velto-configurator.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES src/ui/resources/velto-configurator.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
install(FILES src/ui/resources/velto-configurator.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
list(TRANSFORM velto_programs REPLACE "(.+)" "    <binary>\\1</binary>"
     OUTPUT_VARIABLE velto_binaries)
list(JOIN velto_binaries "\n" VELTO_METAINFO_BINARIES)
configure_file(data/de.velto.configurator.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/de.velto.configurator.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/de.velto.configurator.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velto-configurator)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velto Steuerungstechnik GmbH")
set(CPACK_PACKAGE_CONTACT "Velto Steuerungstechnik GmbH")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configure QX57 distance controllers over a serial line")
set(CPACK_PACKAGE_DESCRIPTION
    "Velto Configurator reads the firmware version and the parameters of a QX57\n\
distance controller over a serial line, shows them on four tabs, writes what\n\
the technician changes after a range check and reads it back to confirm it.\n\
Parameter sets are saved to and loaded from text files. qx57-sim serves a\n\
simulated controller on a pseudo-terminal.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_STRIP_FILES ON)
# Libraries from dpkg-shlibdeps; besides them the window needs Qt's X11 platform plugin, Qt's
# SQLite driver for the controller history, and the free fonts that stand in for the Windows
# fonts it names (src/ui/fonts.cpp).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6sql6-sqlite, fonts-liberation2, fonts-comic-neue")
# The German window texts are built into the program; Qt's own dialogs take theirs from here.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
