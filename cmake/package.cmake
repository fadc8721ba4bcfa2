# What a user gets. Windows: `cmake --build build/windows --target package`
# makes Kelvaro-<version>-win64.zip with CMake's own CPack (ZIP generator),
# holding one folder Kelvaro-<version>/ with both programs, the manual, the
# sample data and the licence, and the installer Kelvaro-<version>-win64.msi
# with the same files (cmake/msi.cmake). Elsewhere: `cmake --install` puts
# kelvaro-query and its manual page under the install prefix.
if(WIN32)
  # Everything goes into the one folder the archive holds; CPack adds no top
  # folder of its own, since that would take the archive's name.
  set(KELVARO_PACKAGE_FOLDER Kelvaro-${PROJECT_VERSION})
  if(TARGET Kelvaro)
    install(TARGETS Kelvaro RUNTIME DESTINATION ${KELVARO_PACKAGE_FOLDER})
  endif()
  install(TARGETS kelvaro-query RUNTIME DESTINATION ${KELVARO_PACKAGE_FOLDER})
  install(FILES res/ReadMe.txt DESTINATION ${KELVARO_PACKAGE_FOLDER})
  install(FILES samples/bus.txt DESTINATION ${KELVARO_PACKAGE_FOLDER}/samples)
  # Windows opens a file by its extension; a bare LICENSE would ask how.
  install(FILES LICENSE DESTINATION ${KELVARO_PACKAGE_FOLDER} RENAME LICENSE.txt)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME Kelvaro)
  set(CPACK_PACKAGE_VENDOR Kelvaro)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_FILE_NAME ${KELVARO_PACKAGE_FOLDER}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
  # The debugging information stays in the build tree.
  set(CPACK_STRIP_FILES ON)
  # Before including CPack, which leaves the source package's names behind.
  set(KELVARO_PACKAGE_ZIP ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip)
  include(cmake/msi.cmake)
  include(CPack)
else()
  include(GNUInstallDirs)
  install(TARGETS kelvaro-query RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  configure_file(cli/kelvaro-query.1.in ${CMAKE_BINARY_DIR}/generated/kelvaro-query.1 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/generated/kelvaro-query.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
