#!/usr/bin/env bash
# Writes FOLDER/SHA256SUMS: the SHA-256 of every other file in FOLDER, one a
# line as sha256sum writes them, in the order of the names' bytes, whatever
# the caller's locale (a shell's * and sort follow the locale's collation,
# which puts "half-adder-1.0.0-site.zip" and "half-adder_1.0.0_amd64.deb" in
# another order under en_US.UTF-8 than under C.UTF-8).
# Usage: checksums.sh FOLDER
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 FOLDER" >&2; exit 2; }
cd "$1"
export LC_ALL=C
find . -maxdepth 1 -type f ! -name SHA256SUMS ! -name SHA256SUMS.part -printf '%P\0' | sort -z | xargs -0 --no-run-if-empty sha256sum -- \
    > SHA256SUMS.part
mv SHA256SUMS.part SHA256SUMS
