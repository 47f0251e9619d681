#!/usr/bin/env bash
# The release: every deliverable built from a clean state into dist/, with
# SHA256SUMS over them:
#   half-adder_VERSION_amd64.deb          the Debian package (preset default)
#   half-adder_VERSION-REVISION.dsc, half-adder_VERSION.orig.tar.xz,
#   half-adder_VERSION-REVISION.debian.tar.xz
#                                         the Debian source package (debian/), with default
#   half-adder-VERSION-linux-debug.zip    the packaged program's debug information, with the licence
#   half-adder-VERSION-windows.zip        project1.exe with a short read-me, the licence and the
#                                         notices of its run time (preset windows)
#   half-adder-VERSION-windows-debug.zip  project1.exe's debug information, with the licence and
#                                         the notices
#   half-adder-VERSION.msi                the installer for school IT, with the licence and the
#                                         notices (preset windows)
#   half-adder-VERSION-site.zip           the site, to unpack onto any static server, with a read-me
#                                         for whoever hosts it, the licence and the notices (preset web)
# VERSION is the project's (CMakeLists.txt). The bytes depend only on the
# sources: the time is that of the last commit (SOURCE_DATE_EPOCH), and
# the builds map their paths out (cmake/reproducible.cmake).
#
# Usage: bash scripts/release.sh
#        bash scripts/release.sh --reuse --dist FOLDER [PRESET...]
# With --reuse the presets' own build folders (build/default, …; the test
# command's) are configured and built where need be instead of clean ones
# in build/release-PRESET, and only the deliverables of the PRESETs given
# (default windows web) are written, into FOLDER.
set -euo pipefail
shopt -s inherit_errexit  # a failed build inside $(build …) ends the release too
cd "$(dirname "$0")/.."
root=$PWD

reuse=false
dist=$root/dist
presets=()
while [ $# -gt 0 ]; do
    case $1 in
        --reuse) reuse=true ;;
        --dist) dist=$(realpath -m "$2"); shift ;;
        -*) echo "release.sh: unknown option $1" >&2; exit 2 ;;
        *) presets+=("$1") ;;
    esac
    shift
done
[ ${#presets[@]} -gt 0 ] || presets=(default windows web)

scripts/setup.sh
# CPack writes the files' modes into the .deb's ar header: those of a
# umask of 022, as Debian's packages have them, whatever the caller's.
umask 022
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct) || {
        echo "release.sh: not in a git checkout; set SOURCE_DATE_EPOCH to the sources' time" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
version=$(sed -n 's/^project(half_adder VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release.sh: no version in CMakeLists.txt" >&2; exit 1; }

# Configures a preset in its folder (clean for the release) and builds the
# targets given; prints the folder. The release's presets (release-default,
# …) are the presets themselves in folders of their own, build/release-default,
# …: the builds map their folders out of the outputs, and the relative paths
# from the build folder to the sources that the generated code includes are
# the same at the same depth, so both give the same bytes.
build() {
    local preset=$1; shift
    local folder=$root/build/$preset
    if ! $reuse; then
        folder=$root/build/release-$preset
        preset=release-$preset
        rm -rf "$folder"
    fi
    if [ ! -f "$folder/CMakeCache.txt" ]; then
        cmake --preset "$preset" >&2
    fi
    cmake --build --preset "$preset" --target "$@" >&2
    echo "$folder"
}

rm -rf "$dist"
mkdir -p "$dist"
for preset in "${presets[@]}"; do
    echo "== release: $preset"
    case $preset in
        default)
            folder=$(build default project1 half_adder_packaging_files)
            packages=$(mktemp -d)
            cpack --config "$folder/CPackConfig.cmake" -B "$packages" >&2
            cp "$packages/half-adder_${version}_amd64.deb" "$dist/"
            # The debug information of the program that the package holds
            # stripped, where gdb looks for it by the build id they share
            # (usr/lib/debug/.build-id/xx/yyyy.debug, under / or gdb's
            # debug-file-directory).
            build_id=$(readelf --notes "$folder/src/program/project1" | sed -n 's/^ *Build ID: \([0-9a-f]*\)$/\1/p')
            debug=$packages/debug/usr/lib/debug/.build-id/${build_id:0:2}
            mkdir -p "$debug"
            objcopy --only-keep-debug "$folder/src/program/project1" "$debug/${build_id:2}.debug"
            chmod 644 "$debug/${build_id:2}.debug"
            cp LICENSE "$packages/debug/LICENSE"
            python3 packaging/deterministic_zip.py "$dist/half-adder-$version-linux-debug.zip" \
                "half-adder-$version-linux-debug" "$packages/debug"
            rm -rf "$packages"
            bash packaging/debian_source_package.sh "$dist"
            ;;
        windows)
            folder=$(build windows project1 project1_notices)
            staging=$(mktemp -d)
            # Notepad reads UTF-8 by its byte-order mark, and wants CR LF
            # (NOTICES.txt is written so).
            { printf '\xef\xbb\xbf'; sed -e "s/@VERSION@/$version/" -e 's/$/\r/' packaging/windows-readme.txt; } \
                > "$staging/README.txt"
            sed -e 's/$/\r/' LICENSE > "$staging/LICENSE.txt"
            cp "$folder/src/program/project1.exe" "$folder/src/program/NOTICES.txt" "$staging/"
            python3 packaging/deterministic_zip.py "$dist/half-adder-$version-windows.zip" \
                "half-adder-$version-windows" "$staging/project1.exe" "$staging/README.txt" \
                "$staging/LICENSE.txt" "$staging/NOTICES.txt"
            # Found by the name and checksum that the executable's .gnu_debuglink gives.
            python3 packaging/deterministic_zip.py "$dist/half-adder-$version-windows-debug.zip" \
                "half-adder-$version-windows-debug" "$folder/src/program/project1.exe.debug" \
                "$staging/LICENSE.txt" "$staging/NOTICES.txt"
            rm -rf "$staging"
            bash packaging/windows/build_msi.sh "$version" "$folder/src/program/project1.exe" \
                "$folder/src/program/NOTICES.txt" "$dist/half-adder-$version.msi"
            ;;
        web)
            folder=$(build web project1 project1_service_worker project1_notices)
            staging=$(mktemp -d)
            sed -e "s/@VERSION@/$version/" packaging/site-readme.txt > "$staging/README.txt"
            cp LICENSE "$staging/LICENSE.txt"
            cp "$folder/src/program/NOTICES.txt" "$staging/"
            python3 packaging/deterministic_zip.py "$dist/half-adder-$version-site.zip" \
                "half-adder-$version-site" "$folder/site" "$staging/README.txt" "$staging/LICENSE.txt" \
                "$staging/NOTICES.txt"
            rm -rf "$staging"
            ;;
        *) echo "release.sh: no deliverable for preset $preset" >&2; exit 2 ;;
    esac
done

bash packaging/checksums.sh "$dist"  # in the order of the names' bytes, whatever the locale
echo "== release: $dist"
(cd "$dist" && ls -l && cat SHA256SUMS)
