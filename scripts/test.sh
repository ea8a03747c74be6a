#!/usr/bin/env bash
# Sets up, builds and runs every test. Extra arguments go to the CMake configure step.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
build="${KYV_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja "$@"
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen LC_ALL=C
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
