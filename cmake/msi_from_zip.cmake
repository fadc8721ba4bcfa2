# Makes the Windows Installer package from the zip CPack has just made: a
# CPack post-build script (see cmake/msi.cmake), reading CPack's variables.
# The zip's one folder becomes Program Files\Kelvaro, each of its files a
# component of its own; the template cmake/kelvaro.wxs.in gets the name,
# version and maker, and wixl builds the package.
#
# Run alone, it makes a package of another version from the same zip and
# template (the tests install an older one over a newer one):
#   cmake -DKELVARO_CPACK_CONFIG=build/windows/CPackConfig.cmake
#         -DKELVARO_MSI_VERSION=0.9.0 -DKELVARO_MSI_OUTPUT=old.msi
#         -DKELVARO_MSI_WORK_DIR=DIR -P cmake/msi_from_zip.cmake
cmake_minimum_required(VERSION 3.20)

if(DEFINED KELVARO_CPACK_CONFIG)
  include(${KELVARO_CPACK_CONFIG})
  set(CPACK_PACKAGE_FILES ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip)
  set(CPACK_PACKAGE_VERSION ${KELVARO_MSI_VERSION})
  set(CPACK_KELVARO_MSI_OUTPUT ${KELVARO_MSI_OUTPUT})
  set(CPACK_KELVARO_MSI_WORK_DIR ${KELVARO_MSI_WORK_DIR})
endif()

set(zip ${CPACK_PACKAGE_FILES})
list(FILTER zip INCLUDE REGEX "\\.zip$")
if(NOT zip)
  return()
endif()
set(work ${CPACK_KELVARO_MSI_WORK_DIR})
set(upgrade_code ${CPACK_KELVARO_MSI_UPGRADE_CODE})

# An identifier for the package's tables from a path in the zip:
# "samples/bus.txt" is samples.bus.txt, "kelvaro-query.exe" kelvaro_query.exe.
function(kelvaro_msi_id out path)
  string(REPLACE "/" "." id "${path}")
  string(REGEX REPLACE "[^A-Za-z0-9_.]" "_" id "${id}")
  if(NOT id MATCHES "^[A-Za-z_]")
    set(id "_${id}")
  endif()
  set(${out} ${id} PARENT_SCOPE)
endfunction()

# The <Directory> and <Component> elements for the folder DIR (PATH/ in the
# zip's folder, empty at its top; wixl takes only paths relative to the
# folder it runs in, the work folder), appended to files_xml, and a
# <ComponentRef> for each file, appended to refs_xml. A component's code
# depends on its file's path alone, so it stays the same from one version to
# the next, as Windows Installer expects.
function(kelvaro_msi_folder dir path indent)
  file(GLOB names LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  list(SORT names)
  foreach(name IN LISTS names)
    if(name MATCHES "[&<>\"]")
      message(FATAL_ERROR "msi: a name the package cannot hold: ${path}${name}")
    endif()
    kelvaro_msi_id(id "${path}${name}")
    if(id IN_LIST ids)
      message(FATAL_ERROR "msi: two files make the same identifier ${id}")
    endif()
    list(APPEND ids ${id})
    if(IS_DIRECTORY ${dir}/${name})
      string(APPEND files_xml "${indent}<Directory Id=\"d.${id}\" Name=\"${name}\">\n")
      kelvaro_msi_folder(${dir}/${name} "${path}${name}/" "${indent}  ")
      string(APPEND files_xml "${indent}</Directory>\n")
    else()
      file(RELATIVE_PATH source ${work} ${dir}/${name})
      string(UUID guid NAMESPACE ${upgrade_code} NAME "file:${path}${name}" TYPE SHA1 UPPER)
      string(APPEND files_xml
        "${indent}<Component Id=\"c.${id}\" Guid=\"${guid}\" Win64=\"yes\">\n"
        "${indent}  <File Id=\"${id}\" Name=\"${name}\" Source=\"${source}\" KeyPath=\"yes\"/>\n"
        "${indent}</Component>\n")
      string(APPEND refs_xml "      <ComponentRef Id=\"c.${id}\"/>\n")
    endif()
  endforeach()
  set(ids ${ids} PARENT_SCOPE)
  set(files_xml "${files_xml}" PARENT_SCOPE)
  set(refs_xml "${refs_xml}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${work})
file(ARCHIVE_EXTRACT INPUT ${zip} DESTINATION ${work}/zip)
file(GLOB top LIST_DIRECTORIES true ${work}/zip/*)
list(LENGTH top count)
if(NOT count EQUAL 1 OR NOT IS_DIRECTORY ${top})
  message(FATAL_ERROR "msi: ${zip} does not hold one folder")
endif()
foreach(shortcut_target Kelvaro.exe ReadMe.txt)
  if(NOT EXISTS ${top}/${shortcut_target})
    message(FATAL_ERROR "msi: the Start menu's ${shortcut_target} is not in ${zip}")
  endif()
endforeach()

set(ids)
set(files_xml)
set(refs_xml)
kelvaro_msi_folder(${top} "" "          ")
set(KELVARO_MSI_FILES "${files_xml}")
set(KELVARO_MSI_COMPONENT_REFS "${refs_xml}")
kelvaro_msi_id(KELVARO_MSI_PROGRAM_ID Kelvaro.exe)
kelvaro_msi_id(KELVARO_MSI_README_ID ReadMe.txt)
string(UUID KELVARO_MSI_SHORTCUTS_GUID NAMESPACE ${upgrade_code} NAME "start menu" TYPE SHA1 UPPER)
set(KELVARO_MSI_NAME ${CPACK_PACKAGE_NAME})
set(KELVARO_MSI_VERSION ${CPACK_PACKAGE_VERSION})
if(NOT KELVARO_MSI_VERSION MATCHES "^([0-9]+\\.[0-9]+\\.)([0-9]+)$")
  message(FATAL_ERROR "msi: the version ${KELVARO_MSI_VERSION} is not MAJOR.MINOR.PATCH")
endif()
math(EXPR next_patch "${CMAKE_MATCH_2} + 1")
set(KELVARO_MSI_NEXT_VERSION ${CMAKE_MATCH_1}${next_patch})
set(KELVARO_MSI_MANUFACTURER ${CPACK_PACKAGE_VENDOR})
set(KELVARO_MSI_UPGRADE_CODE ${upgrade_code})
configure_file(${CPACK_KELVARO_MSI_ICON} ${work}/kelvaro.ico COPYONLY)
configure_file(${CPACK_KELVARO_MSI_TEMPLATE} ${work}/Kelvaro.wxs @ONLY)

# wixl writes the tables' texts in the code page it takes the build
# machine's Windows to have, from WINDOWS_LANGUAGE or else the locale (in a
# C locale, code page 1252, which has no Chinese: the Chinese texts would be
# left out), and marks the database with no code page of its own, so that
# Windows would read them in the user's code page. Given zh_CN it writes
# them in code page 936, and msibuild then marks the database 936 (the
# _ForceCodepage table), so that every Windows reads them alike. It also
# gives the summary the package's language, which wixl leaves at 1033.
set(msi ${work}/Kelvaro.msi)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env WINDOWS_LANGUAGE=zh_CN
          ${CPACK_KELVARO_WIXL} --arch x64 -o ${msi} Kelvaro.wxs
  WORKING_DIRECTORY ${work}
  COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${work}/codepage/_ForceCodepage.idt "\r\n936\t_ForceCodepage\r\n\r\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env WINDOWS_LANGUAGE=zh_CN
          ${CPACK_KELVARO_MSIBUILD} ${msi} -i ${work}/codepage/_ForceCodepage.idt
          -s "${KELVARO_MSI_NAME} ${KELVARO_MSI_VERSION}" ${KELVARO_MSI_MANUFACTURER} "x64;2052"
  COMMAND_ERROR_IS_FATAL ANY)

get_filename_component(output_dir ${CPACK_KELVARO_MSI_OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${output_dir})
file(RENAME ${msi} ${CPACK_KELVARO_MSI_OUTPUT})
message(STATUS "msi: - package: ${CPACK_KELVARO_MSI_OUTPUT} generated.")
