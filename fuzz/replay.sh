#!/usr/bin/env bash
# Replays the fuzz corpora as command lines, as a user would run them, on a
# build of the program (the sanitizer build of make check-asan by default),
# with every output format written. A run must end with status 0 or 1 and
# no sanitizer report; anything else is a finding, kept as
# fuzz/artifacts/replay-<target>-<file> with the command line that shows it.
#
#   fuzz/replay.sh [VARNEL] [target...]
#
# Targets: genbank, records, run, config, zorv_head (the others' inputs are
# parts of a file, not files). Prints a line per target: files replayed,
# statuses seen, findings.
set -u
cd "$(dirname "$0")/.."
bin=$(readlink -f "${1:-build-asan/varnel}")
shift || true
[ -x "$bin" ] || { echo "replay: $bin not built (make check-asan)" >&2; exit 2; }
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(genbank records run config zorv_head)

work=$(mktemp -d "${TMPDIR:-/tmp}/varnel-replay-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p fuzz/artifacts
export ASAN_OPTIONS=detect_leaks=1:exitcode=86:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86

# Writes the parts of a whole-run input (GenBank, configuration, results,
# separated by lines "@@@") as files, and the options that name them.
split_run() {
    python3 - "$1" "$work" <<'EOF'
import sys
data = open(sys.argv[1], 'rb').read()
parts = data.split(b'\n@@@\n', 2)
names = ['seq.gb', 'conf', 'res.zorv']
opts = ['-seq', '-conf', '-zorv']
args = []
for i, part in enumerate(parts):
    if i == 0 and not part and len(parts) == 3:
        continue
    open(sys.argv[2] + '/' + names[i], 'wb').write(part)
    args += [opts[i], sys.argv[2] + '/' + names[i]]
if len(parts) == 3:
    args += ['-plage', sys.argv[2] + '/ranges']
print('\n'.join(args))
EOF
}

findings=0
for t in "${targets[@]}"; do
    dir=fuzz/corpus/$t
    [ -d "$dir" ] || { echo "replay: no corpus $dir" >&2; continue; }
    n=0
    declare -A statuses=()
    bad=0
    for f in "$dir"/*; do
        n=$((n + 1))
        rm -f "$work"/seq.gb "$work"/conf "$work"/res.zorv
        case $t in
            genbank) args=(-seq "$f") ;;
            records) args=(-seq "$f" -record all) ;;
            config) args=(-seq examples/NC_005816.gb -conf "$f") ;;
            zorv_head) tail -c +2 "$f" > "$work/res.zorv"; args=(-zorv "$work/res.zorv") ;;
            run) mapfile -t args < <(split_run "$f") ;;
        esac
        args+=(-gif "$work/m.gif" -o "$work/m.svg" -o "$work/m.pdf")
        timeout 60 "$bin" "${args[@]}" < /dev/null > /dev/null 2> "$work/err"
        status=$?
        statuses[$status]=$((${statuses[$status]:-0} + 1))
        if { [ "$status" != 0 ] && [ "$status" != 1 ]; } ||
            grep -q -E 'Sanitizer|runtime error' "$work/err"; then
            bad=$((bad + 1))
            keep=fuzz/artifacts/replay-$t-$(basename "$f")
            cp "$f" "$keep"
            { echo "status $status: $bin ${args[*]}"; cat "$work/err"; } > "$keep.txt"
            echo "replay: $t: $(basename "$f"): status $status, see $keep.txt" >&2
        fi
    done
    seen=""
    for s in "${!statuses[@]}"; do seen="$seen status $s: ${statuses[$s]};"; done
    echo "replay: $t: $n files;$seen findings: $bad"
    unset statuses
    findings=$((findings + bad))
done
[ "$findings" = 0 ] || exit 1
