#!/usr/bin/env bash
# The release is reproducible: the deliverables built again from a copy of
# the sources at another path, later, with another umask, in build folders
# of their own, come out byte for byte as those in DIST (written by
# `release.sh --reuse` from the test command's builds). Only the
# deliverables of the PRESETs given are built again.
# Usage: reproducibility_test.sh DIST PRESET...
set -euo pipefail
cd "$(dirname "$0")/../.."
[ $# -ge 2 ] || { echo "usage: $0 DIST PRESET..." >&2; exit 2; }
dist=$(realpath "$1"); shift
: "${SOURCE_DATE_EPOCH:=$(git log -1 --format=%ct)}"
export SOURCE_DATE_EPOCH

scratch=$(mktemp -d /tmp/half-adder-reproducibility.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
# A path of another length and depth than any clone's.
copy=$scratch/elsewhere/a-copy-of-the-sources
mkdir -p "$copy"
# The sources as they are in the working tree (committed or not), but none
# of the builds.
git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$copy"

(umask 0002 && bash "$copy/scripts/release.sh" --reuse --dist "$scratch/dist" "$@")

status=0
while read -r sum name; do
    if ! grep -qx "$sum  $name" "$dist/SHA256SUMS"; then
        echo "DIFFERS: $name, built again at $copy:" >&2
        grep " $name\$" "$dist/SHA256SUMS" >&2 || echo "  (not in $dist)" >&2
        echo "  $sum  $name" >&2
        cmp "$dist/$name" "$scratch/dist/$name" >&2 || true
        status=1
    fi
done < "$scratch/dist/SHA256SUMS"
[ $status -eq 0 ] && echo "Reproducible: $(wc -l < "$scratch/dist/SHA256SUMS") files, the same in both builds:" && cat "$scratch/dist/SHA256SUMS"
exit $status
