#!/usr/bin/env bash
# Lays out the C++ files of the tree with clang-format (.clang-format).
#   tools/format.sh [FILE...]          rewrite the files given (paths from the top of the tree), or every file
#   tools/format.sh --check [FILE...]  list the files that are not laid out, status 1 if any
# A Latin-1 letter written as a hex escape cannot be followed directly by a
# hex digit in the same literal ("cr\xe9ation" is one escape too many); it
# is written as an octal escape instead ("cr\351ation"), which clang-format
# does not split.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = --check ]; then
    check=1
    shift
fi
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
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
