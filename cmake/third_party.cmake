# The libraries the importers use, as imported targets defined once:
# Kelvaro::libzip and so on. Natively they come from Debian's -dev packages;
# the Windows build gets them from the mingw-w64 prefix that tools/setup.sh
# cross-builds.
if(NOT WIN32)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(KELVARO_LIBZIP REQUIRED IMPORTED_TARGET GLOBAL libzip)
  add_library(Kelvaro::libzip ALIAS PkgConfig::KELVARO_LIBZIP)
endif()

# shapelib (libshp-dev) for the CPTOND importer, until the shared definition
# of every library's target takes its place; the Windows build has it once
# the mingw-w64 prefix does.
if(NOT WIN32 AND NOT TARGET Kelvaro::shapelib)
  pkg_check_modules(KELVARO_SHAPELIB REQUIRED IMPORTED_TARGET GLOBAL shapelib)
  add_library(Kelvaro::shapelib ALIAS PkgConfig::KELVARO_SHAPELIB)
endif()
