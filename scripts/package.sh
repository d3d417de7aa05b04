#!/usr/bin/env bash
# Builds a release of Listora and writes its Debian package to dist/listora_VERSION_ARCH.deb.
# Install it with: apt install ./dist/listora_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
"$root/scripts/ensure-packages.sh" "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

build=${PACKAGE_BUILD_DIR:-$root/build-package}
BUILD_DIR=$build "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DLISTORA_TESTS=OFF -DLISTORA_WINDOW=ON
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
mkdir -p "$root/dist"
for deb in "$build"/package/*.deb; do
    cp "$deb" "$root/dist/"
    echo "Wrote dist/$(basename "$deb")"
    # Debian's own check of the package: its warnings are shown, an error fails the script.
    lintian --fail-on error "$root/dist/$(basename "$deb")"
done
