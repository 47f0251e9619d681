#!/usr/bin/env bash
# Writes the Debian source package of the sources into DIST: the upstream
# tarball half-adder_VERSION.orig.tar.xz (the sources without debian/), the
# packaging half-adder_VERSION-REVISION.debian.tar.xz (debian/) and the
# .dsc, unsigned. Their bytes depend only on the sources: the files are
# those of the working tree that git knows or would add (outside a git
# checkout: every file but build/ and dist/, as in a copy of such a tree),
# sorted, owned by root, dated SOURCE_DATE_EPOCH.
# Usage: debian_source_package.sh DIST   (SOURCE_DATE_EPOCH set)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] || { echo "usage: $0 DIST" >&2; exit 2; }
dist=$(realpath "$1")
: "${SOURCE_DATE_EPOCH:?the sources time}"
version=$(dpkg-parsechangelog --show-field Version)
upstream=${version%-*}

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
tree=$staging/half-adder-$upstream
mkdir "$tree"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard
else
    find . \( -path ./build -o -path ./dist -o -path ./.git \) -prune -o \( -type f -o -type l \) -printf '%P\0'
fi | grep -zv '^debian/' | while IFS= read -r -d '' file; do
    # A file that git knows but the working tree no longer has is not a source.
    [ -e "$file" ] || [ -L "$file" ] && printf '%s\0' "$file"
done | tar --null -T - -cf - | tar -xf - -C "$tree"

tar --sort=name --format=gnu --owner=0 --group=0 --numeric-owner --mode=u+rw,go-w,a+rX \
    --mtime="@$SOURCE_DATE_EPOCH" -C "$staging" -cf - "half-adder-$upstream" |
    xz -6 -T1 > "$staging/half-adder_$upstream.orig.tar.xz"
cp -r debian "$tree/"
# dpkg-source dates debian/ from SOURCE_DATE_EPOCH and sorts it itself.
(cd "$staging" && dpkg-source --build "half-adder-$upstream" >&2)
cp "$staging/half-adder_$upstream.orig.tar.xz" "$staging/half-adder_$version.debian.tar.xz" \
   "$staging/half-adder_$version.dsc" "$dist/"
