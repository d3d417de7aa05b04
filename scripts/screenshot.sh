#!/usr/bin/env bash
# Builds Listora, starts the window on a virtual X display and saves a screenshot of it, so that the
# window can be seen without a display. Usage: scripts/screenshot.sh [OUTPUT.png] (default docs/screenshot.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/screenshot.png}")
source "$root/scripts/packages.sh"
"$root/scripts/ensure-packages.sh" "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${SCREENSHOT_PACKAGES[@]}"
"$root/scripts/build.sh" -DLISTORA_TESTS=OFF -DLISTORA_WINDOW=ON >/dev/null
build=${BUILD_DIR:-$root/build}

# A copy of the program in a fresh folder starts with its design values: no settings file or language
# file of an earlier run is found beside it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/app/listora" "$work/"
mkdir -p "$(dirname "$out")"

# The screen is the window's size, so the centred window fills it exactly.
xvfb-run --auto-servernum --server-args="-screen 0 804x627x24" bash -c '
    set -euo pipefail
    HOME="$1" XDG_CONFIG_HOME="$1/config" "$1/listora" &
    program=$!
    for _ in $(seq 1 50); do
        xwininfo -root -tree 2>/dev/null | grep -q "Listora--" && break
        sleep 0.2
    done
    sleep 1 # let the first paint finish
    import -window root "$2"
    kill "$program"
' screenshot "$work" "$out"
echo "Saved $out"
