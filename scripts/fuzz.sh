#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each in turn for SECONDS (default 60).
# The corpus grows in fuzz/corpus/TARGET; a crash, hang or sanitizer report stops that target, leaves
# its input and log in the build folder's artifacts/ and makes the script fail.
# Usage: scripts/fuzz.sh [SECONDS [TARGET...]]   (all targets by default; FUZZ_BUILD_DIR overrides the
# build folder)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
targets=(fuzz_address_scanner fuzz_text_lines fuzz_comma_text fuzz_csv_table fuzz_line_reader fuzz_csv_row_reader)
[ $# -gt 1 ] && targets=("${@:2}")

"$root/scripts/ensure-packages.sh" cmake make clang-14 libclang-rt-14-dev libicu-dev libcli11-dev
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLISTORA_FUZZ=ON \
    -DLISTORA_TESTS=OFF -DLISTORA_WINDOW=OFF >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}"

failed=()
mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
    corpus="$root/fuzz/corpus/$target"
    mkdir -p "$corpus"
    log="$build/artifacts/$target.log"
    echo "== $target for ${seconds}s"
    if "$build/fuzz/$target" "$corpus" "$root/fuzz/seeds/$target" -max_total_time="$seconds" -timeout=10 \
        -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 >"$log" 2>&1; then
        grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_runs)' "$log" || true
    else
        tail -n 40 "$log"
        failed+=("$target")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Failed: ${failed[*]} (inputs in $build/artifacts/)" >&2
    exit 1
fi
echo "No crash, hang or sanitizer report."
