# What a user gets. Windows: `cmake --build build/windows --target package`
# makes Kelvaro-<version>-win64.zip with CMake's own CPack (ZIP generator),
# holding one folder Kelvaro-<version>/ with both programs, the manual, the
# sample data and the licence. Elsewhere: `cmake --install` puts
# kelvaro-query and its manual page under the install prefix.
if(WIN32)
  set(KELVARO_PACKAGE_FOLDER Kelvaro-${PROJECT_VERSION})
  if(TARGET Kelvaro)
    install(TARGETS Kelvaro RUNTIME DESTINATION .)
  endif()
  install(TARGETS kelvaro-query RUNTIME DESTINATION .)
  install(FILES res/ReadMe.txt DESTINATION .)
  install(FILES samples/bus.txt DESTINATION samples)
  # Windows opens a file by its extension; a bare LICENSE would ask how.
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME Kelvaro)
  set(CPACK_PACKAGE_VENDOR Kelvaro)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  # The archive's one top folder takes the package file name; the archive
  # itself says which system it is for.
  set(CPACK_PACKAGE_FILE_NAME ${KELVARO_PACKAGE_FOLDER})
  set(CPACK_ARCHIVE_FILE_NAME ${KELVARO_PACKAGE_FOLDER}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
  # The debugging information stays in the build tree.
  set(CPACK_STRIP_FILES ON)
  include(CPack)
  set(KELVARO_PACKAGE_ZIP ${CPACK_PACKAGE_DIRECTORY}/${CPACK_ARCHIVE_FILE_NAME}.zip)
else()
  include(GNUInstallDirs)
  install(TARGETS kelvaro-query RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  configure_file(cli/kelvaro-query.1.in ${CMAKE_BINARY_DIR}/generated/kelvaro-query.1 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/generated/kelvaro-query.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
