#!/usr/bin/env bash
# Builds the fuzz targets with clang (build/fuzz), writes their seeds and
# runs one target. Without libFuzzer options it runs until stopped (Ctrl+C);
# the corpus it grows is kept in build/fuzz/corpus/TARGET for the next run.
#   tests/fuzz/run_fuzz.sh fuzz_loader                      # until stopped
#   tests/fuzz/run_fuzz.sh fuzz_query -max_total_time=3600  # one hour
#   tests/fuzz/run_fuzz.sh --corpus DIR --no-build fuzz_query -runs=20000
# A finding is written to build/fuzz/findings/ and the run ends non-zero.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/fuzz
corpus=""
do_build=1
while [ $# -gt 0 ]; do
  case $1 in
    --corpus) corpus=$2; shift 2 ;;
    --no-build) do_build=0; shift ;;
    *) break ;;
  esac
done
target=${1:?usage: run_fuzz.sh [--corpus DIR] [--no-build] fuzz_loader|fuzz_query|fuzz_plans|fuzz_gtfs|fuzz_cptond|fuzz_osm [libFuzzer options]}
shift
case $target in
  # Inputs of up to 1 KB reach every reading rule (line ends, NUL, 0x1A,
  # lead bytes, blanks) at twice the speed of longer ones; large files are
  # the hardening stage's. A later -max_len on the command line wins.
  fuzz_loader) dict=loader.dict; seeds=loader; limits=(-max_len=1024) ;;
  fuzz_query) dict=query.dict; seeds=query; limits=() ;;
  # A network of a few routes and a coordinates file of a few features.
  fuzz_plans) dict=plans.dict; seeds=plans; limits=(-max_len=2048) ;;
  # Four small tables reach every reading and conversion rule.
  fuzz_gtfs) dict=gtfs.dict; seeds=gtfs; limits=(-max_len=4096) ;;
  # A table of a few records reaches every reading rule.
  fuzz_cptond) dict=cptond.dict; seeds=cptond; limits=(-max_len=4096) ;;
  # A few objects of OSM XML reach every rule of the conversion.
  fuzz_osm) dict=osm.dict; seeds=osm; limits=(-max_len=4096) ;;
  *) echo "run_fuzz.sh: unknown target $target" >&2; exit 2 ;;
esac

if [ "$do_build" -eq 1 ]; then
  cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build "$build" -j 2 --target "$target" >/dev/null
fi
# Seeds of their own for each run, so that both targets can run at once.
seed_dir=$(mktemp -d "$build/seeds.XXXXXX")
trap 'rm -rf "$seed_dir"' EXIT
bash "$root/tests/fuzz/make_seeds.sh" "$root" "$seed_dir"
corpus=${corpus:-$build/corpus/$target}
mkdir -p "$corpus" "$build/findings"

# The searches allocate at nearly every step; a short allocation stack and a
# small quarantine keep AddressSanitizer's bookkeeping from dominating.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=4:quarantine_size_mb=16}
# -timeout: one input may not take seconds; the query target keeps its
# tables small for that. Leaks fail the run like any other finding.
"$build/$target" "$corpus" "$seed_dir/$seeds" \
  -dict="$root/tests/fuzz/$dict" -timeout=10 -rss_limit_mb=4096 \
  -artifact_prefix="$build/findings/$target-" -print_final_stats=1 "${limits[@]}" "$@"
