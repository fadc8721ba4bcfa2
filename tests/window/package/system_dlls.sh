#!/usr/bin/env bash
# The programs ship alone, with no DLL beside them: everything but Windows'
# own DLLs (the C runtime, libstdc++, the third-party libraries) is linked
# statically. Each program's import table may name only these system DLLs.
# Arguments: the programs (.exe).
set -u
# shellcheck source=../../check.sh
source "$(dirname "$0")/../../check.sh"

system_dlls='^(kernel32|msvcrt|user32|gdi32|advapi32|shell32|comdlg32|comctl32|ole32|oleaut32|uxtheme|shlwapi|version|ws2_32|bcrypt|crypt32|imm32|winmm)\.dll$'
objdump=$(command -v x86_64-w64-mingw32-objdump || command -v objdump)
for program in "$@"; do
  imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
  check "$(basename "$program") imports something" 1 "$([ -n "$imports" ] && echo 1)"
  check "$(basename "$program") imports only system DLLs" "" "$(grep -v -E "$system_dlls" <<<"$imports")"
done
finish
