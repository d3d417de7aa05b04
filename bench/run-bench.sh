#!/usr/bin/env bash
# Times listora-cli operations beside the commands a user would pick instead, in one run, on generated
# data, and prints each pair with its ratio and peak memory. Usage: bench/run-bench.sh [ROW-PATTERN]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
"$root/scripts/ensure-packages.sh" "${BUILD_PACKAGES[@]}" python3 time gawk locales
pattern=${1:-.}

# The peers sort in real locales; generate them once.
for loc in en_US.UTF-8 zh_CN.UTF-8; do
    if ! locale -a 2>/dev/null | grep -qi "^${loc%%.*}\.utf-\?8$"; then
        if [ "$(id -u)" -ne 0 ]; then echo "run as root once to generate the locale $loc" >&2; exit 1; fi
        sed -i "s/^# *\($loc UTF-8\)/\1/" /etc/locale.gen
        grep -q "^$loc UTF-8" /etc/locale.gen || echo "$loc UTF-8" >>/etc/locale.gen
        locale-gen >/dev/null
    fi
done

# A build folder of its own, so benchmarking never reconfigures the one the tests use.
build=${BENCH_BUILD_DIR:-$root/build-bench}
BUILD_DIR=$build "$root/scripts/build.sh" -DLISTORA_TESTS=OFF -DLISTORA_WINDOW=ON >/dev/null
cli=$build/cli/listora-cli
data=$root/bench/data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$data"
[ -f "$data/list-1000000.txt" ] || python3 "$root/bench/generate.py" "$data"
list=$data/list-1000000.txt
exclude=$data/exclude-300000.txt
text=$data/text-20mb.txt

# Best wall time of five runs (seconds, to the millisecond) and the peak memory (MB) of one shell command.
measure() {
    local best="" start secs
    for _ in 1 2 3 4 5; do
        start=$EPOCHREALTIME
        /usr/bin/time -f "%M" -o "$work/time" bash -c "$1" >/dev/null 2>&1 || true
        secs=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN{printf "%.3f", b - a}')
        if [ -z "$best" ] || awk -v a="$secs" -v b="$best" 'BEGIN{exit !(a < b)}'; then best=$secs; fi
    done
    echo "$best $(($(tail -1 "$work/time") / 1024))"
}

printf '%-26s %9s %8s %9s %8s %7s  %s\n' row listora MB peer MB ratio "peer command"
row() {
    local name=$1 ours=$2 peer=$3
    [[ $name =~ $pattern ]] || return 0
    read -r t1 m1 < <(measure "$ours")
    read -r t2 m2 < <(measure "$peer")
    local ratio
    ratio=$(awk -v a="$t1" -v b="$t2" 'BEGIN{if (b > 0) printf "%.2f", a / b; else print "-"}')
    printf '%-26s %8ss %8s %8ss %8s %7s  %s\n' "$name" "$t1" "$m1" "$t2" "$m2" "$ratio" "$peer"
}

# In-process list work beside the peer that does the same (sort; sort dropping repeats).
inproc=$("$build/bench/list_bench" "$list")
sortpeer=$(measure "LC_ALL=en_US.UTF-8 sort -f -u '$list'")
printf 'in-process, 1,000,000 lines (peer LC_ALL=en_US.UTF-8 sort -f -u: %ss)\n' "${sortpeer% *}"
printf '%s\n' "$inproc" | sed 's/^/  /'

# The reorganising operations run in the locale their peer sorts in.
row group-by-domain "LC_ALL=zh_CN.UTF-8 '$cli' group-by-domain '$list' -o '$work/o'" \
    "LC_ALL=zh_CN.UTF-8 sort -f -t@ -k2,2 '$list' > '$work/p'"
row sort-addresses "LC_ALL=zh_CN.UTF-8 '$cli' sort-addresses '$list' -o '$work/o'" \
    "LC_ALL=zh_CN.UTF-8 sort -f '$list' > '$work/p'"
row split-output "'$cli' split-output --lines 200000 '$list' -o '$work/o.txt'" "split -l 200000 '$list' '$work/p'"
row remove-duplicates "LC_ALL=en_US.UTF-8 '$cli' remove-duplicates '$list' -o '$work/o'" \
    "LC_ALL=en_US.UTF-8 sort -f -u '$list' > '$work/p'"
row merge-files "'$cli' merge-files '$list' -o '$work/o'" "cat '$list' > '$work/p'"
row count-addresses "'$cli' count-addresses '$list'" "wc -l '$list'"

# Filters against the 300,000-line exclude list and five keywords.
keywords="ADMIN,SALES,.CN,X-RAY,NEWS"
greps="-e admin -e sales -e .cn -e x-ray -e news"
firstPerDomain='{k=tolower(substr($0, index($0, "@") + 1))} /[^ \t\r]/ && !(k in s) {s[k]; print}'
row exclude-list "'$cli' exclude-list '$list' --exclude '$exclude' -o '$work/o'" \
    "awk 'NR==FNR{e[tolower(\$0)];next} !(tolower(\$0) in e)' '$exclude' '$list' > '$work/p'"
row delete-by-keywords "'$cli' delete-by-keywords '$list' --keywords '$keywords' -o '$work/o'" \
    "grep -viF $greps '$list' > '$work/p'; grep -iF $greps '$list' > '$work/q'"
row one-per-domain "'$cli' one-per-domain '$list' -o '$work/o'" "awk '$firstPerDomain' '$list' > '$work/p'"
row extract-new-addresses "'$cli' extract-new-addresses '$list' --exclude '$exclude' -o '$work/o'" \
    "awk 'NR==FNR{e[tolower(\$0)];next} !(tolower(\$0) in e)' '$exclude' '$list' | tac > '$work/p'"
row extract-containing "'$cli' extract-containing '$list' --keywords '$keywords' -o '$work/o'" \
    "grep -iF $greps '$list' | LC_ALL=en_US.UTF-8 sort -f -u > '$work/p'"
row append-suffix "'$cli' append-suffix '$list' -o '$work/o'" "sed 's/\r\$/,\r/' '$list' > '$work/p'"

# Extraction and rewriting: addresses from the 20 MB text, the rest on the list.
row extract-from-text "'$cli' extract-from-text '$text' -o '$work/o'" \
    "LC_ALL=C grep -oE '[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}' '$text' | sort -u > '$work/p'"
row extract-domains-count "'$cli' extract-domains --count '$list' -o '$work/o'" \
    "awk 'NF {n[\"@\" tolower(substr(\$0, index(\$0, \"@\") + 1))]++} END {for (d in n) print d \",\" n[d]}' '$list' > '$work/p'"
row extract-domains "'$cli' extract-domains '$list' -o '$work/o'" \
    "awk 'NF {n[\"@\" tolower(substr(\$0, index(\$0, \"@\") + 1))]} END {for (d in n) print d}' '$list' | LC_ALL=en_US.UTF-8 sort > '$work/p'"
row extract-user-names "'$cli' extract-user-names '$list' -o '$work/o'" \
    "awk 'NF {i = index(\$0, \"@\"); print tolower(i ? substr(\$0, 1, i - 1) : \$0)}' '$list' | LC_ALL=en_US.UTF-8 sort -u > '$work/p'"
row strip-illegal-chars "'$cli' strip-illegal-chars '$list' -o '$work/o'" \
    "LC_ALL=C sed -E 's/--//g; s/\.\.//g; s/[^-.0-9@A-Z_a-z]//g; s/^\.//; s/\.\$//; s/^_//; s/_\$//; s/^-//; s/-\$//' '$list' > '$work/p'"
row drop-invalid-addresses "'$cli' drop-invalid-addresses '$list' -o '$work/o'" \
    "tr -d '\r' < '$list' | LC_ALL=C grep -vE '[^-.0-9@A-Z_a-z]|--|\.\.|^[-._]|[-._]\$' > '$work/p'"
row to-upper-case "'$cli' to-upper-case '$list' -o '$work/o'" "tr a-z A-Z < '$list' > '$work/p'"
row to-lower-case "'$cli' to-lower-case '$list' -o '$work/o'" "tr A-Z a-z < '$list' > '$work/p'"

# The window during a long run: the longest time its event loop went without turning while a
# 3,000,000-line sort ran on the worker thread (median of three runs).
if [[ window-stall =~ $pattern ]]; then
    [ -f "$data/list-3000000.txt" ] || python3 "$root/bench/generate.py" "$data" --lines 3000000 --only-list
    stalls=()
    for _ in 1 2 3; do
        stalls+=("$(QT_QPA_PLATFORM=offscreen "$build/bench/window_stall_bench" "$data/list-3000000.txt" 2>/dev/null |
            awk '/longest-stall-ms/ {print $2}')")
    done
    median=$(printf '%s\n' "${stalls[@]}" | sort -n | sed -n 2p)
    printf '%-26s %8sms  (runs: %s; goal under 50 ms)\n' window-stall-3M-sort "$median" "${stalls[*]}"
fi
