#!/usr/bin/env bash
# The Windows Installer package read with msiinfo, as Windows will read it:
# the product's name, version, maker and upgrade code; the same files as the
# zip, at the same places and of the same sizes; the two Start-menu
# shortcuts; the texts in code page 936; and nothing that writes outside the
# install folder (registry values, file associations, custom actions).
# Arguments: the MSI, the zip, the version, the upgrade code.
set -u
msi=$1 zip=$2 version=$3 upgrade_code=$4
# shellcheck source=../../check.sh
source "$(dirname "$0")/../../check.sh"

[ -f "$msi" ] || { echo "FAIL: there is no $msi (the package target makes it when wixl is installed)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A table's rows, tab-separated, without the three header lines.
rows() { msiinfo export "$msi" "$1" | tr -d '\r' | tail -n +4; }
property() { rows Property | awk -F'\t' -v name="$1" '$1 == name { print $2 }'; }

check "ProductName" "Kelvaro" "$(property ProductName)"
check "ProductVersion" "$version" "$(property ProductVersion)"
check "Manufacturer" "Kelvaro" "$(property Manufacturer)"
check "UpgradeCode" "{$upgrade_code}" "$(property UpgradeCode)"
check "a per-machine install" "1" "$(property ALLUSERS)"
check "the uninstall entry's icon" "kelvaro.ico" "$(property ARPPRODUCTICON)"
check "the icon is in the package" "kelvaro.ico" "$(rows Icon | cut -f1)"
check "the product code" "1" "$(property ProductCode | grep -c -E '^\{[0-9A-F-]{36}\}$')"

# Each file's path below the install folder, from the Directory table, and
# its size, against the zip's files below its one folder.
rows Directory >"$work/directories"
rows Component >"$work/components"
msi_files=$(rows File | awk -F'\t' '
  FILENAME == ARGV[1] { parent[$1] = $2; name[$1] = $3; next }
  FILENAME == ARGV[2] { folder[$1] = $3; next }
  {
    path = $3
    for (dir = folder[$2]; dir != "INSTALLDIR"; dir = parent[dir]) {
      if (dir == "") { path = "(outside the install folder)/" path; break }
      path = name[dir] "/" path
    }
    print path, $4
  }' "$work/directories" "$work/components" - | LC_ALL=C sort)
mkdir "$work/zip"
unzip -q "$zip" -d "$work/zip" || { echo "FAIL: $zip does not unzip"; exit 1; }
zip_files=$(cd "$work/zip"/*/ && find . -type f -printf '%P %s\n' | LC_ALL=C sort)
check "the File table against the zip" "$zip_files" "$msi_files"
check "the Start-menu folder" "KelvaroMenuFolder	ProgramMenuFolder	Kelvaro" \
  "$(rows Directory | grep -P '^KelvaroMenuFolder\t')"
check "the Start-menu shortcuts" "$(printf '%s\n' 'Kelvaro [#Kelvaro.exe]' '帮助 [#ReadMe.txt]')" \
  "$(rows Shortcut | awk -F'\t' '$2 == "KelvaroMenuFolder" { print $3, $5 }' | LC_ALL=C sort)"

check "the texts' code page" "936" "$(msiinfo export "$msi" _ForceCodepage | tr -d '\r\0' | cut -f1 | tail -n 1)"
check "the message refusing an older version" "1" \
  "$(rows LaunchCondition | grep -c -P '^NOT WIX_DOWNGRADE_DETECTED\t已经安装了较新版本的 Kelvaro')"
check "the summary's platform and language" "Template: x64;2052" "$(msiinfo suminfo "$msi" | grep '^Template:')"

# Windows Installer writes what these tables hold outside the install
# folder; the package has none of it (empty or absent).
tables=$(msiinfo tables "$msi")
for table in Registry RemoveRegistry Extension ProgId Verb MIME Class TypeLib Environment IniFile \
  ServiceInstall CustomAction DuplicateFile MoveFile CreateFolder; do
  if grep -qx "$table" <<<"$tables"; then
    check "the $table table is empty" "" "$(rows "$table")"
  fi
done
finish
