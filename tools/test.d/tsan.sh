#!/usr/bin/env bash
# Test stage: the tests of threads meeting over the route table (their names
# hold Overlap, Gate or SharedText), built with ThreadSanitizer.
set -uo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh

kelvaro_build build/tsan -DKELVARO_SANITIZE=thread || { echo "the ThreadSanitizer build fails"; exit 1; }
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  bash tools/ctest_stage.sh build/tsan -R 'Overlap|Gate|SharedText' -j "$KELVARO_JOBS"
