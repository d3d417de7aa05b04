#!/usr/bin/env bash
# Builds the Debian package from a finished build folder, checks that it holds what an installed
# Listora needs, and runs the unpacked programs. Usage: check-package.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1
source_dir=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/listora_*.deb)

expected=(
    ./usr/bin/listora
    ./usr/bin/listora-cli
    ./usr/share/applications/listora.desktop
    ./usr/share/icons/hicolor/scalable/apps/listora.svg
    ./usr/share/man/man1/listora.1.gz
    ./usr/share/man/man1/listora-cli.1.gz
    ./usr/share/bash-completion/completions/listora-cli
    ./usr/share/doc/listora/copyright
    ./usr/share/doc/listora/changelog.gz
)
for language in "$source_dir"/translations/*.ini; do
    [ -e "$language" ] && expected+=("./usr/share/listora/translations/$(basename "$language")")
done
contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
missing=$(comm -23 <(printf '%s\n' "${expected[@]}" | sort) <(printf '%s\n' "$contents"))
extra=$(comm -13 <(printf '%s\n' "${expected[@]}" | sort) <(printf '%s\n' "$contents"))
if [ -n "$missing$extra" ]; then
    echo "missing from the package: ${missing:-none}; not expected: ${extra:-none}" >&2
    exit 1
fi
dpkg-deb -f "$deb" Depends | grep -q libicu || { echo "Depends names no ICU" >&2; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libqt6 || { echo "Depends names no Qt 6" >&2; exit 1; }

dpkg -x "$deb" "$work/root"
[ "$("$work/root/usr/bin/listora-cli" --version)" = "listora-cli $version" ]
[ "$("$work/root/usr/bin/listora" --version)" = "listora $version" ]
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ]
sorted=$(printf 'b@x.test\r\nA@x.test\r\n' | "$work/root/usr/bin/listora-cli" sort-addresses -o - - 2>/dev/null)
[ "$sorted" = $'A@x.test\r\nb@x.test\r' ]
echo "package $(basename "$deb") holds ${#expected[@]} files and runs"
