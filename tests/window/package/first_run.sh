#!/usr/bin/env bash
# The Windows package as a new user meets it: the zip, unzipped into an
# empty folder, holds one folder with exactly the programs, the manual, the
# sample and the licence; in a new Wine prefix the unzipped kelvaro-query.exe
# answers on the sample from inside that folder, and the unzipped Kelvaro.exe
# is driven by the package tests (first_run_test.cpp).
# Arguments: the zip, the version, the test program, the source folder, the
# output folder (screenshots).
set -u
zip=$1 version=$2 tests=$3 src=$4 out=$5
# shellcheck source=../../check.sh
source "$(dirname "$0")/../../check.sh"

# shellcheck source=work_prefix.sh
source "$(dirname "$0")/work_prefix.sh"

mkdir "$work/unzipped"
unzip -q "$zip" -d "$work/unzipped" || { echo "FAIL: $zip does not unzip"; exit 1; }
folder=Kelvaro-$version
listing=$(cd "$work/unzipped" && find . -mindepth 1 | sort)
expected=$(printf './%s\n' "$folder" "$folder/Kelvaro.exe" "$folder/LICENSE.txt" "$folder/ReadMe.txt" \
  "$folder/kelvaro-query.exe" "$folder/samples" "$folder/samples/bus.txt" | sort)
check "the zip's contents" "$expected" "$listing"
cmp -s "$src/res/ReadMe.txt" "$work/unzipped/$folder/ReadMe.txt" || { echo "FAIL: ReadMe.txt differs"; fail=1; }
cmp -s "$src/samples/bus.txt" "$work/unzipped/$folder/samples/bus.txt" || { echo "FAIL: the sample differs"; fail=1; }

# shellcheck source=/dev/null
source "$src/tools/setup.sh"
kelvaro_wine_env "$prefix"

cd "$work/unzipped/$folder" || exit 1
out_version=$(timeout 120 wine kelvaro-query.exe --version | tr -d '\r')
check "kelvaro-query --version" "kelvaro-query $version" "$out_version"
answer=$(timeout 120 wine kelvaro-query.exe 'samples\bus.txt' 火车站 机场 | tr -d '\r' | iconv -f GBK -t UTF-8)
check "kelvaro-query on the sample" "1 路到 人民广场 转 2 路到 西门 再转 3 路可达" "$answer"

timeout 500 wine "$tests" "$work/unzipped/$folder/Kelvaro.exe" "$out" || fail=1

finish
