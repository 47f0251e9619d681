#!/usr/bin/env bash
# Builds the installer half-adder-VERSION.msi with wixl from
# half-adder.wxs: project1.exe, its icon, the licence (as LICENSE.txt,
# with Windows line ends) and the notices its run time owes (NOTICES.txt, as
# the build wrote it beside the executable). The publisher, the home page and the folder's
# name are those of packaging/identity. Its bytes depend only on the
# inputs: the product code is made from the upgrade code and the version
# (each version its own, as a major upgrade needs), the package code from
# those and the files' contents, and the times are SOURCE_DATE_EPOCH's.
# Usage: build_msi.sh VERSION EXE NOTICES OUTPUT   (SOURCE_DATE_EPOCH set)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$(dirname "$here")")
[ $# -eq 4 ] || { echo "usage: $0 VERSION EXE NOTICES OUTPUT" >&2; exit 2; }
version=$1 exe=$(realpath "$2") notices=$(realpath "$3") output=$(realpath -m "$4")
: "${SOURCE_DATE_EPOCH:?the sources time}"

identity() { sed -n "s/^$1=//p" "$root/packaging/identity"; }
upgrade_code=$(sed -n 's/.*UpgradeCode="\([0-9A-F-]*\)".*/\1/p' "$here/half-adder.wxs")
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
sed 's/$/\r/' "$root/LICENSE" > "$staging/LICENSE.txt"
cp "$root/src/program/icons/project1.ico" "$staging/project1.ico"
cp "$exe" "$staging/project1.exe"
cp "$notices" "$staging/NOTICES.txt"
codes=$(python3 - "$upgrade_code" "$version" "$staging" <<'PYTHON'
import hashlib, os, sys, uuid
upgrade, version, folder = sys.argv[1:]
namespace = uuid.UUID(upgrade)
contents = hashlib.sha256()
for name in sorted(os.listdir(folder)):
    with open(os.path.join(folder, name), "rb") as file:
        contents.update(name.encode() + b"\0" + hashlib.sha256(file.read()).digest())
print(str(uuid.uuid5(namespace, "product " + version)).upper(),
      str(uuid.uuid5(namespace, "package " + version + " " + contents.hexdigest())).upper())
PYTHON
)
read -r product_code package_code <<< "$codes"
# wixl 0.101 loses the text that is not ASCII (the database has no code
# page): the names are set after, in the Cyrillic code page, 1251.
printf '\r\n\r\n1251\t_ForceCodepage\r\n' > "$staging/_ForceCodepage.idt"
product_name="UPDATE \`Property\` SET \`Value\` = 'Полусумматор' WHERE \`Property\` = 'ProductName'"
shortcut_name="UPDATE \`Shortcut\` SET \`Name\` = 'Полусумматор', \`Description\` = 'Полусумматор из логических элементов'
WHERE \`Shortcut\` = 'StartMenuShortcut'"
# The cabinet takes the files' times; wixl writes the clock's time as the
# package's creation time and a random package code: both are set here.
touch --no-dereference --date="@$SOURCE_DATE_EPOCH" "$staging"/*
now=$(date --utc --date="@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')
(cd "$staging" && TZ=UTC faketime "$now" wixl --arch x64 -o "$staging/out.msi" \
    -D Version="$version" -D Vendor="$(identity VENDOR)" -D Homepage="$(identity HOMEPAGE)" \
    -D Folder="$(identity PACKAGE)" -D ProductCode="$product_code" \
    -D Exe=project1.exe -D Icon=project1.ico -D Licence=LICENSE.txt -D Notices=NOTICES.txt "$here/half-adder.wxs" &&
    TZ=UTC faketime "$now" msibuild "$staging/out.msi" -i "$staging/_ForceCodepage.idt" &&
    TZ=UTC faketime "$now" msibuild "$staging/out.msi" -q "$product_name" &&
    TZ=UTC faketime "$now" msibuild "$staging/out.msi" -q "$shortcut_name" &&
    TZ=UTC faketime "$now" msibuild "$staging/out.msi" -s "Полусумматор $version" "$(identity VENDOR)" "x64;1049" \
        "{$package_code}")
mv "$staging/out.msi" "$output"
