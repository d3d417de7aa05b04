#!/usr/bin/env bash
# Builds the Debian packages as scripts/package.sh does (lintian included, the tests inside left to the
# suite), checks what each holds and depends on, validates the desktop entry, the AppStream metainfo
# and the manual pages, and runs the unpacked programs. Usage: check-package.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1
source_dir=$2
version=$3
work=$(mktemp -d)
packaging=$build/package-test
trap 'rm -rf "$work" "$packaging"' EXIT

if ! PACKAGE_BUILD_DIR=$packaging PACKAGE_DIST_DIR=$work/dist DEB_BUILD_OPTIONS=nocheck \
    "$source_dir/scripts/package.sh" >"$work/log" 2>&1; then
    tail -n 60 "$work/log" >&2
    exit 1
fi
arch=$(dpkg --print-architecture)
cli=$work/dist/listora-cli_${version}_$arch.deb
gui=$work/dist/listora_${version}_$arch.deb

# The files of a package, directories left out.
contents() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $6}' | sort; }
# Fails naming what a package lacks or holds beyond the list.
expect_contents() {
    local deb=$1
    shift
    local missing extra
    missing=$(comm -23 <(printf '%s\n' "$@" | sort) <(contents "$deb"))
    extra=$(comm -13 <(printf '%s\n' "$@" | sort) <(contents "$deb"))
    if [ -n "$missing$extra" ]; then
        echo "$(basename "$deb"): missing ${missing:-nothing}; not expected ${extra:-nothing}" >&2
        exit 1
    fi
}
fail() { echo "$*" >&2; exit 1; }

cli_files=(
    ./usr/bin/listora-cli
    ./usr/share/man/man1/listora-cli.1.gz
    ./usr/share/bash-completion/completions/listora-cli
    ./usr/share/doc/listora-cli/copyright
    ./usr/share/doc/listora-cli/changelog.gz
)
for language in "$source_dir"/translations/*.ini; do
    [ -e "$language" ] && cli_files+=("./usr/share/listora/translations/$(basename "$language")")
done
gui_files=(
    ./usr/bin/listora
    ./usr/share/applications/listora.desktop
    ./usr/share/metainfo/io.github.listora.listora.metainfo.xml
    ./usr/share/icons/hicolor/scalable/apps/listora.svg
    ./usr/share/man/man1/listora.1.gz
    ./usr/share/doc/listora/copyright
    ./usr/share/doc/listora/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
    gui_files+=("./usr/share/icons/hicolor/${size}x$size/apps/listora.png")
done
expect_contents "$cli" "${cli_files[@]}"
expect_contents "$gui" "${gui_files[@]}"

# A headless machine gets the command line without Qt; the window brings it.
cli_depends=$(dpkg-deb -f "$cli" Depends)
[[ $cli_depends == *libicu* ]] || fail "listora-cli depends on no ICU: $cli_depends"
[[ $cli_depends != *qt* ]] || fail "listora-cli depends on Qt: $cli_depends"
gui_depends=$(dpkg-deb -f "$gui" Depends)
[[ $gui_depends == *libqt6* ]] || fail "listora depends on no Qt 6: $gui_depends"
[[ $gui_depends == *"listora-cli (= $version)"* ]] || fail "listora does not depend on its listora-cli: $gui_depends"
[ "$(dpkg-deb -f "$gui" Version)" = "$version" ] || fail "the package's version is not $version"

root=$work/root
dpkg -x "$cli" "$root"
dpkg -x "$gui" "$root"
desktop-file-validate "$root/usr/share/applications/listora.desktop"
grep -qx 'Exec=listora %F' "$root/usr/share/applications/listora.desktop" || fail "Exec takes no %F"
appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/io.github.listora.listora.metainfo.xml" >/dev/null
for page in listora-cli listora; do
    warnings=$(zcat "$root/usr/share/man/man1/$page.1.gz" | groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "$page.1: $warnings"
done

[ "$("$root/usr/bin/listora-cli" --version | head -n 1)" = "listora-cli $version" ]
[ "$("$root/usr/bin/listora" --version | head -n 1)" = "listora $version" ]
sorted=$(printf 'b@x.test\r\nA@x.test\r\n' | "$root/usr/bin/listora-cli" sort-addresses -o - - 2>/dev/null | od -An -c)
[ "$sorted" = "$(printf 'A@x.test\r\nb@x.test\r\n' | od -An -c)" ] || fail "the installed listora-cli sorts wrongly"
english=$("$root/usr/bin/listora-cli" count-addresses --lang en <(printf 'a\nb\n'))
[[ $english == *2* && $english != *总数* ]] || fail "the installed listora-cli finds no shipped language: $english"
echo "listora-cli and listora $version build, hold what they should and run"
