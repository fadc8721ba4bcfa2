# Runs one window test with Wine's error messages switched on and fails if
# any appear: the cycle of open, query, open another file and exit must be
# silent. Lines of Wine's own start-up (wineboot) are not the program's.
#   cmake -DTEST_EXE=... -DKELVARO_EXE=... -DOUTPUT_DIR=... -DFILTER=... -P wine_error_check.cmake
set(ENV{WINEDEBUG} "err+all")
execute_process(
  COMMAND wine ${TEST_EXE} --gtest_filter=${FILTER} ${KELVARO_EXE} ${OUTPUT_DIR}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the test failed (${result}):\n${errors}")
endif()
string(REGEX MATCHALL "[^\n]*:err:[^\n]*" error_lines "${errors}")
list(FILTER error_lines EXCLUDE REGEX ":err:wineboot:")
if(error_lines)
  list(JOIN error_lines "\n" joined)
  message(FATAL_ERROR "Wine reported errors:\n${joined}")
endif()
message("no Wine error output")
