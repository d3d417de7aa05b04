#!/usr/bin/env bash
# Sets up, builds and runs every test: the whole suite, then the core and the command line once more
# under AddressSanitizer and UndefinedBehaviorSanitizer. The two builds are CMakePresets.json's `ci`
# and `asan`, warnings as errors in both.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
"$root/scripts/ensure-packages.sh" "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
cd "$root"

build=${BUILD_DIR:-$root/build}
cmake --preset ci -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --preset ci --test-dir "$build" -j"$(nproc)"

sanitized=${build}-sanitize
cmake --preset asan -B "$sanitized" >/dev/null
cmake --build "$sanitized" -j"$(nproc)"
ctest --preset asan --test-dir "$sanitized" -j"$(nproc)"
