# What `cmake --install` lays out, and the Debian package CPack makes of it:
#   bin/                      pelmora, pelmedit, pelmora-cli
#   share/pelmora/            the shipped data, read-only (each user's application folder is
#                             made from it on first start, see platform/user_app_folder.h)
#   share/applications, share/icons/hicolor, share/mime/packages, share/metainfo
#   share/man/man1            the manual pages, compressed (component "manuals")
#   share/bash-completion/completions/pelmora-cli   (component "completion")
#   share/doc/pelmora         the copyright file and the changelog, compressed
# An install into a prefix of the user's own (no DESTDIR, not a package being made) brings
# that prefix's MIME and desktop-file caches up to date, so the file manager knows *.pma.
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
# Compressed as Debian wants them: gzip -9, without the name and time that would change the
# file from one build to the next.
set(compressed_pages)
foreach(page ${manual_pages})
  get_filename_component(page_name ${page} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/man/${page_name}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${page} ${compressed}
                     DEPENDS ${page} VERBATIM)
  list(APPEND compressed_pages ${compressed})
endforeach()
set(changelog ${CMAKE_BINARY_DIR}/doc/changelog)
configure_file(${PROJECT_SOURCE_DIR}/dist/linux/changelog.in ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog}.gz
                   COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${changelog} ${changelog}.gz
                   DEPENDS ${changelog} VERBATIM)
add_custom_target(pelmora_install_documents ALL DEPENDS ${compressed_pages} ${changelog}.gz)
install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT manuals)
install(FILES ${PROJECT_SOURCE_DIR}/dist/linux/copyright ${changelog}.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pelmora COMPONENT pelmora)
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

# The caches of the prefix's own MIME and desktop-file databases: only for an install
# into a prefix as it is (a package's staging folder is neither the target nor the place
# for caches, which the package's users' systems make themselves).
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "" AND NOT CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
    set(share "${CMAKE_INSTALL_PREFIX}/share")
    find_program(update_mime update-mime-database)
    find_program(update_desktop update-desktop-database)
    if(update_mime)
      execute_process(COMMAND ${update_mime} "${share}/mime" RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(WARNING "update-mime-database ${share}/mime failed")
      endif()
    endif()
    if(update_desktop)
      execute_process(COMMAND ${update_desktop} "${share}/applications" RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(WARNING "update-desktop-database ${share}/applications failed")
      endif()
    endif()
  endif()
]] COMPONENT pelmora)

# cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VENDOR "Pelmora")
set(CPACK_PACKAGE_CONTACT "Pelmora <support@pelmora.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turn folders of JPEG photos into small static web albums")
# The package's long description: lines of at most 79 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Pelmora makes small static web albums from folders of JPEG photos: an album
index page with one picture for each section, and pages of thumbnails that
link to the pictures. The album builder (pelmora) edits albums, previews
them in a web browser, uploads them by FTP, FTP with TLS, SFTP or WebDAV, and
builds a copy of the site in a local folder; the theme editor (pelmedit)
makes the themes the pages take their colours and pictures from; pelmora-cli
does the album builder's work from a terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Found by dpkg-shlibdeps from the programs, except what they open at run time: libcurl
# (loaded on the first connection) and the Qt plug-in that draws the SVG pictures.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
