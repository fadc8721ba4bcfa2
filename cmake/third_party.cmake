# The third-party libraries, as imported targets every folder links to:
# Kelvaro::libzip, Kelvaro::shapelib, Kelvaro::expat, Kelvaro::zlib,
# Kelvaro::bzip2, Kelvaro::osmium (header-only; it brings zlib, expat,
# bzip2 and threads along) and Kelvaro::nlohmann_json (header-only).
# Natively they are Debian's -dev packages; the Windows build takes static
# mingw-w64 builds from the prefix that tools/setup.sh makes
# (kelvaro_ensure_mingw_deps), given as KELVARO_MINGW_DEPS.
include_guard(GLOBAL)

set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)

# kelvaro_static_library(NAME FILE [DEFINITIONS...]): an imported static
# library from the mingw-w64 prefix, with the definitions its header needs.
function(kelvaro_static_library name file)
  set(path ${KELVARO_MINGW_DEPS}/lib/${file})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} is missing: the prefix in KELVARO_MINGW_DEPS is incomplete "
      "(tools/setup.sh's kelvaro_configure_windows makes it)")
  endif()
  add_library(Kelvaro::${name} STATIC IMPORTED GLOBAL)
  set_target_properties(Kelvaro::${name} PROPERTIES
    IMPORTED_LOCATION ${path}
    INTERFACE_INCLUDE_DIRECTORIES ${KELVARO_MINGW_DEPS}/include
    INTERFACE_COMPILE_DEFINITIONS "${ARGN}")
endfunction()

# kelvaro_system_library(NAME PKG_CONFIG_MODULE): a Debian -dev package
# found through pkg-config.
function(kelvaro_system_library name module)
  pkg_check_modules(KELVARO_PC_${name} REQUIRED IMPORTED_TARGET GLOBAL ${module})
  add_library(Kelvaro::${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(Kelvaro::${name} INTERFACE PkgConfig::KELVARO_PC_${name})
endfunction()

if(WIN32)
  set(KELVARO_MINGW_DEPS "" CACHE PATH "Prefix of the static mingw-w64 builds of the third-party libraries")
  if(NOT KELVARO_MINGW_DEPS OR NOT EXISTS ${KELVARO_MINGW_DEPS}/include)
    message(FATAL_ERROR "KELVARO_MINGW_DEPS names no prefix of mingw-w64 libraries "
      "(configure through tools/setup.sh's kelvaro_configure_windows, which builds it)")
  endif()
  kelvaro_static_library(zlib libz.a)
  # Without these the headers declare the functions as imported from DLLs.
  kelvaro_static_library(libzip libzip.a ZIP_STATIC)
  kelvaro_static_library(expat libexpat.a XML_STATIC)
  kelvaro_static_library(shapelib libshp.a)
  # bzlib.h includes windows.h on Windows, hence NOMINMAX as in framework/win32.
  kelvaro_static_library(bzip2 libbz2.a BZ_EXPORT NOMINMAX)
  set_property(TARGET Kelvaro::libzip PROPERTY INTERFACE_LINK_LIBRARIES Kelvaro::zlib)
else()
  find_package(PkgConfig REQUIRED)
  kelvaro_system_library(zlib zlib)
  kelvaro_system_library(libzip libzip)
  kelvaro_system_library(expat expat)
  kelvaro_system_library(shapelib shapelib)
  # libbz2-dev has no pkg-config file.
  find_path(KELVARO_BZIP2_INCLUDE_DIR bzlib.h REQUIRED)
  find_library(KELVARO_BZIP2_LIBRARY bz2 REQUIRED)
  add_library(Kelvaro::bzip2 UNKNOWN IMPORTED GLOBAL)
  set_target_properties(Kelvaro::bzip2 PROPERTIES
    IMPORTED_LOCATION ${KELVARO_BZIP2_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${KELVARO_BZIP2_INCLUDE_DIR})
endif()

# libosmium and protozero are headers in Debian's own include folder, which
# must not come first in a cross build's search path: the targets see a folder
# of their own that holds only links to osmium/ and protozero/.
find_path(KELVARO_OSMIUM_HEADERS osmium/version.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
  DOC "Folder holding libosmium's osmium/ (libosmium2-dev)")
find_path(KELVARO_PROTOZERO_HEADERS protozero/version.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
  DOC "Folder holding protozero/ (libprotozero-dev)")
if(NOT KELVARO_OSMIUM_HEADERS OR NOT KELVARO_PROTOZERO_HEADERS)
  message(FATAL_ERROR "libosmium's or protozero's headers are missing (libosmium2-dev, libprotozero-dev)")
endif()
set(KELVARO_OSMIUM_INCLUDE ${CMAKE_BINARY_DIR}/deps/osmium-include)
file(MAKE_DIRECTORY ${KELVARO_OSMIUM_INCLUDE})
file(CREATE_LINK ${KELVARO_OSMIUM_HEADERS}/osmium ${KELVARO_OSMIUM_INCLUDE}/osmium SYMBOLIC)
file(CREATE_LINK ${KELVARO_PROTOZERO_HEADERS}/protozero ${KELVARO_OSMIUM_INCLUDE}/protozero SYMBOLIC)
add_library(Kelvaro::osmium INTERFACE IMPORTED GLOBAL)
set_target_properties(Kelvaro::osmium PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${KELVARO_OSMIUM_INCLUDE})
target_link_libraries(Kelvaro::osmium INTERFACE Kelvaro::zlib Kelvaro::expat Kelvaro::bzip2 Threads::Threads)

# nlohmann/json (nlohmann-json3-dev) is headers only and found the same way:
# a folder of the build's own holding just a link to nlohmann/.
find_path(KELVARO_NLOHMANN_HEADERS nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
  DOC "Folder holding nlohmann/ (nlohmann-json3-dev)")
if(NOT KELVARO_NLOHMANN_HEADERS)
  message(FATAL_ERROR "nlohmann/json's headers are missing (nlohmann-json3-dev)")
endif()
set(KELVARO_NLOHMANN_INCLUDE ${CMAKE_BINARY_DIR}/deps/nlohmann-include)
file(MAKE_DIRECTORY ${KELVARO_NLOHMANN_INCLUDE})
file(CREATE_LINK ${KELVARO_NLOHMANN_HEADERS}/nlohmann ${KELVARO_NLOHMANN_INCLUDE}/nlohmann SYMBOLIC)
add_library(Kelvaro::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(Kelvaro::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${KELVARO_NLOHMANN_INCLUDE})
