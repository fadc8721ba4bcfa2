# The libraries the importers use, as imported targets defined once:
# Kelvaro::libzip and so on. Natively they come from Debian's -dev packages;
# the Windows build gets them from the mingw-w64 prefix that tools/setup.sh
# cross-builds.
if(NOT WIN32)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(KELVARO_LIBZIP REQUIRED IMPORTED_TARGET GLOBAL libzip)
  add_library(Kelvaro::libzip ALIAS PkgConfig::KELVARO_LIBZIP)
endif()

# libosmium reads OpenStreetMap files: header-only, with PBF through zlib,
# XML through expat, and .bz2 through bzip2. Natively its headers are the
# system's; the Windows build gets them from the prefix, once it holds them
# (until then the OSM import is refused there).
if(NOT WIN32)
  if(NOT TARGET Kelvaro::expat)
    find_package(EXPAT REQUIRED)
    add_library(Kelvaro::expat INTERFACE IMPORTED GLOBAL)
    target_link_libraries(Kelvaro::expat INTERFACE EXPAT::EXPAT)
  endif()
  if(NOT TARGET Kelvaro::zlib)
    find_package(ZLIB REQUIRED)
    add_library(Kelvaro::zlib INTERFACE IMPORTED GLOBAL)
    target_link_libraries(Kelvaro::zlib INTERFACE ZLIB::ZLIB)
  endif()
  if(NOT TARGET Kelvaro::bzip2)
    find_package(BZip2 REQUIRED)
    add_library(Kelvaro::bzip2 INTERFACE IMPORTED GLOBAL)
    target_link_libraries(Kelvaro::bzip2 INTERFACE BZip2::BZip2)
  endif()
  if(NOT TARGET Kelvaro::osmium)
    find_path(KELVARO_OSMIUM_INCLUDE osmium/io/any_input.hpp REQUIRED)
    find_path(KELVARO_PROTOZERO_INCLUDE protozero/pbf_reader.hpp REQUIRED)
    find_package(Threads REQUIRED)
    add_library(Kelvaro::osmium INTERFACE IMPORTED GLOBAL)
    target_link_libraries(Kelvaro::osmium INTERFACE Kelvaro::expat Kelvaro::zlib Kelvaro::bzip2 Threads::Threads)
  endif()
endif()
