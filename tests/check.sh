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

# For the import scripts, which need $work: p PATH is the path as the tool is
# given it (on drive Z: under Wine), and tool ARGS... runs the tool with a
# time limit; under Wine its messages (GBK, CR LF) reach standard error as
# UTF-8 lines, while standard output is left as it is (it is the data file).
p() {
  if [ "$windows" -eq 1 ]; then winpath "$1"; else printf '%s' "$1"; fi
}
tool() {
  if [ "$windows" -eq 1 ]; then
    timeout 120 wine "$tool" "$@" 2>"$work/.wine_err"
    local status=$?
    iconv -c -f GBK -t UTF-8 "$work/.wine_err" | tr -d '\r' >&2
    return $status
  fi
  timeout 120 "$tool" "$@"
}
