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
#   B4  a window starting at 90% of the 5 Mb results; the cost of the skip
#       is the run less the same window drawn from a file that holds only
#       its records, against the floor's cost of the skipped records
#   B5  the annotation map of B1 read from the gzip-compressed file, against
#       the same run on the plain file (the GIFs must be the same bytes)
#   B6  the map of B2 written as SVG, as PDF and as a PNG at scale 4, each
#       against the GIF run side by side (at most 1.5 times), the SVG's size
#   B7  the map of B1 drawn with examples/publication.conf, against B1's
#       run without it side by side (at most 1.3 times)
#
# Then the shape counts and GIF sizes of B2 and B3, and a callgrind
# instruction count of B2 on 500 kb.
#
# The GenBank files come from bench/gen/make_big_genbank.py, tiling the real
# records of tests/data. The results files come from tools/zorvgen -mode
# smooth, which writes the same bytes as bench/gen/make_results.py (regimes
# taking turns in segments, smooth logistic steps, slowly drifting minor
# regimes), ten times faster: one generator for 5 Mb and 50 Mb. B1's
# reference is bench/gen/lindna_map.sh. Needs python3 (standard library
# only) and EMBOSS lindna; as root, installs them with apt-get if missing.
#
# Environment: RUNS (default 5), RUNS_B3 (default 3), BENCH_SKIP_B3=1,
# BENCH_SMOKE=1 (tiny inputs, one run: checks that the bench works),
# BENCH_GEN (the folder of the input generators and lindna driver; default
# bench/gen), BENCH_FIXTURES (the real GenBank records the big files are
# tiled from; default tests/data). The table is also written to
# bench/out/table.md.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
RUNS=${RUNS:-5}
RUNS_B3=${RUNS_B3:-3}
REL=${REL:-build-release}
DATA=${BENCH_DATA:-bench/data}
OUT=bench/out
GEN=${BENCH_GEN:-$top/bench/gen}
FIXTURES=${BENCH_FIXTURES:-$top/tests/data}
SMOKE=${BENCH_SMOKE:-0}
mkdir -p "$DATA" "$OUT"

say() { printf '%s\n' "$*" >&2; }

say "bench: building in release mode ($REL)"
cmake -S . -B "$REL" -DCMAKE_BUILD_TYPE=Release -DVARNEL_TESTS=OFF -DVARNEL_BENCH=ON >/dev/null
cmake --build "$REL" -j2 >/dev/null
VARNEL=$top/$REL/varnel
SHAPES=$top/$REL/bench/varnel-shapes
MEASURE=$top/$REL/bench/measure
FLOOR=$top/$REL/bench/floor
ZORVGEN=$top/$REL/tools/zorvgen

[ -f "$GEN/make_big_genbank.py" ] && [ -f "$GEN/lindna_map.sh" ] ||
    { say "bench: input generators not found in $GEN (set BENCH_GEN)"; exit 1; }
for f in NC_000932.gb BG_plasmid.gbk NC_005816.gb; do
    [ -f "$FIXTURES/$f" ] || { say "bench: $FIXTURES/$f not found (set BENCH_FIXTURES)"; exit 1; }
done
missing=()
command -v python3 >/dev/null 2>&1 || missing+=(python3)
command -v lindna >/dev/null 2>&1 || missing+=(emboss)
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" = 0 ]; then
        say "bench: installing ${missing[*]}"
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null 2>&1 ||
            { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null; }
    else
        say "bench: missing: apt-get install ${missing[*]}"; exit 1
    fi
fi
# lindna_map.sh runs $PYTHON (default /usr/bin/python3): the one found here.
PYTHON=${PYTHON:-$(command -v python3)}
export PYTHON

# Sizes: the real ones, or tiny ones for a smoke run.
if [ "$SMOKE" = 1 ]; then
    RUNS=1; RUNS_B3=1
    N2=50000; N3=100000; NCG=20000; T2=50k; T3=100k; TCG=20k
else
    N2=5000000; N3=50000000; NCG=500000; T2=5m; T3=50m; TCG=500k
fi

make_inputs() {   # length tag
    local n=$1 tag=$2
    [ -s "$DATA/big$tag.gb" ] || { say "bench: making big$tag.gb"; "$PYTHON" "$GEN/make_big_genbank.py" --length "$n" --data "$FIXTURES" > "$DATA/big$tag.gb"; }
    [ -s "$DATA/results$tag.txt" ] || { say "bench: making results$tag.txt"; "$ZORVGEN" -mode smooth -length "$n" -regimes 3 -seed 1 -o "$DATA/results$tag.txt"; }
}
make_inputs $N2 $T2
[ -s "$DATA/big$T2.gb.gz" ] && [ ! "$DATA/big$T2.gb" -nt "$DATA/big$T2.gb.gz" ] ||
    { say "bench: making big$T2.gb.gz"; gzip -n -c "$DATA/big$T2.gb" > "$DATA/big$T2.gb.gz"; }
make_inputs $NCG $TCG
[ "${BENCH_SKIP_B3:-0}" = 1 ] || make_inputs $N3 $T3
# B4: start at 90%; the same window alone in a file of its own records.
tail10=$((N2 / 10))
deep=$((N2 - tail10 + 1))
printf 'start %d\n' "$deep" > "$DATA/deep$T2.conf"
printf 'start 1\nstop %d\n' "$tail10" > "$DATA/tail$T2.conf"
if [ ! -s "$DATA/tail$T2.txt" ] || [ "$DATA/results$T2.txt" -nt "$DATA/tail$T2.txt" ]; then
    { head -n 3 "$DATA/results$T2.txt"; tail -n "$tail10" "$DATA/results$T2.txt"; } > "$DATA/tail$T2.txt"
fi
printf 'y\n' > "$DATA/yes.txt"

# pair A... --vs B... -> two lines "wall rss status cpu", A and B run in turn
pair() { "$MEASURE" "$RUNS" 1 --stdin "$DATA/yes.txt" --quiet -- "$@"; }
pair3() { "$MEASURE" "$RUNS_B3" 1 --stdin "$DATA/yes.txt" --quiet -- "$@"; }
first() { echo "$1" | sed -n 1p; }
second() { echo "$1" | sed -n 2p; }
field() { echo "$1" | cut -d' ' -f"$2"; }
div() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { print (r <= t ? "met" : "NOT MET") }'; }
check() {   # name result: every run must succeed
    [ "$(field "$2" 3)" = 0 ] || { say "bench: $1 ended with status $(field "$2" 3)"; exit 1; }
}

say "bench: B1"
r=$(pair "$VARNEL" -gif "$OUT/b1.gif" -seq "$DATA/big$T2.gb" \
    --vs sh "$GEN/lindna_map.sh" "$DATA/big$T2.gb" "$OUT/b1lindna" 10 gif)
b1v=$(first "$r"); b1l=$(second "$r"); check B1 "$b1v"; check lindna "$b1l"
say "bench: B2"
r=$(pair "$VARNEL" -gif "$OUT/b2.gif" -seq "$DATA/big$T2.gb" -zorv "$DATA/results$T2.txt" -plage "$OUT/b2.plage" \
    --vs "$FLOOR" "$DATA/results$T2.txt")
b2v=$(first "$r"); b2f=$(second "$r"); check B2 "$b2v"; check floor "$b2f"
say "bench: B4"
r=$(pair "$VARNEL" -gif "$OUT/b4.gif" -seq "$DATA/big$T2.gb" -zorv "$DATA/results$T2.txt" -conf "$DATA/deep$T2.conf" \
    --vs "$VARNEL" -gif "$OUT/b4t.gif" -seq "$DATA/big$T2.gb" -zorv "$DATA/tail$T2.txt" -conf "$DATA/tail$T2.conf")
b4v=$(first "$r"); b4t=$(second "$r"); check B4 "$b4v"; check B4-window "$b4t"
r=$(pair "$FLOOR" "$DATA/results$T2.txt" --vs "$FLOOR" "$DATA/tail$T2.txt")
b4ff=$(first "$r"); b4f=$(second "$r"); check floor "$b4ff"; check floor-window "$b4f"
say "bench: B5"
r=$(pair "$VARNEL" -gif "$OUT/b5.gif" -seq "$DATA/big$T2.gb.gz" \
    --vs "$VARNEL" -gif "$OUT/b5plain.gif" -seq "$DATA/big$T2.gb")
b5v=$(first "$r"); b5p=$(second "$r"); check B5 "$b5v"; check B5-plain "$b5p"
cmp -s "$OUT/b5.gif" "$OUT/b5plain.gif" || { say "bench: B5: the maps of big$T2.gb.gz and big$T2.gb differ"; exit 1; }
say "bench: B6"
# B6: the map of B2 as SVG, as PDF and as a PNG at scale 4, each against
# the GIF run of the same inputs side by side.
b6() { pair "$VARNEL" -o "$OUT/b6.$1" "${@:2}" -seq "$DATA/big$T2.gb" -zorv "$DATA/results$T2.txt" \
    --vs "$VARNEL" -gif "$OUT/b6.gif" -seq "$DATA/big$T2.gb" -zorv "$DATA/results$T2.txt"; }
r=$(b6 svg); b6s=$(first "$r"); b6sg=$(second "$r"); check B6-svg "$b6s"; check B6-gif "$b6sg"
r=$(b6 pdf); b6p=$(first "$r"); b6pg=$(second "$r"); check B6-pdf "$b6p"; check B6-gif "$b6pg"
r=$(b6 png -scale 4); b6n=$(first "$r"); b6ng=$(second "$r"); check B6-png "$b6n"; check B6-gif "$b6ng"
say "bench: B7"
# B7: the annotation map of B1 with examples/publication.conf (lanes,
# labels, numbered ticks, further kinds, feature colours) against B1's run
# without it, side by side.
r=$(pair "$VARNEL" -gif "$OUT/b7.gif" -seq "$DATA/big$T2.gb" -conf examples/publication.conf \
    --vs "$VARNEL" -gif "$OUT/b7plain.gif" -seq "$DATA/big$T2.gb")
b7v=$(first "$r"); b7p=$(second "$r"); check B7 "$b7v"; check B7-plain "$b7p"
if [ "${BENCH_SKIP_B3:-0}" != 1 ]; then
    say "bench: B3"
    r=$(pair3 "$VARNEL" -gif "$OUT/b3.gif" -seq "$DATA/big$T3.gb" -zorv "$DATA/results$T3.txt" -plage "$OUT/b3.plage" \
        --vs "$FLOOR" "$DATA/results$T3.txt")
    b3v=$(first "$r"); b3f=$(second "$r"); check B3 "$b3v"; check floor-B3 "$b3f"
fi

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
{
echo "varnel benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), $cpu, $(nproc) cores, $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo);"
echo "medians of $RUNS runs ($RUNS_B3 for B3) after 1 warm-up, inputs in the page cache$([ "$SMOKE" = 1 ] && echo ", SMOKE RUN ON TINY INPUTS")"
echo
printf '| %-4s | %-44s | %8s | %8s | %8s | %-48s |\n' case command "wall (s)" "cpu (s)" "RSS MiB" "ratio of wall times (target)"
printf '|%s|%s|%s|%s|%s|%s|\n' ------ ---------------------------------------------- ---------- ---------- ---------- --------------------------------------------------
row() { printf '| %-4s | %-44s | %8s | %8s | %8s | %-48s |\n' "$1" "$2" "$(field "$3" 1)" "$(field "$3" 4)" "$(mib "$(field "$3" 2)")" "$4"; }
r1=$(div "$(field "$b1v" 1)" "$(field "$b1l" 1)")
row B1 "varnel -seq big$T2.gb" "$b1v" "varnel/lindna $r1 (<= 0.5: $(verdict "$r1" 0.5))"
row "" "lindna_map.sh (conversion included)" "$b1l" ""
r2=$(div "$(field "$b2v" 1)" "$(field "$b2f" 1)")
c2=$(div "$(field "$b2v" 4)" "$(field "$b2f" 4)")
b2mem=$(mib "$(field "$b2v" 2)")
row B2 "varnel -seq $T2 -zorv $T2 x 3 -plage" "$b2v" "varnel/floor $r2 (<= 1.5: $(verdict "$r2" 1.5)); cpu $c2"
row "" "floor (from_chars, 1 MiB blocks)" "$b2f" "RSS $b2mem MiB (<= 48: $(verdict "$b2mem" 48))"
if [ "${BENCH_SKIP_B3:-0}" != 1 ]; then
    scale=$(div "$N3" "$N2")
    per=$(awk -v a="$(field "$b3v" 1)" -v b="$(field "$b2v" 1)" -v s="$scale" 'BEGIN { printf "%.3f", a / (b * s) }')
    memr=$(div "$(field "$b3v" 2)" "$(field "$b2v" 2)")
    r3=$(div "$(field "$b3v" 1)" "$(field "$b3f" 1)")
    row B3 "varnel -seq $T3 -zorv $T3 x 3 -plage" "$b3v" "time/base vs B2 $per (<= 1.15: $(verdict "$per" 1.15))"
    row "" "floor $T3" "$b3f" "RSS vs B2 $memr (<= 1.1: $(verdict "$memr" 1.1)); /floor $r3"
fi
# B4: what the skip costs (the run less the same window read from a file
# of its own records) against what the floor pays for the skipped records
# (the whole file less that window's file).
skip=$(awk -v d="$(field "$b4v" 1)" -v t="$(field "$b4t" 1)" 'BEGIN { s = d - t; if (s < 0) s = 0; printf "%.4f", s }')
fskip=$(awk -v f="$(field "$b4ff" 1)" -v t="$(field "$b4f" 1)" 'BEGIN { printf "%.4f", f - t }')
r4=$(div "$skip" "$fskip")
row B4 "varnel, start $deep of $T2" "$b4v" "skip/floor(skipped) $r4 (<= 0.5: $(verdict "$r4" 0.5))"
row "" "the same window from a file of its records" "$b4t" "skip $skip s; floor on skipped records $fskip s"
r5=$(div "$(field "$b5v" 1)" "$(field "$b5p" 1)")
row B5 "varnel -seq big$T2.gb.gz" "$b5v" "gzip/plain $r5 (<= 1.5: $(verdict "$r5" 1.5))"
row "" "varnel -seq big$T2.gb (plain, side by side)" "$b5p" ""
for f in svg pdf png; do
    case $f in svg) v=$b6s g=$b6sg c="-o b2.svg" ;; pdf) v=$b6p g=$b6pg c="-o b2.pdf" ;; png) v=$b6n g=$b6ng c="-o b2.png -scale 4" ;; esac
    r6=$(div "$(field "$v" 1)" "$(field "$g" 1)")
    m6=$(div "$(field "$v" 2)" "$(field "$g" 2)")
    row "$([ $f = svg ] && echo B6)" "varnel B2 $c" "$v" "/gif $r6 (<= 1.5: $(verdict "$r6" 1.5)); RSS/gif $m6"
done
row "" "varnel B2 -gif (side by side, last pair)" "$b6ng" ""
r7=$(div "$(field "$b7v" 1)" "$(field "$b7p" 1)")
m7=$(div "$(field "$b7v" 2)" "$(field "$b7p" 2)")
row B7 "varnel -seq big$T2.gb -conf publication.conf" "$b7v" "preset/plain $r7 (<= 1.3: $(verdict "$r7" 1.3)); RSS $m7"
row "" "varnel -seq big$T2.gb (plain, side by side)" "$b7p" ""
svgmb=$(awk -v b="$(stat -c %s "$OUT/b6.svg")" 'BEGIN { printf "%.2f", b / 1048576 }')
echo
echo "B6: SVG $svgmb MiB (<= 10: $(verdict "$svgmb" 10)), PDF $(stat -c %s "$OUT/b6.pdf") bytes, PNG $(stat -c %s "$OUT/b6.png") bytes"
echo
shapes() { "$SHAPES" -gif "$OUT/shapes.gif" "$@" < "$DATA/yes.txt" 2>&1 >/dev/null | sed -n 's/^shapes: //p'; }
echo "B2: $(shapes -seq "$DATA/big$T2.gb" -zorv "$DATA/results$T2.txt" -plage "$OUT/shapes.plage") shapes, GIF $(stat -c %s "$OUT/b2.gif") bytes"
if [ "${BENCH_SKIP_B3:-0}" != 1 ]; then
    echo "B3: $(shapes -seq "$DATA/big$T3.gb" -zorv "$DATA/results$T3.txt" -plage "$OUT/shapes.plage") shapes, GIF $(stat -c %s "$OUT/b3.gif") bytes"
fi
if command -v valgrind >/dev/null 2>&1; then
    valgrind --tool=callgrind --callgrind-out-file="$OUT/callgrind.out" "$VARNEL" -gif "$OUT/cg.gif" \
        -seq "$DATA/big$TCG.gb" -zorv "$DATA/results$TCG.txt" -plage "$OUT/cg.plage" < "$DATA/yes.txt" \
        > /dev/null 2> "$OUT/callgrind.log" || true
    echo "callgrind, B2 on $TCG: $(grep -o 'Collected : [0-9]*' "$OUT/callgrind.log" | awk '{print $3}') instructions"
fi
} | tee "$OUT/table.md"
