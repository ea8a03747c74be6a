#!/usr/bin/env bash
# Sets up, builds and starts the program in run/, with the shipped packing data
# and the sample case file.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "kyv_column needs a display: no DISPLAY or WAYLAND_DISPLAY is set." >&2
  echo "Run it from a desktop session, or under Xvfb: xvfb-run $0" >&2
  exit 2
fi
"$here/scripts/deps.sh"
build="${KYV_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja
cmake --build "$build" --parallel "$(nproc)" --target kyv_column
run="$here/run"
mkdir -p "$run"
cp "$here/data/packing_data.txt" "$run/packing_data.txt"
[ -f "$run/input_data.txt" ] || cp "$here/data/input_data.txt" "$run/input_data.txt"
[ -f "$here/data/column_help.chm" ] && cp "$here/data/column_help.chm" "$run/"
cd "$run"
exec "$build/app/kyv_column"
