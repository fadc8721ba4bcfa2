# The Windows Installer package beside the zip, included by package.cmake
# before CPack. After CPack has made the zip, cmake/msi_from_zip.cmake (a
# post-build script) makes Kelvaro-<version>-win64.msi next to it, with
# wixl from the zip's own files, so that both packages always hold the same
# files; the name, version and maker are CPack's, the template is
# cmake/kelvaro.wxs.in.
set(KELVARO_PACKAGE_MSI ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64.msi)
# Never change it: a later version finds the installed one by it. The
# components' codes are derived from it and the files' paths.
set(KELVARO_MSI_UPGRADE_CODE 9CBEB2DD-5418-4C61-B20C-F31A6C8E5873)

find_program(KELVARO_WIXL wixl)
find_program(KELVARO_MSIBUILD msibuild)
if(NOT KELVARO_WIXL OR NOT KELVARO_MSIBUILD)
  message(WARNING "wixl or msibuild not found (Debian packages wixl and msitools): "
                  "the package target makes the zip alone")
  return()
endif()

# CPack hands every CPACK_ variable on to the post-build script.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/msi_from_zip.cmake)
set(CPACK_KELVARO_MSI_TEMPLATE ${CMAKE_SOURCE_DIR}/cmake/kelvaro.wxs.in)
set(CPACK_KELVARO_MSI_ICON ${CMAKE_SOURCE_DIR}/res/kelvaro.ico)
set(CPACK_KELVARO_MSI_UPGRADE_CODE ${KELVARO_MSI_UPGRADE_CODE})
set(CPACK_KELVARO_WIXL ${KELVARO_WIXL})
set(CPACK_KELVARO_MSIBUILD ${KELVARO_MSIBUILD})
set(CPACK_KELVARO_MSI_OUTPUT ${KELVARO_PACKAGE_MSI})
# The zip's files and the generated Kelvaro.wxs stay here to be looked at.
set(CPACK_KELVARO_MSI_WORK_DIR ${CMAKE_BINARY_DIR}/msi)
