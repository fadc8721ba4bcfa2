#!/usr/bin/env bash
# The committed pinyin table is what tools/make_pinyin_table.py makes from
# the Unihan data that unicode-data installs, byte for byte.
# Arguments: the kelvaro-query binary (unused), the source folder.
set -u
source "$2/tests/check.sh"
unihan=/usr/share/unicode/Unihan_Readings.txt.bz2
if [ ! -f "$unihan" ] || ! command -v python3 >/dev/null; then
  echo "skipped: $unihan or python3 is absent"
  exit 0
fi
generated=$(mktemp)
python3 "$2/tools/make_pinyin_table.py" "$unihan" >"$generated"
check "table up to date" "" "$(cmp "$generated" "$2/search/pinyin/readings_table.cpp" 2>&1)"
rm -f "$generated"
finish
