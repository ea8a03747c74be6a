#!/usr/bin/env bash
# Installs what is missing, builds kyv_column and starts it in run/, a folder
# that holds the shipped packing data, the sample case file and the help
# file. The program reads and writes its files in that folder.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "kyv_column needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  echo "Start it from a desktop session, or under a virtual display:" >&2
  echo "  $here/scripts/deps.sh && xvfb-run -a $here/scripts/run.sh" >&2
  exit 2
fi
"$here/scripts/deps.sh"
build="${KYV_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja
cmake --build "$build" --parallel "$(nproc)" --target kyv_column
run="${KYV_RUN_DIR:-$here/run}"
mkdir -p "$run"
cp "$here/data/packing_data.txt" "$run/packing_data.txt"
# The user's own edits of the sample survive a second start.
[ -f "$run/input_data.txt" ] || cp "$here/data/input_data.txt" "$run/input_data.txt"
cp "$here/data/column_help.chm" "$run/column_help.chm"
cd "$run"
exec "$build/app/kyv_column"
