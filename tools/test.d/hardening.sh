# Sourced by ./test: the native kelvaro-query on very large data files (time,
# memory, the file left as it was) and under valgrind's memcheck. The hostile
# small files run with every build's tests (tests/cli/hostile_files.sh).
if [ -x build/native/cli/kelvaro-query ]; then
  for kelvaro_hardening_script in tests/hardening/*.sh; do
    kelvaro_hardening_name=$(basename "$kelvaro_hardening_script" .sh)
    kelvaro_log "hardening: $kelvaro_hardening_name"
    if bash "$kelvaro_hardening_script" build/native/cli/kelvaro-query "$PWD"; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1)); failed_stages+=("hardening $kelvaro_hardening_name")
    fi
  done
else
  failed=$((failed + 1)); failed_stages+=("hardening (no native kelvaro-query)")
fi
