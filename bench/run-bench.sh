#!/usr/bin/env bash
# Times listora-cli operations beside the commands a user would pick instead, in one run, on generated
# data, and prints each pair with its ratio and peak memory. The two commands of a row take turns, so
# that both meet the same load. Usage: bench/run-bench.sh [ROW-PATTERN]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
"$root/scripts/ensure-packages.sh" "${BUILD_PACKAGES[@]}" python3 time gawk mawk locales ripgrep
pattern=${1:-.}

# Listora and the locale-aware peers sort in real locales; generate them once.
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

# Wall time (seconds) and peak memory (MB) of one run of a shell command.
run_once() {
    local start
    start=$EPOCHREALTIME
    /usr/bin/time -f "%M" -o "$work/time" bash -c "$1" >/dev/null 2>&1 || true
    awk -v a="$start" -v b="$EPOCHREALTIME" -v kb="$(tail -1 "$work/time")" 'BEGIN{printf "%.4f %d\n", b - a, kb / 1024}'
}

# A row: ours and the peer in turn, RUNS times each (5 unless given); the best time of each, its peak
# memory, and the ratio of the two.
row() {
    local name=$1 ours=$2 peer=$3 runs=${4:-5}
    [[ $name =~ $pattern ]] || return 0
    local t1=9e9 m1=0 t2=9e9 m2=0 t m
    for ((i = 0; i < runs; i++)); do
        read -r t m < <(run_once "$ours")
        awk -v a="$t" -v b="$t1" 'BEGIN{exit !(a < b)}' && t1=$t
        ((m > m1)) && m1=$m
        read -r t m < <(run_once "$peer")
        awk -v a="$t" -v b="$t2" 'BEGIN{exit !(a < b)}' && t2=$t
        ((m > m2)) && m2=$m
    done
    # The peer command goes through the environment: awk -v would read its backslashes as escapes.
    PEER=$peer awk -v n="$name" -v a="$t1" -v ma="$m1" -v b="$t2" -v mb="$m2" 'BEGIN{
        printf "%-30s %8.3fs %6dMB %8.3fs %6dMB %6.2f %6.2f  %s\n", n, a, ma, b, mb, a / b, (mb ? ma / mb : 0), ENVIRON["PEER"]}'
}

printf '%-30s %9s %8s %9s %8s %6s %6s  %s\n' row listora peak peer peak time× mem× "peer command"
echo "load at start: $(cut -d' ' -f1-3 /proc/loadavg)"

# Whole-list operations. Listora orders by the locale's collation; the peers in the C locale order
# bytes, the fastest there is.
for locale_peer in C en_US.UTF-8; do
    tag=${locale_peer%%.*}
    row "remove-duplicates/$tag" "LC_ALL=en_US.UTF-8 '$cli' remove-duplicates '$list' -o '$work/o'" \
        "LC_ALL=$locale_peer sort -f -u '$list' > '$work/p'"
    row "sort-addresses/$tag" "LC_ALL=en_US.UTF-8 '$cli' sort-addresses '$list' -o '$work/o'" \
        "LC_ALL=$locale_peer sort -f '$list' > '$work/p'"
    row "group-by-domain/$tag" "LC_ALL=en_US.UTF-8 '$cli' group-by-domain '$list' -o '$work/o'" \
        "LC_ALL=$locale_peer sort -f -t@ -k2,2 '$list' > '$work/p'"
done
# The list with one line in ten holding a non-ASCII display name, which the ASCII ranks do not cover.
if [[ sort-addresses/non-ascii =~ $pattern || remove-duplicates/non-ascii =~ $pattern ]]; then
    [ -f "$data/non-ascii-1000000.txt" ] || python3 "$root/bench/generate.py" "$data" --non-ascii 1000000
    mixed=$data/non-ascii-1000000.txt
    row sort-addresses/non-ascii "LC_ALL=en_US.UTF-8 '$cli' sort-addresses '$mixed' -o '$work/o'" \
        "LC_ALL=C sort -f '$mixed' > '$work/p'" 7
    row remove-duplicates/non-ascii "LC_ALL=en_US.UTF-8 '$cli' remove-duplicates '$mixed' -o '$work/o'" \
        "LC_ALL=C sort -f -u '$mixed' > '$work/p'" 7
fi
# Orders that make the list's quicksort (middle pivot) lopsided, at 200,000 and 1,000,000 lines, beside the
# C-locale sort. The cleaned lists are Listora's own output, as a user's would be.
orders="twice upper-copy pivot-adversary sorted reversed organ-pipe all-equal"
for n in 200000 1000000; do
    wanted=0
    for order in $orders; do
        [[ sort-addresses/$order/$n =~ $pattern || remove-duplicates/$order/$n =~ $pattern ]] && wanted=1
    done
    ((wanted)) || continue
    if [ ! -f "$data/all-equal-$n.txt" ]; then
        for m in $((n / 2)) $n; do
            [ -f "$data/distinct-$m.txt" ] || python3 "$root/bench/generate.py" "$data" --distinct $m
            LC_ALL=en_US.UTF-8 "$cli" remove-duplicates "$data/distinct-$m.txt" -o "$data/clean-$m.txt" >/dev/null
        done
        python3 "$root/bench/generate.py" "$data" --orders $n
    fi
    turns=$((n < 1000000 ? 7 : 3)) # the short rows are the noisy ones
    for order in $orders; do
        input=$data/$order-$n.txt
        row "sort-addresses/$order/$n" "LC_ALL=en_US.UTF-8 '$cli' sort-addresses '$input' -o '$work/o'" \
            "LC_ALL=C sort -f '$input' > '$work/p'" $turns
        row "remove-duplicates/$order/$n" "LC_ALL=en_US.UTF-8 '$cli' remove-duplicates '$input' -o '$work/o'" \
            "LC_ALL=C sort -f -u '$input' > '$work/p'" $turns
    done
done

row split-output "'$cli' split-output --lines 200000 '$list' -o '$work/o.txt'" "split -l 200000 '$list' '$work/p'"

# Streaming operations, against the plain tools.
row merge-files "'$cli' merge-files '$list' -o '$work/o'" "cat '$list' > '$work/p'" 9
row count-addresses "'$cli' count-addresses '$list'" "wc -l '$list'" 9
row append-suffix "'$cli' append-suffix '$list' -o '$work/o'" "sed 's/\r\$/,\r/' '$list' > '$work/p'"
row to-upper-case "'$cli' to-upper-case '$list' -o '$work/o'" "tr a-z A-Z < '$list' > '$work/p'"
row to-lower-case "'$cli' to-lower-case '$list' -o '$work/o'" "tr A-Z a-z < '$list' > '$work/p'"
row strip-illegal-chars "'$cli' strip-illegal-chars '$list' -o '$work/o'" \
    "LC_ALL=C sed -E 's/--//g; s/\.\.//g; s/[^-.0-9@A-Z_a-z]//g; s/^\.//; s/\.\$//; s/^_//; s/_\$//; s/^-//; s/-\$//' '$list' > '$work/p'" 7

row strip-illegal-chars/tr "'$cli' strip-illegal-chars '$list' -o '$work/o'" \
    "LC_ALL=C tr -cd -- '-.0-9@A-Z_a-z\r\n' < '$list' > '$work/p'" 7

# Filters against the 300,000-line exclude list, and the C-locale awk hash (mawk, the faster awk).
hash='NR==FNR{e[tolower($0)];next} !(tolower($0) in e)'
firstPerDomain='{k=tolower(substr($0, index($0, "@") + 1))} /[^ \t\r]/ && !(k in s) {s[k]; print}'
row exclude-list "LC_ALL=en_US.UTF-8 '$cli' exclude-list '$list' --exclude '$exclude' -o '$work/o'" \
    "LC_ALL=C mawk '$hash' '$exclude' '$list' > '$work/p'"
# A short exclude list: memory then holds little more than a piece of the list at a time.
head -1000 "$exclude" >"$work/exclude-1000"
row exclude-list/1000 "LC_ALL=en_US.UTF-8 '$cli' exclude-list '$list' --exclude '$work/exclude-1000' -o '$work/o'" \
    "LC_ALL=C mawk '$hash' '$work/exclude-1000' '$list' > '$work/p'"
row extract-new-addresses "LC_ALL=en_US.UTF-8 '$cli' extract-new-addresses '$list' --exclude '$exclude' -o '$work/o'" \
    "LC_ALL=C mawk '$hash' '$exclude' '$list' | tac > '$work/p'"
row one-per-domain "LC_ALL=en_US.UTF-8 '$cli' one-per-domain '$list' -o '$work/o'" \
    "LC_ALL=C mawk '$firstPerDomain' '$list' > '$work/p'"

# Keywords: the cost of 10,000 keywords against 10 (half of the many taken from the list itself).
few="ADMIN,SALES,.CN,X-RAY,NEWS,INFO,JOBS,TEAM,DEV,OPS"
python3 - "$list" >"$work/many" <<'PY'
import random, sys
rng = random.Random(7)
lines = [l.strip() for l in open(sys.argv[1], encoding="latin-1") if "@" in l]
words = set()
while len(words) < 5000:
    user, _, domain = rng.choice(lines).partition("@")
    words.add(rng.choice([user, domain, domain.split(".")[0]]).upper())
while len(words) < 10000:
    words.add("".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") for _ in range(rng.randint(4, 9))))
print(",".join(sorted(words)), end="")
PY
row delete-by-keywords/10 "LC_ALL=en_US.UTF-8 '$cli' delete-by-keywords '$list' --keywords '$few' -o '$work/o'" \
    "LC_ALL=C grep -viF -e '${few//,/"' -e '"}' '$list' > '$work/p'" 7
for op in delete-by-keywords extract-containing; do
    row "$op/10000-vs-10" "LC_ALL=en_US.UTF-8 '$cli' $op '$list' --keywords \"\$(cat '$work/many')\" -o '$work/o'" \
        "LC_ALL=en_US.UTF-8 '$cli' $op '$list' --keywords '$few' -o '$work/p'"
done

# Extraction: addresses from the 20 MB text; user names and domains from the list.
row extract-from-text "LC_ALL=en_US.UTF-8 '$cli' extract-from-text '$text' -o '$work/o'" \
    "LC_ALL=C grep -oE '[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}' '$text' | LC_ALL=C sort -u > '$work/p'"
addressPattern='[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}'
row extract-from-text/rg "LC_ALL=en_US.UTF-8 '$cli' extract-from-text '$text' -o '$work/o'" \
    "rg -o '$addressPattern' '$text' | LC_ALL=C sort -u > '$work/p'" 7
# 100 MB of text: memory holds what tells a new address from one already written, against the
# addresses themselves (the bytes of the output).
if [[ extract-from-text/100MB =~ $pattern ]]; then
    [ -f "$data/text-100mb.txt" ] || python3 "$root/bench/generate.py" "$data" --text-mb 100
    row extract-from-text/100MB "LC_ALL=en_US.UTF-8 '$cli' extract-from-text '$data/text-100mb.txt' -o '$work/o'" \
        "rg -o '$addressPattern' '$data/text-100mb.txt' | LC_ALL=C sort -u > '$work/p'" 3
    echo "extract-from-text/100MB: $(wc -l <"$work/o") addresses, $(($(wc -c <"$work/o") / 1048576)) MB of output"
fi
row extract-domains-count "LC_ALL=en_US.UTF-8 '$cli' extract-domains --count '$list' -o '$work/o'" \
    "LC_ALL=C mawk 'NF {n[\"@\" tolower(substr(\$0, index(\$0, \"@\") + 1))]++} END {for (d in n) print d \",\" n[d]}' '$list' > '$work/p'"
row extract-user-names "LC_ALL=en_US.UTF-8 '$cli' extract-user-names '$list' -o '$work/o'" \
    "LC_ALL=C mawk 'NF {i = index(\$0, \"@\"); print tolower(i ? substr(\$0, 1, i - 1) : \$0)}' '$list' | LC_ALL=C sort -u > '$work/p'"
row drop-invalid-addresses "'$cli' drop-invalid-addresses '$list' -o '$work/o'" \
    "tr -d '\r' < '$list' | LC_ALL=C grep -vE '[^-.0-9@A-Z_a-z]|--|\.\.|^[-._]|[-._]\$' > '$work/p'"

# The cleaning recipe with its default steps (trim, blanks, malformed, repeats in input order) beside
# remove-duplicates alone.
row clean-vs-remove-duplicates "LC_ALL=en_US.UTF-8 '$cli' clean '$list' -o '$work/o'" \
    "LC_ALL=en_US.UTF-8 '$cli' remove-duplicates '$list' -o '$work/p'" 7

# Records: the list as the email column of a 1,000,000-record CSV (names with commas quoted), beside
# the same operation on the bare column.
if [[ records =~ $pattern ]]; then
    records=$data/records-1000000.csv
    column=$data/records-1000000-email.txt
    [ -f "$records" ] || python3 - "$list" "$records" "$column" <<'PY'
import csv, random, sys
rng = random.Random(11)
with open(sys.argv[1], encoding="latin-1", newline="") as source, \
        open(sys.argv[2], "w", encoding="latin-1", newline="") as table, \
        open(sys.argv[3], "w", encoding="latin-1", newline="") as bare:
    out = csv.writer(table, lineterminator="\r\n")
    out.writerow(["name", "email", "city"])
    for n, line in enumerate(source):
        email = line.rstrip("\r\n")
        if "\r" in email or "\n" in email:
            continue
        name = f"Lee, Al {n}" if rng.random() < 0.2 else f"Ann {n}"
        out.writerow([name, email, f"City {n % 100}"])
        bare.write(email + "\r\n")
PY
    for op in remove-duplicates sort-addresses drop-invalid-addresses "exclude-list --exclude '$exclude'" clean; do
        row "records/${op%% *}" "LC_ALL=en_US.UTF-8 '$cli' $op --column email '$records' -o '$work/o'" \
            "LC_ALL=en_US.UTF-8 '$cli' $op '$column' -o '$work/p'" 7
    done
fi

# Ten million lines (261 MB) for the sorts, three turns each.
if [[ 10M =~ $pattern ]]; then
    [ -f "$data/list-10000000.txt" ] || python3 "$root/bench/generate.py" "$data" --lines 10000000 --only-list
    big=$data/list-10000000.txt
    row "remove-duplicates/10M/C" "LC_ALL=en_US.UTF-8 '$cli' remove-duplicates '$big' -o '$work/o'" \
        "LC_ALL=C sort -f -u '$big' > '$work/p'" 3
    row "sort-addresses/10M/C" "LC_ALL=en_US.UTF-8 '$cli' sort-addresses '$big' -o '$work/o'" \
        "LC_ALL=C sort -f '$big' > '$work/p'" 3
    row "clean-vs-remove-duplicates/10M" "LC_ALL=en_US.UTF-8 '$cli' clean '$big' -o '$work/o'" \
        "LC_ALL=en_US.UTF-8 '$cli' remove-duplicates '$big' -o '$work/p'" 7
    row "group-by-domain/10M/C" "LC_ALL=en_US.UTF-8 '$cli' group-by-domain '$big' -o '$work/o'" \
        "LC_ALL=C sort -f -t@ -k2,2 '$big' > '$work/p'" 3
fi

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
    printf '%-30s %8sms  (runs: %s; goal under 50 ms)\n' window-stall-3M-sort "$median" "${stalls[*]}"
fi
echo "load at end: $(cut -d' ' -f1-3 /proc/loadavg)"
