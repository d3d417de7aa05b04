#!/usr/bin/env bash
# Sets up, builds and runs every test: the whole suite, then the core and the command line once more
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
"$root/scripts/ensure-packages.sh" "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${RUN_PACKAGES[@]}"

build=${BUILD_DIR:-$root/build}
BUILD_DIR=$build "$root/scripts/build.sh" -DLISTORA_TESTS=ON -DLISTORA_WINDOW=ON
(cd "$build" && ctest --output-on-failure -j"$(nproc)")

sanitized=${build}-sanitize
BUILD_DIR=$sanitized "$root/scripts/build.sh" -DLISTORA_TESTS=ON -DLISTORA_WINDOW=OFF -DLISTORA_SANITIZE=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd "$sanitized" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --output-on-failure -j"$(nproc)")
