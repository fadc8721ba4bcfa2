# Sourced by the test scripts: check NAME EXPECTED ACTUAL reports a
# difference and remembers it in fail; finish ends the script by it.
fail=0
check() {
  if [ "$2" != "$3" ]; then
    printf 'FAIL %s:\nexpected: [%s]\ngot:      [%s]\n' "$1" "$2" "$3"
    fail=1
  fi
}
finish() {
  [ "$fail" -eq 0 ] && echo "all checks passed"
  exit "$fail"
}
