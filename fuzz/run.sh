#!/usr/bin/env bash
# Runs fuzz targets for a bounded time each, one after the other.
#
#   fuzz/run.sh BUILD_DIR SECONDS [target...]
#
# FUZZ_JOBS targets run at a time (default 2, one per core).
# Each target starts from its committed seeds (fuzz/corpus/<target>) plus
# what earlier runs added (fuzz/corpus-run/<target>, not committed). A
# crash, a sanitizer report, a leak, a run slower than 10 s or above 2 GB
# of memory is a finding: its input is kept as fuzz/artifacts/<kind>-<hash>
# and the script exits with status 1 after trying every target.
set -u
build=${1:?build directory}
seconds=${2:?seconds per target}
shift 2
cd "$(dirname "$0")/.."
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(genbank records location config zorv_head plage_records etat_records run)

# Largest input tried, per target.
max_len() {
    case "$1" in
        genbank|records|run) echo 16384 ;;
        location) echo 512 ;;
        *) echo 4096 ;;
    esac
}

mkdir -p fuzz/artifacts
jobs=${FUZZ_JOBS:-2}

# One target; its status is its verdict.
run_one() {
    local t=$1 bin=$build/fuzz_$1
    [ -x "$bin" ] || { echo "fuzz: $bin not built" >&2; return 2; }
    local work=fuzz/corpus-run/$t
    mkdir -p "$work"
    local log=fuzz/artifacts/$t.log
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$bin" "$work" "fuzz/corpus/$t" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -malloc_limit_mb=2048 -max_len="$(max_len "$t")" \
        -artifact_prefix="fuzz/artifacts/$t-" -print_final_stats=1 >"$log" 2>&1
}

# Report of one finished target, in the order the targets were named.
report() {
    local t=$1 status=$2 log=fuzz/artifacts/$1.log
    echo "fuzz: $t for ${seconds}s"
    grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$log" 2>/dev/null | tail -2 | sed "s/^/fuzz: $t: /"
    if [ "$status" -ne 0 ]; then
        echo "fuzz: $t: FINDING (status $status), see $log" >&2
        grep -m5 -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" >&2
        failed+=("$t")
    fi
}

failed=()
i=0
while [ $i -lt ${#targets[@]} ]; do
    batch=("${targets[@]:$i:$jobs}")
    pids=()
    for t in "${batch[@]}"; do
        run_one "$t" &
        pids+=($!)
    done
    for k in "${!batch[@]}"; do
        wait "${pids[$k]}"
        report "${batch[$k]}" $?
    done
    i=$((i + jobs))
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: findings in: ${failed[*]}" >&2
    exit 1
fi
echo "fuzz: no finding"
