#!/usr/bin/env bash
# The Windows Installer package as an administrator deploys it, in a new
# Wine prefix (one for all the steps, as making one takes most of a minute):
#   1. a silent install puts the zip's files into Program Files\Kelvaro, the
#      Start-menu folder Kelvaro with its two shortcuts, and the uninstall
#      entry (name, version, maker, the program's icon); the installed
#      kelvaro-query.exe answers on the installed sample, and the installed
#      Kelvaro.exe opens it from its command line (the package tests);
#   2. a package of an older version, made from the same zip and template,
#      is refused and changes nothing;
#   3. a silent uninstall leaves the prefix's files and registry as they
#      were before the install;
#   4. the current package installed over the older one replaces it.
# Arguments: the MSI, the zip, the version, the test program, the source
# folder, the output folder, CPack's configuration (CPackConfig.cmake).
set -u
msi=$1 zip=$2 version=$3 tests=$4 src=$5 out=$6 cpack_config=$7
# shellcheck source=../../check.sh
source "$(dirname "$0")/../../check.sh"

[ -f "$msi" ] || { echo "FAIL: there is no $msi (the package target makes it when wixl is installed)"; exit 1; }
# shellcheck source=work_prefix.sh
source "$(dirname "$0")/work_prefix.sh"

older_version=0.9.0
cmake -DKELVARO_CPACK_CONFIG="$cpack_config" -DKELVARO_MSI_VERSION=$older_version \
  -DKELVARO_MSI_OUTPUT="$work/older.msi" -DKELVARO_MSI_WORK_DIR="$work/older" \
  -P "$src/cmake/msi_from_zip.cmake" >/dev/null || { echo "FAIL: the older package was not made"; exit 1; }
property() { msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' -v name="$1" '$1 == name { print $2 }'; }
product_code=$(property ProductCode)
upgrade_code=$(property UpgradeCode)

# shellcheck source=/dev/null
source "$src/tools/setup.sh"
kelvaro_wine_env "$prefix"
# One server for every step, so that Wine's services start once.
wineserver -p >/dev/null 2>&1

installed="$prefix/drive_c/Program Files/Kelvaro"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
run_msiexec() { timeout 300 wine msiexec "$@" >/dev/null 2>&1; }
# The prefix's files, but for Windows Installer's own cache and the
# temporary files, which a user's system has anyway.
files() {
  (cd "$prefix/drive_c" && find . | grep -v -E '^\./(windows/Installer|users/[^/]+/Temp)(/|$)' | LC_ALL=C sort)
}
# A code as Windows Installer's registry keys write it: the first three
# groups reversed, the bytes of the other two with their digits swapped.
packed_code() {
  local hex=${1//[\{\}-]/}
  printf '%s%s%s%s\n' "$(rev <<<"${hex:0:8}")" "$(rev <<<"${hex:8:4}")" "$(rev <<<"${hex:12:4}")" \
    "$(sed 's/\(.\)\(.\)/\2\1/g' <<<"${hex:16}")"
}
# Every registry key and value that names Kelvaro, the product or the
# upgrade code.
registry_traces() {
  local hive pattern
  pattern="kelvaro|${product_code//[\{\}]/}|$(packed_code "$product_code")|$(packed_code "$upgrade_code")"
  for hive in HKLM HKCU; do
    wine reg export "$hive" "$(winepath -w "$work/$hive.reg")" /y >/dev/null 2>&1
    iconv -f UTF-16 -t UTF-8 "$work/$hive.reg" | tr -d '\r' | grep -i -E "$pattern"
  done
}
# The uninstall entries named Kelvaro, as "VERSION PUBLISHER" lines.
uninstall_entries() {
  local key
  for key in $(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r' | grep -o '{[0-9A-F-]*}'); do
    local values
    values=$(wine reg query "$uninstall_key\\$key" 2>/dev/null | tr -d '\r')
    grep -q -P '^\s+DisplayName\s+REG_SZ\s+Kelvaro$' <<<"$values" || continue
    echo "$(awk '$1 == "DisplayVersion" { print $3 }' <<<"$values") $(awk '$1 == "Publisher" { print $3 }' <<<"$values")"
  done
}
# A shortcut's target as Wine's shell link holds it (the path in ANSI).
link_target() { strings -a "$1" | grep -i -o -m 1 'C:\\.*\.[a-z]*$'; }

files_before=$(files)
# The prefix's own settings for the window tests' programs name them.
registry_before=$(registry_traces)

# 1. A silent install.
run_msiexec /i "$(winepath -w "$msi")" /qn
check "the silent install's exit status" 0 "$?"
mkdir "$work/zip"
unzip -q "$zip" -d "$work/zip"
diff -r "$work/zip"/*/ "$installed/" || { echo "FAIL: the installed files differ from the zip's"; fail=1; }
menu=$(find "$prefix/drive_c" -type d -path '*/Start Menu/Programs/Kelvaro')
check "one Start-menu folder Kelvaro" 1 "$(grep -c . <<<"$menu")"
check "the Start-menu shortcuts" "$(printf '%s\n' Kelvaro.lnk 帮助.lnk)" "$(find "$menu" -mindepth 1 -printf '%f\n' | LC_ALL=C sort)"
check "the program's shortcut" 'C:\Program Files\Kelvaro\Kelvaro.exe' "$(link_target "$menu/Kelvaro.lnk")"
check "the help's shortcut" 'C:\Program Files\Kelvaro\ReadMe.txt' "$(link_target "$menu/帮助.lnk")"
check "the uninstall entry" "$version Kelvaro" "$(uninstall_entries)"
check "the uninstall entry's product code" 1 \
  "$(wine reg query "$uninstall_key\\$product_code" /v DisplayName 2>/dev/null | grep -c Kelvaro)"
check "the product's registration is found in the registry" 1 \
  "$(registry_traces | grep -c -m 1 "$(packed_code "$product_code")")"
# The list of programs takes the icon from the product's registration.
icon=$(wine reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r' |
  awk '$1 == "ProductIcon" { print $3 }' | grep -F "$product_code")
cmp -s "$src/res/kelvaro.ico" "$(winepath -u "$icon" 2>/dev/null)" ||
  { echo "FAIL: the uninstall entry's icon [$icon] is not the program's"; fail=1; }

cd "$installed" || exit 1
check "the installed kelvaro-query --version" "kelvaro-query $version" \
  "$(timeout 120 wine kelvaro-query.exe --version | tr -d '\r')"
check "the installed kelvaro-query on the sample" "1 路到 人民广场 转 2 路到 西门 再转 3 路可达" \
  "$(timeout 120 wine kelvaro-query.exe 'samples\bus.txt' 火车站 机场 | tr -d '\r' | iconv -f GBK -t UTF-8)"
cd "$work" || exit 1
timeout 300 wine "$tests" --gtest_filter='FirstRunTest.OpensTheSampleNamedOnTheCommandLine:PackageVersionTest.*' \
  "$installed/Kelvaro.exe" "$out" || fail=1

# 2. An older version over this one: refused by the launch condition
#    (msiexec's 1603, of which Wine's exit status keeps the low byte).
run_msiexec /i "$(winepath -w "$work/older.msi")" /qn /l*v "$(winepath -w "$work/older.log")"
check "the older package's exit status" $((1603 % 256)) "$?"
check "the older package's launch condition" 1 \
  "$(iconv -f GBK -t UTF-8 -c "$work/older.log" | grep -c -E 'Property\(S\): WIX_DOWNGRADE_DETECTED = \{')"
check "the uninstall entry after the older package" "$version Kelvaro" "$(uninstall_entries)"
diff -r "$work/zip"/*/ "$installed/" >/dev/null || { echo "FAIL: the older package changed the files"; fail=1; }

# 3. A silent uninstall.
run_msiexec /x "$product_code" /qn
check "the silent uninstall's exit status" 0 "$?"
check "the files after the uninstall" "$files_before" "$(files)"
check "the registry after the uninstall" "$registry_before" "$(registry_traces)"

# 4. The older version, then this one: it replaces the older one.
run_msiexec /i "$(winepath -w "$work/older.msi")" /qn
check "the older package's own install" "$older_version Kelvaro" "$(uninstall_entries)"
run_msiexec /i "$(winepath -w "$msi")" /qn
check "the upgrade's exit status" 0 "$?"
check "the uninstall entries after the upgrade" "$version Kelvaro" "$(uninstall_entries)"
check "the installed kelvaro-query after the upgrade" "kelvaro-query $version" \
  "$(cd "$installed" && timeout 120 wine kelvaro-query.exe --version | tr -d '\r')"

finish
