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

# For the scripts that also run the Windows build's tool under Wine:
# windows is 1 for an .exe (Wine told to keep quiet), and winpath FILE is the
# file's path on Wine's drive Z:, the root folder.
windows=0
case ${tool:-} in *.exe) windows=1; export WINEDEBUG=${WINEDEBUG:--all} ;; esac
winpath() { local path; path=$(realpath -m "$1"); printf 'Z:%s' "${path//\//\\}"; }
