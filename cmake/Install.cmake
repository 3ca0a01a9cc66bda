# What `cmake --install` lays out, and the Debian package CPack makes of it:
#   bin/                      pelmora, pelmedit, pelmora-cli
#   share/pelmora/            the shipped data, read-only (each user's application folder is
#                             made from it on first start, see platform/user_app_folder.h)
#   share/applications, share/icons/hicolor, share/mime/packages, share/metainfo
#   share/man/man1            the manual pages (component "manuals")
#   share/bash-completion/completions/pelmora-cli   (component "completion")
include(GNUInstallDirs)

set(PELMORA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/pelmora)

install(TARGETS pelmora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT pelmora)
if(TARGET pelmora)
  install(TARGETS pelmora pelmedit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT pelmora)
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${PELMORA_INSTALL_DATADIR} COMPONENT pelmora)
# The version the users' application folders compare theirs with.
file(WRITE ${CMAKE_BINARY_DIR}/installed-version "${PROJECT_VERSION}\n")
install(FILES ${CMAKE_BINARY_DIR}/installed-version DESTINATION ${PELMORA_INSTALL_DATADIR}
        RENAME VERSION COMPONENT pelmora)

set(manual_pages ${PROJECT_SOURCE_DIR}/docs/man/pelmora-cli.1)
if(TARGET pelmora)
  list(APPEND manual_pages ${PROJECT_SOURCE_DIR}/docs/man/pelmora.1 ${PROJECT_SOURCE_DIR}/docs/man/pelmedit.1)
endif()
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT manuals)
install(FILES ${PROJECT_SOURCE_DIR}/completion/pelmora-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME pelmora-cli COMPONENT completion)

set(dist ${PROJECT_SOURCE_DIR}/dist/linux)
install(FILES ${dist}/net.pelmora.Pelmora.desktop ${dist}/net.pelmora.Pelmedit.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT pelmora)
install(FILES ${dist}/net.pelmora.Pelmora.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT pelmora)
install(FILES ${dist}/net.pelmora.Pelmora.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME net.pelmora.Pelmora.xml COMPONENT pelmora)
install(FILES ${dist}/icons/net.pelmora.Pelmora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT pelmora)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${dist}/icons/${size}x${size}/net.pelmora.Pelmora.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT pelmora)
endforeach()

# cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VENDOR "Pelmora")
set(CPACK_PACKAGE_CONTACT "Pelmora <support@pelmora.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turn folders of JPEG photos into small static web albums")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Found by dpkg-shlibdeps from the programs, except what they open at run time: libcurl
# (loaded on the first connection) and the Qt plug-in that draws the SVG pictures.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
