#!/usr/bin/env bash
# Test stage: each fuzz target for a short, fixed number of runs from its
# seeds, built with clang, libFuzzer, AddressSanitizer and UBSan. Longer
# runs: tests/fuzz/run_fuzz.sh (see README.md).
set -uo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh

kelvaro_build_from tests/fuzz build/fuzz -DCMAKE_CXX_COMPILER=clang++ || { echo "the fuzz targets do not build"; exit 1; }
passed=0
failed=0
for target in fuzz_loader fuzz_query fuzz_plans fuzz_gtfs fuzz_cptond fuzz_osm; do
  runs=20000
  # Every OSM input starts libosmium's reader, with a parser thread of its
  # own, up to six times; its inputs are far slower than the others'.
  [ "$target" = fuzz_osm ] && runs=4000
  # Every plans input is answered again by the brute force over all plans;
  # 12,000 keep it near a minute.
  [ "$target" = fuzz_plans ] && runs=12000
  kelvaro_log "fuzz: $target, $runs runs"
  corpus=$(mktemp -d)
  if bash tests/fuzz/run_fuzz.sh --no-build --corpus "$corpus" "$target" \
      -runs="$runs" -seed=1 >"build/fuzz/$target.log" 2>&1; then
    passed=$((passed + 1))
  else
    tail -n 40 "build/fuzz/$target.log"
    echo "FAIL fuzz $target (log: build/fuzz/$target.log)"
    failed=$((failed + 1))
  fi
  rm -rf "$corpus"
done
kelvaro_stage_result "$passed" "$failed"
