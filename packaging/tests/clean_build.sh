#!/usr/bin/env bash
# The Debian source package in DIST built as a build daemon builds it: in a
# fresh Debian 12 (mmdebstrap's buildd variant: the essential packages and
# build-essential) with nothing more than its Build-Depends, installed by
# apt-get build-dep from Debian's mirror, then built without network. Not
# part of the test command, which has no network to download the system:
# run it as root where Debian's mirror is reachable.
# Usage: clean_build.sh DIST
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 DIST" >&2; exit 2; }
dist=$(realpath "$1")
[ "$(id -u)" -eq 0 ] || { echo "clean_build.sh: run as root (mmdebstrap, chroot)" >&2; exit 2; }
dsc=$(cd "$dist" && ls half-adder_*.dsc)
scratch=$(mktemp -d /tmp/half-adder-clean-build.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
mmdebstrap --variant=buildd bookworm "$root" http://deb.debian.org/debian \
    --customize-hook="mkdir \"\$1/build\" && cp $dist/$dsc $dist/half-adder_*.tar.xz \"\$1/build/\"" \
    --customize-hook="chroot \"\$1\" apt-get build-dep --yes --no-install-recommends /build/$dsc"
unshare --net --mount --fork sh -c "mount -t proc proc '$root/proc' &&
    chroot '$root' sh -c 'cd /build && dpkg-source --extract $dsc tree && cd tree && dpkg-buildpackage -us -uc'"
ls -l "$root"/build/*.deb
dpkg-deb --field "$root"/build/half-adder_*_amd64.deb Depends
