# Sourced by ./test: each fuzz target for a short, fixed number of runs from
# its seeds, built with clang, libFuzzer, AddressSanitizer and UBSan. Longer
# runs: tests/fuzz/run_fuzz.sh (see README.md).
kelvaro_fuzz_runs=20000
if build_or_fail fuzz kelvaro_build_from tests/fuzz build/fuzz -DCMAKE_CXX_COMPILER=clang++; then
  for kelvaro_fuzz_target in fuzz_loader fuzz_query fuzz_gtfs; do
    kelvaro_log "fuzz: $kelvaro_fuzz_target, $kelvaro_fuzz_runs runs"
    kelvaro_fuzz_corpus=$(mktemp -d)
    if bash tests/fuzz/run_fuzz.sh --no-build --corpus "$kelvaro_fuzz_corpus" "$kelvaro_fuzz_target" \
        -runs="$kelvaro_fuzz_runs" -seed=1 >build/fuzz/$kelvaro_fuzz_target.log 2>&1; then
      passed=$((passed + 1))
    else
      tail -n 40 "build/fuzz/$kelvaro_fuzz_target.log"
      failed=$((failed + 1)); failed_stages+=("fuzz $kelvaro_fuzz_target")
    fi
    rm -rf "$kelvaro_fuzz_corpus"
  done
fi
