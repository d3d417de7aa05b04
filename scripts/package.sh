#!/usr/bin/env bash
# Builds the Debian packages listora-cli and listora from debian/ with dpkg-buildpackage, in a copy of
# the sources as a clean clone holds them, writes them to dist/ and checks them with lintian.
# Install with: apt install ./dist/listora-cli_*.deb ./dist/listora_*.deb
#
# The tests are left to scripts/test.sh: the build runs them only when DEB_BUILD_OPTIONS is set
# without "nocheck". PACKAGE_BUILD_DIR (build-package/) is where the copy is built, PACKAGE_DIST_DIR
# (dist/) where the packages go.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
"$root/scripts/ensure-packages.sh" "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

build=${PACKAGE_BUILD_DIR:-$root/build-package}
dist=${PACKAGE_DIST_DIR:-$root/dist}
export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS-nocheck}
if [[ " $DEB_BUILD_OPTIONS " == *" nocheck "* ]]; then
    export DEB_BUILD_PROFILES="${DEB_BUILD_PROFILES:+$DEB_BUILD_PROFILES }nocheck"
fi

# The tracked and new files of a git checkout (no build folders, nothing ignored); every file of any
# other source tree but its build folders.
copy_sources() {
    if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$root" && git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
            tar --null -T - -cf -) | tar -xf - -C "$1"
    else
        tar -C "$root" --exclude='./build*' --exclude=./dist --exclude=./bench/data -cf - . | tar -xf - -C "$1"
    fi
}

rm -rf "$build"
mkdir -p "$build/listora"
copy_sources "$build/listora"
(cd "$build/listora" && dpkg-buildpackage -us -uc -b -j"$(nproc)")

mkdir -p "$dist"
for deb in "$build"/*.deb; do
    cp "$deb" "$dist/"
    echo "Wrote ${dist#"$root"/}/$(basename "$deb")"
done
# Debian's own check of the packages, pedantic: an error or a warning fails the script, and so does
# any hardening tag (lintian files those under information).
changes=$(ls "$build"/*.changes)
lintian -I --pedantic --fail-on error,warning "$changes" | tee "$build/lintian.log"
if grep -q 'hardening-' "$build/lintian.log"; then
    echo "lintian: the programs miss a hardening feature" >&2
    exit 1
fi
