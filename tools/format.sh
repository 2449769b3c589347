#!/usr/bin/env bash
# Lays out every C++ file of the tree with clang-format (.clang-format).
#   tools/format.sh           rewrite the files
#   tools/format.sh --check   list the files that are not laid out, status 1 if any
# A Latin-1 letter written as a hex escape cannot be followed directly by a
# hex digit in the same literal ("cr\xe9ation" is one escape too many); it
# is written as an octal escape instead ("cr\351ation"), which clang-format
# does not split.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
[ "${1:-}" = --check ] && check=1
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ $check = 1 ]; then
    bad=0
    for f in "${files[@]}"; do
        clang-format "$f" | cmp -s - "$f" || { echo "$f"; bad=1; }
    done
    exit $bad
fi
for f in "${files[@]}"; do
    perl -pi -e 's/\\x([0-9a-fA-F]{2})" "/sprintf("\\%03o", hex($1))/ge' "$f"
    clang-format -i "$f"
done
