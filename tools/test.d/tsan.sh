# Sourced by ./test: the tests of threads meeting over the route table, built
# with ThreadSanitizer.
if build_or_fail threads kelvaro_build build/tsan -DKELVARO_SANITIZE=thread; then
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" run_ctest threads build/tsan -R 'Overlap|Gate|SharedText' -j "$KELVARO_JOBS"
fi
