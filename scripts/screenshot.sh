#!/usr/bin/env bash
# Builds Listora, starts the window on a virtual X display and saves a screenshot of it, so that the
# window can be seen without a display.
# Usage: scripts/screenshot.sh [OUTPUT.png [LANGUAGE [SCENE [SIZE]]]]   (default docs/screenshot.png, the
# built-in texts; LANGUAGE is a shipped language such as en or zh_TW, "" for the built-in texts; SCENE is
# "results", the window after removing the repeats of a sample list, "chart", the domain statistics of
# that list, or "clean", the tab 一键清理 with the email column of a sample table and of a bounce export
# chosen; SIZE, such as 703x500, is the window's size instead of the one it opens at)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/screenshot.png}")
language=${2:-}
scene=${3:-}
size=${4:-}
source "$root/scripts/packages.sh"
"$root/scripts/ensure-packages.sh" "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${SCREENSHOT_PACKAGES[@]}"
"$root/scripts/build.sh" -DLISTORA_TESTS=OFF -DLISTORA_WINDOW=ON >/dev/null
build=${BUILD_DIR:-$root/build}

# A copy of the program in a fresh folder starts with its design values: no settings file or language
# file of an earlier run is found beside it. The shipped languages go with it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/app/listora" "$work/"
cp -r "$build/share/listora/translations" "$work/"
if [ -n "$language" ]; then
    printf 'language=%s\r\n' "$language" >"$work/tools-setting.ini"
fi
if [ "$scene" = clean ]; then
    # A sample export: a header, quoted names, repeats, a malformed address, a role account, a typo.
    awk 'BEGIN { printf "name,email,city\r\n";
                 split("Oslo Rome Paris Lyon Bonn", c, " ");
                 for (i = 0; i < 400; i++) {
                     e = "user" (i % 320) "@example.com"
                     if (i % 41 == 0) e = "admin@shop" i ".com"
                     if (i % 53 == 0) e = "broken" i
                     if (i % 67 == 0) e = "x" i "@gmial.com"
                     printf "\"Name %d, Jr\",%s,%s\r\n", i, e, c[1 + i % 5] } }' >"$work/contacts.csv"
    printf 'email,reason\r\nuser7@example.com,hard bounce\r\nuser9@example.com,"mailbox full, retry"\r\n' \
        >"$work/bounces.csv"
    printf 'sourceaddrlist=%s\r\nsoutaddr=%s\r\ncleancolumn=email\r\ncleantypos=1\r\ncleanrole=1\r\ncleanrejected=%s\r\n' \
        "$work/contacts.csv" "$work/clean.csv" "$work/rejected.csv" >>"$work/tools-setting.ini"
    printf 'cleanexcludefiles=%s\r\ncleanexcludecolumn=email\r\n' "$work/bounces.csv" >>"$work/tools-setting.ini"
elif [ -n "$scene" ]; then
    # A sample list: addresses of a few domains, some of them repeated.
    awk 'BEGIN { split("example.com mail.test post.test inbox.test web.test", d, " ");
                 for (i = 0; i < 3000; i++) printf "user%d@%s\r\n", i % 2400, d[1 + int(5 * (i % 97) * (i % 89) / 8633)] }' \
        >"$work/list.txt"
    printf 'sourceaddrlist=%s\r\nsoutaddr=%s\r\n' "$work/list.txt" "$work/clean.txt" >>"$work/tools-setting.ini"
fi
mkdir -p "$(dirname "$out")"

# The screen has room for the window at its designed size; the picture is of the window alone.
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" bash -c '
    set -euo pipefail
    HOME="$1" XDG_CONFIG_HOME="$1/config" "$1/listora" &
    program=$!
    window=
    for _ in $(seq 1 50); do
        window=$(xwininfo -root -tree 2>/dev/null | awk "/\"Listora--/ && !found { print \$1; found = 1 }" || true)
        [ -n "$window" ] && break
        sleep 0.2
    done
    if [ -z "$window" ]; then
        echo "The window did not appear." >&2
        kill "$program"
        exit 1
    fi
    if [ -n "$4" ]; then
        xdotool windowsize "$window" "${4%x*}" "${4#*x}"
    fi
    sleep 1 # let the first paint finish
    case "$3" in
    results)
        xdotool windowfocus --sync "$window" key alt+d # remove the repeats (a sent key event is ignored)
        sleep 2 ;;
    clean)
        xdotool windowfocus --sync "$window" key ctrl+Tab # the clean tab, its column chosen
        sleep 1 ;;
    chart)
        xdotool windowfocus --sync "$window" key ctrl+t # the domain statistics of the sources
        sleep 2
        window=$(xwininfo -root -tree | awk "/\"(域名统计|Domain statistics|網域統計)\"/ { print \$1; exit }") ;;
    esac
    import -window "$window" "$2"
    kill "$program"
' screenshot "$work" "$out" "$scene" "$size"
echo "Saved $out"
