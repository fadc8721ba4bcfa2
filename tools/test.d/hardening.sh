#!/usr/bin/env bash
# Test stage: the native kelvaro-query on very large data files (time,
# memory, the file left as it was) and under valgrind's memcheck, one test a
# script of tests/hardening/. The hostile small files run with every build's
# tests (tests/cli/hostile_files.sh).
set -uo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh

tool=build/native/cli/kelvaro-query
kelvaro_build_target build/native kelvaro-query >/dev/null || { echo "the native kelvaro-query does not build"; exit 1; }
passed=0
failed=0
for script in tests/hardening/*.sh; do
  name=$(basename "$script" .sh)
  kelvaro_log "hardening: $name"
  if bash "$script" "$tool" "$PWD"; then
    passed=$((passed + 1))
  else
    echo "FAIL hardening $name"
    failed=$((failed + 1))
  fi
done
kelvaro_stage_result "$passed" "$failed"
