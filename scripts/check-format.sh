#!/usr/bin/env bash
# Checks that every C++ file git knows of (tracked, or new and not ignored) is formatted as .clang-format
# says, with clang-format 14: other versions format differently. Names each file that is not;
# `clang-format-14 -i FILE` mends it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format || true)}
if [ -z "$tool" ]; then
    echo "clang-format 14 is not installed (scripts/test.sh installs it)" >&2
    exit 1
fi
if ! "$tool" --version | grep -q "version 14\."; then
    echo "$tool is not clang-format 14: $("$tool" --version)" >&2
    exit 1
fi
cd "$root"
files=()
while IFS= read -r -d '' file; do
    [ -f "$file" ] && files+=("$file") # a tracked file deleted in the work tree is not there to check
done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
if [ ${#files[@]} -eq 0 ]; then
    echo "no C++ files found: $root is not a git work tree" >&2
    exit 1
fi
"$tool" --dry-run -Werror "${files[@]}"
echo "${#files[@]} files formatted as .clang-format says"
