#!/usr/bin/env bash
# Builds the page (the web preset: Debian's Emscripten) and serves its site,
# build/web/site, on 127.0.0.1; prints the address to open in a browser.
# Any static web server serves the same folder: copy it there as it is.
# PORT picks the port (default 8000).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake --preset web >/dev/null
cmake --build --preset web --target project1 project1_service_worker

port="${PORT:-8000}"
echo "The half adder: http://127.0.0.1:${port}/  (Ctrl+C stops the server)"
# Debian's Python knows the types .wasm and .webmanifest are served as.
exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory build/web/site "$port"
