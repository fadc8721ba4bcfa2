#!/usr/bin/env bash
# A build's ctest suite as a test stage (see tools/test.d/README.md): ctest's
# own output, kept in DIR/ctest.log, then "N passed, M failed". Exits
# non-zero when a test failed or none ran.
#   tools/ctest_stage.sh DIR [ctest options]
set -uo pipefail
source "$(dirname "$0")/setup.sh"
dir=$1; shift
log="$dir/ctest.log"
ctest --test-dir "$dir" --output-on-failure "$@" 2>&1 | tee "$log"
summary=$(grep -E '[0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
if [ -z "$summary" ]; then
  echo "no test ran in $dir"
  exit 1
fi
bad=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$summary")
total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$summary")
kelvaro_stage_result "$((total - bad))" "$bad"
