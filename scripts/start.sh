#!/usr/bin/env bash
# Sets up, builds and starts Listora.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
"$root/scripts/ensure-packages.sh" "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
"$root/scripts/build.sh" -DLISTORA_TESTS=OFF -DLISTORA_WINDOW=ON
if [ -x "$root/build/app/listora" ]; then
    exec "$root/build/app/listora" "$@"
fi
exec "$root/build/cli/listora-cli" --help
