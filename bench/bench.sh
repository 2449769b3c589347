#!/usr/bin/env bash
# Speed and memory of varnel at genome scale (make bench).
#
# Builds in release mode, makes the inputs once under bench/data (kept out
# of git), then measures whole-process runs: medians of RUNS runs after one
# warm-up, wall time and peak resident memory, each case side by side with
# its reference in the same invocation.
#
#   B1  annotation map of a 5 Mb GenBank file, against EMBOSS lindna
#   B2  full overlay (curves, range bars, range file) on 5 Mb x 3
#       probabilities, against a floor that parses every number once
#   B3  the same as B2 at 50 Mb (skipped with BENCH_SKIP_B3=1)
#   B4  a window starting at 90% of the 5 Mb results
#
# Environment: RUNS (default 5), SHARED_BENCH (the folder of the shared
# input generators and lindna driver; default ../shared/bench).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
RUNS=${RUNS:-5}
REL=${REL:-build-release}
DATA=bench/data
OUT=bench/out
SHARED_BENCH=${SHARED_BENCH:-$top/../shared/bench}
mkdir -p "$DATA" "$OUT"

say() { printf '%s\n' "$*" >&2; }

cmake -S . -B "$REL" -DCMAKE_BUILD_TYPE=Release -DVARNEL_TESTS=OFF >/dev/null
cmake --build "$REL" -j2 >/dev/null
VARNEL=$top/$REL/varnel
MEASURE=$top/$REL/bench/measure
FLOOR=$top/$REL/bench/floor
ZORVGEN=$top/$REL/tools/zorvgen

[ -d "$SHARED_BENCH" ] || { say "bench: $SHARED_BENCH not found (set SHARED_BENCH)"; exit 1; }
if ! command -v lindna >/dev/null 2>&1; then
    if [ "$(id -u)" = 0 ]; then
        say "bench: installing emboss (lindna)"
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq emboss >/dev/null 2>&1 ||
            { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq emboss >/dev/null; }
    else
        say "bench: lindna missing: apt-get install emboss"; exit 1
    fi
fi

make_inputs() {   # length tag
    local n=$1 tag=$2
    [ -s "$DATA/big$tag.gb" ] || { say "bench: making big$tag.gb"; python3 "$SHARED_BENCH/make_big_genbank.py" --length "$n" > "$DATA/big$tag.gb"; }
    [ -s "$DATA/results$tag.txt" ] || { say "bench: making results$tag.txt"; "$ZORVGEN" --length "$n" --regimes 3 --seed 1 > "$DATA/results$tag.txt"; }
}
make_inputs 5000000 5m
make_inputs 500000 500k
[ "${BENCH_SKIP_B3:-0}" = 1 ] || make_inputs 50000000 50m
printf 'start 4500001\n' > "$DATA/deep5m.conf"
printf 'start 45000001\n' > "$DATA/deep50m.conf"
printf 'y\n' > "$DATA/yes.txt"

# measure -> "wall rss status"
m() { "$MEASURE" "$RUNS" 1 --stdin "$DATA/yes.txt" --quiet -- "$@"; }
field() { echo "$1" | cut -d' ' -f"$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { print (r <= t ? "met" : "NOT MET") }'; }
row() { printf '| %-4s | %-44s | %9s | %8s | %-44s |\n' "$@"; }

b1v=$(m "$VARNEL" -gif "$OUT/b1.gif" -seq "$DATA/big5m.gb")
b1l=$(m sh "$SHARED_BENCH/lindna_map.sh" "$DATA/big5m.gb" "$OUT/b1lindna" 10 gif)
b2v=$(m "$VARNEL" -gif "$OUT/b2.gif" -seq "$DATA/big5m.gb" -zorv "$DATA/results5m.txt" -plage "$OUT/b2.plage")
b2f=$(m "$FLOOR" "$DATA/results5m.txt")
b4v=$(m "$VARNEL" -gif "$OUT/b4.gif" -seq "$DATA/big5m.gb" -zorv "$DATA/results5m.txt" -conf "$DATA/deep5m.conf")

echo
echo "varnel benchmark, $(date -u +%Y-%m-%d), $(nproc) cores, medians of $RUNS runs after 1 warm-up"
echo
row case "command" "wall (s)" "RSS MiB" "ratio (target)"
row ---- "--------------------------------------------" "---------" "--------" "--------------------------------------------"
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
r1=$(ratio "$(field "$b1v" 1)" "$(field "$b1l" 1)")
row B1 "varnel -seq big5m.gb" "$(field "$b1v" 1)" "$(mib "$(field "$b1v" 2)")" "varnel/lindna $r1 (<= 0.5: $(verdict "$r1" 0.5))"
row "" "lindna (conversion included)" "$(field "$b1l" 1)" "$(mib "$(field "$b1l" 2)")" ""
r2=$(ratio "$(field "$b2v" 1)" "$(field "$b2f" 1)")
b2mem=$(mib "$(field "$b2v" 2)")
row B2 "varnel -seq 5m -zorv 5m x 3 -plage" "$(field "$b2v" 1)" "$b2mem" "varnel/floor $r2 (<= 1.5: $(verdict "$r2" 1.5))"
row "" "floor (from_chars, 1 MiB blocks)" "$(field "$b2f" 1)" "$(mib "$(field "$b2f" 2)")" "RSS $b2mem MiB (<= 48: $(verdict "$b2mem" 48))"
if [ "${BENCH_SKIP_B3:-0}" != 1 ]; then
    b3v=$(m "$VARNEL" -gif "$OUT/b3.gif" -seq "$DATA/big50m.gb" -zorv "$DATA/results50m.txt" -plage "$OUT/b3.plage")
    b3f=$(m "$FLOOR" "$DATA/results50m.txt")
    per=$(ratio "$(ratio "$(field "$b3v" 1)" 10)" "$(field "$b2v" 1)")
    memr=$(ratio "$(field "$b3v" 2)" "$(field "$b2v" 2)")
    row B3 "varnel -seq 50m -zorv 50m x 3 -plage" "$(field "$b3v" 1)" "$(mib "$(field "$b3v" 2)")" "time/base vs B2 $per (<= 1.15: $(verdict "$per" 1.15))"
    row "" "floor 50m" "$(field "$b3f" 1)" "$(mib "$(field "$b3f" 2)")" "RSS vs B2 $memr (<= 1.1: $(verdict "$memr" 1.1))"
fi
# B4: the cost of the skipped 90% against the floor's cost of the same part.
skip=$(awk -v d="$(field "$b4v" 1)" -v full="$(field "$b2v" 1)" -v f="$(field "$b2f" 1)" \
    'BEGIN { s = d - full * 0.1; if (s < 0) s = 0; printf "%.3f", s / (f * 0.9) }')
row B4 "varnel, start at 90% of 5m" "$(field "$b4v" 1)" "$(mib "$(field "$b4v" 2)")" "skip/floor(skipped) $skip (<= 0.5: $(verdict "$skip" 0.5))"
echo
if [ -x "$top/$REL/bench/varnel-shapes" ]; then
    echo "B2 shapes: $("$top/$REL/bench/varnel-shapes" -gif "$OUT/b2s.gif" -seq "$DATA/big5m.gb" -zorv "$DATA/results5m.txt" -plage "$OUT/b2s.plage" < "$DATA/yes.txt" 2>&1 >/dev/null | sed -n 's/^shapes: //p')"
fi
echo "B2 GIF: $(stat -c %s "$OUT/b2.gif") bytes"
if command -v valgrind >/dev/null 2>&1; then
    valgrind --tool=callgrind --callgrind-out-file="$OUT/callgrind.out" "$VARNEL" -gif "$OUT/cg.gif" \
        -seq "$DATA/big500k.gb" -zorv "$DATA/results500k.txt" -plage "$OUT/cg.plage" < "$DATA/yes.txt" \
        > /dev/null 2> "$OUT/callgrind.log" || true
    echo "callgrind, B2 on 500 kb: $(grep -o 'Collected : [0-9]*' "$OUT/callgrind.log" | awk '{print $3}') instructions"
fi
