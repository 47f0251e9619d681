#!/usr/bin/env bash
# Renders the icon picture into the six sizes the program uses, and packs
# them into the Windows icon (256 stored as PNG, the others as 32-bit
# bitmaps with alpha, largest first). Needs librsvg2-bin and icoutils.
set -euo pipefail
cd "$(dirname "$0")/../src/program/icons"
sizes=(256 128 64 48 32 16)
for size in "${sizes[@]}"; do
    rsvg-convert --width "$size" --height "$size" project1.svg --output "project1-$size.png"
done
icotool --create --output project1.ico --raw=project1-256.png \
    project1-128.png project1-64.png project1-48.png project1-32.png project1-16.png
echo "Rendered ${sizes[*]} and project1.ico"
