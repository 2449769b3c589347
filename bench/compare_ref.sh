#!/usr/bin/env bash
# Runs a reference build of varnel and the current one over a corpus of
# cases and compares, case by case, the standard output, the error stream,
# the exit status, the range file and the GIF bytes. Any difference is a
# failure: speed work must change nothing a user can see.
#
#   bash bench/compare_ref.sh REF-BINARY NEW-BINARY [ZORVGEN]
#   make compare-ref REF=/path/to/reference/varnel
#
# The corpus: every GenBank file of tests/data and examples, and a made one
# of 3000 features (more than are kept as objects), alone and with
# configurations (windows, nlig 1 and 10, widths from 120 to 1200 where
# the legends wrap and the names are cut, print and dessin
# flags), the bundled results file, generated results files of 1, 3 and 10
# regimes (stepped and smooth data) alone and on a GenBank sequence, with
# panel flag combinations, files ending early or without a last end of
# line, values that are not numbers (or not floats) within each panel's
# reach, a float halfway value, and the size question answered y and n.
set -uo pipefail
REF=$(readlink -f "$1")
NEW=$(readlink -f "$2")
top=$(cd "$(dirname "$0")/.." && pwd)
ZORVGEN=${3:-$(dirname "$NEW")/tools/zorvgen}
[ -x "$REF" ] && [ -x "$NEW" ] && [ -x "$ZORVGEN" ] ||
    { echo "usage: compare_ref.sh REF-BINARY NEW-BINARY [ZORVGEN]" >&2; exit 2; }
work=$(mktemp -d /tmp/varnel-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT
in=$work/in
mkdir -p "$in"
cases=0
failed=0

# ---- inputs ---------------------------------------------------------------
cp "$top"/tests/data/* "$top"/examples/* "$in"/ 2>/dev/null
gen() { "$ZORVGEN" "$@" > /dev/null 2>&1 || { echo "compare: zorvgen $* failed" >&2; exit 2; }; }
gen -o "$in/r1.txt" -length 30000 -regimes 1 -seed 3
gen -o "$in/r3.txt" -length 30000 -regimes 3 -seed 4
gen -o "$in/r3s.txt" -mode smooth -length 60000 -regimes 3 -seed 5
gen -o "$in/r10.txt" -length 20000 -regimes 10 -seed 6 -auto 3
gen -o "$in/r10s.txt" -mode smooth -length 20000 -regimes 10 -seed 7
gen -o "$in/r4a.txt" -mode smooth -length 20000 -regimes 4 -seed 8 -minseg 30 -maxseg 90
gen -o "$in/r2alg.txt" -length 5000 -regimes 2 -seed 9 -alg 3 -auto 1
gen -o "$in/nc.txt" -mode smooth -length 9609 -regimes 3 -seed 10   # NC_005816 length
gen -o "$in/big.txt" -length 250000 -regimes 3 -seed 11            # many shapes: the question
gen -o "$in/many.txt" -mode smooth -length 600200 -regimes 3 -seed 12   # many.gb's length

# A GenBank entry of 3000 features of every kind, plain, reversed, joined
# and partial: more than the program keeps as objects.
awk 'BEGIN {
    n = 3000
    split("CDS mRNA tRNA rRNA repeat_region promoter terminator misc_feature LTR", keys, " ")
    printf "LOCUS       MANY        %d bp    DNA     linear   BCT 01-JAN-2000\n", n * 200 + 200
    print "FEATURES             Location/Qualifiers"
    for (i = 0; i < n; i++) {
        s = i * 200 + 1 + i % 7
        m = i % 5
        if (m == 0) loc = s ".." s + 150
        else if (m == 1) loc = "complement(" s ".." s + 120 ")"
        else if (m == 2) loc = "join(" s ".." s + 40 "," s + 60 ".." s + 150 ")"
        else if (m == 3) loc = "complement(join(" s ".." s + 30 "," s + 50 ".." s + 90 "," s + 120 ".." s + 160 "))"
        else loc = "<" s "..>" s + 170
        printf "     %-16s%s\n", keys[i % 9 + 1], loc
        printf "                     /gene=\"gene%d\"\n", i
        if (i % 3 == 0) print "                     /function=\"known\""
    }
    print "ORIGIN"
    print "//"
}' > "$in/many.gb"

# Variants of r3s (60000 records of 3 values, one per line after 3 head lines).
head3() { head -n 3 "$in/r3s.txt"; }
rec() { tail -n +4 "$in/r3s.txt"; }
{ head3; rec | head -n 40000; } > "$in/short.txt"                       # ends at record 40000
{ head3; rec | head -n 59999; } > "$in/oneshort.txt"                    # one record short
head -c -1 "$in/r3s.txt" > "$in/nolf.txt"                               # last value unterminated
{ head3; rec | head -n 59999; rec | sed -n 60000p | cut -d' ' -f1-2; } > "$in/partial.txt"
{ head3; rec | head -n 0; } > "$in/norecord.txt"
{ head3; rec | head -n 1 | cut -d' ' -f1; } > "$in/firstpartial.txt"
sub() {   # record value replacement -> file
    local r=$1 v=$2 val=$3 out=$4
    { head3; rec | awk -v r="$r" -v v="$v" -v val="$val" 'NR == r { $v = val } { print }'; } > "$in/$out"
}
sub 25000 2 abc nan25000.txt          # not a number, mid-file
sub 1 1 x nan1.txt                    # not a number in the first record
sub 25000 3 1e39 fover.txt            # a double, but too large for a float
sub 25000 2 1e400 dover.txt           # too large for both
sub 25000 1 1e-50 funder.txt          # a float underflow
sub 25000 1 -5 neg.txt                # ...
sub 25001 1 -5 allneg0.txt
sub 25001 2 -5 allneg1.txt
sub 25001 3 -5 allneg.txt             # no regime above -1
sub 30000 2 1.0000000596046448 half.txt   # a double halfway between two floats
sub 30001 2 0.50000002980232239 half2.txt
sub 60000 2 zz nanlast.txt            # the last record, read by the ranges only when stop-start is a multiple of bpl
sub 30000 1 +0.2e1 forms.txt
sub 30001 1 .5 forms2.txt
sub 30002 1 5. forms3.txt
sub 30003 1 1e forms4.txt
sub 30004 1 00000000000000000000000000000.1234567890123456789012345 forms5.txt
sub 30005 1 -0 forms6.txt
sub 30006 1 1E+2 forms7.txt

# Configurations.
conf() { local name=$1; shift; printf '%s\n' "$@" > "$in/$name"; }
conf c_window "start 10001" "stop 40000"
conf c_window2 "start 7" "stop 59000" "nlig 4"
conf c_exact "start 1" "stop 60000" "bpl 6000"          # stop-start not a multiple
conf c_exact2 "start 1" "stop 54001" "bpl 6000"         # stop-start a multiple of bpl
conf c_nlig1 "nlig 1"
conf c_nlig10 "nlig 10"
conf c_w1200 "width 1200"
conf c_w1200n1 "width 1200" "nlig 1"
conf c_printP "printP 1"
conf c_pl0 "dessinPl 0"
conf c_pr0 "dessinPr 0"
conf c_p0pl0 "printP 0" "dessinPl 0"
conf c_p1pl0pr0 "printP 1" "dessinPl 0" "dessinPr 0"
conf c_p1pr0 "printP 1" "dessinPr 0"
conf c_all0 "printP 0" "dessinPl 0" "dessinPr 0"
conf c_deep "start 54001"
conf c_deepw "start 54001" "width 1200" "nlig 1"
conf c_ncwin "start 101" "stop 5000" "printP 1" "printCDS 1" "printF 1"
conf c_onebase "start 60000" "stop 60000"
conf c_tail "start 59990"
conf c_listall "printF 1" "printCDS 1" "printmRNA 1" "printtRNA 1" "printrRNA 1" "printR 1"
conf c_manywin "start 123457" "stop 543210" "nlig 7" "printF 1" "printR 1"
# Widths at which the legends' rows wrap an entry earlier or later, and
# narrow lines where gene names are cut to fit their band.
for w in 120 245 246 300 353 354 500; do conf "c_w$w" "width $w"; done
conf c_narrowwin "start 1001" "stop 7000" "width 245" "nlig 3"

# ---- running --------------------------------------------------------------
# run NAME STDIN ARGS... : runs both binaries in fresh folders holding the
# inputs (relative names, so messages are the same) and compares.
run() {
    local name=$1 input=$2
    shift 2
    cases=$((cases + 1))
    local which
    for which in ref new; do
        local d=$work/$which
        rm -rf "$d"
        mkdir -p "$d"
        local bin=$REF
        [ $which = new ] && bin=$NEW
        (cd "$d" && printf '%b' "$input" | "$bin" "$@" > stdout 2> stderr; echo $? > status)
    done
    local f bad=""
    for f in stdout stderr status out.gif out.plage; do
        if [ -e "$work/ref/$f" ] || [ -e "$work/new/$f" ]; then
            cmp -s "$work/ref/$f" "$work/new/$f" || bad="$bad $f"
        fi
    done
    if [ -n "$bad" ]; then
        failed=$((failed + 1))
        echo "DIFFERS: $name ($*):$bad"
        if [ -n "${COMPARE_KEEP:-}" ]; then
            mkdir -p "$COMPARE_KEEP/$name"
            cp -r "$work/ref" "$work/new" "$COMPARE_KEEP/$name/"
        fi
    fi
}

I=$in
# GenBank files alone, and with configurations.
for gb in "$I"/*.gb "$I"/*.gbk; do
    b=$(basename "$gb")
    run "seq-$b" "" -gif out.gif -seq "$gb"
    run "seq-$b-w1200" "" -gif out.gif -seq "$gb" -conf "$I/c_w1200"
done
for c in "$I"/conf_*; do
    run "conf-$(basename "$c")" "" -gif out.gif -seq "$I/NC_005816.gb" -conf "$c"
done
run seq-ncwin "" -gif out.gif -seq "$I/NC_005816.gb" -conf "$I/c_ncwin"
run seq-nlig1 "" -gif out.gif -seq "$I/NC_000932.gb" -conf "$I/c_nlig1"
run seq-nlig10 "" -gif out.gif -seq "$I/NC_000932.gb" -conf "$I/c_nlig10"
run many-listall "" -gif out.gif -seq "$I/many.gb" -conf "$I/c_listall"
for w in 120 245 246 300 353 354 500; do
    run "seq-NC_005816-w$w" "" -gif out.gif -seq "$I/NC_005816.gb" -conf "$I/c_w$w"
    run "seq-NC_000932-w$w" "" -gif out.gif -seq "$I/NC_000932.gb" -conf "$I/c_w$w"
    run "r10-w$w" "" -gif out.gif -zorv "$I/r10.txt" -conf "$I/c_w$w"
done
run many-narrowwin "" -gif out.gif -seq "$I/many.gb" -conf "$I/c_narrowwin"
run nc-narrowwin "" -gif out.gif -seq "$I/NC_005816.gb" -zorv "$I/nc.txt" -conf "$I/c_narrowwin" -plage out.plage
run many-win "" -gif out.gif -seq "$I/many.gb" -conf "$I/c_manywin"
run many-zorv "y\n" -gif out.gif -seq "$I/many.gb" -zorv "$I/many.txt" -plage out.plage -conf "$I/c_listall"

# The bundled results file on its sequence.
run ex-zorv "" -gif out.gif -seq "$I/NC_005816.gb" -zorv "$I/NC_005816.zorv" -plage out.plage
run ex-zorv-printP "" -gif out.gif -seq "$I/NC_005816.gb" -zorv "$I/NC_005816.zorv" -plage out.plage -conf "$I/c_printP"
run ex-zorv-win "" -gif out.gif -seq "$I/NC_005816.gb" -zorv "$I/NC_005816.zorv" -conf "$I/c_ncwin"
run nc-smooth "" -gif out.gif -seq "$I/NC_005816.gb" -zorv "$I/nc.txt" -plage out.plage -conf "$I/c_w1200"
run nc-mismatch "" -gif out.gif -seq "$I/NC_000932.gb" -zorv "$I/nc.txt"

# Generated results, every configuration, with and without a range file.
for r in r1 r3 r3s r10 r10s r4a r2alg; do
    run "$r" "" -gif out.gif -zorv "$I/$r.txt"
    run "$r-plage" "" -gif out.gif -zorv "$I/$r.txt" -plage out.plage
    for c in c_window c_window2 c_exact c_exact2 c_nlig1 c_nlig10 c_w1200 c_w1200n1 c_printP c_pl0 c_pr0 \
             c_p0pl0 c_p1pl0pr0 c_p1pr0 c_all0 c_deep c_deepw c_onebase c_tail; do
        run "$r-$c" "" -gif out.gif -zorv "$I/$r.txt" -conf "$I/$c"
        run "$r-$c-plage" "" -gif out.gif -zorv "$I/$r.txt" -conf "$I/$c" -plage out.plage
    done
done

# Damaged files, each in reach of both panels, of the ranges alone and of
# the curves alone.
for f in short oneshort nolf partial norecord firstpartial nan25000 nan1 fover dover funder neg allneg0 \
         allneg1 allneg half half2 nanlast forms forms2 forms3 forms4 forms5 forms6 forms7; do
    for c in "" c_p0pl0 c_pr0 c_p1pr0 c_exact2 c_window c_deep c_w1200 c_all0; do
        if [ -n "$c" ]; then
            run "$f-$c" "" -gif out.gif -zorv "$I/$f.txt" -conf "$I/$c" -plage out.plage
            run "$f-$c-noplage" "" -gif out.gif -zorv "$I/$f.txt" -conf "$I/$c"
        else
            run "$f" "" -gif out.gif -zorv "$I/$f.txt" -plage out.plage
            run "$f-noplage" "" -gif out.gif -zorv "$I/$f.txt"
        fi
    done
done

# More than 100000 shapes: the question, answered y, n, after a typing
# error, and with no answer at all.
run big-y "y\n" -gif out.gif -zorv "$I/big.txt" -plage out.plage -conf "$I/c_w1200"
run big-n "n\n" -gif out.gif -zorv "$I/big.txt" -plage out.plage -conf "$I/c_w1200"
run big-typo "x Y\ny\n" -gif out.gif -zorv "$I/big.txt" -conf "$I/c_w1200"
run big-eof "" -gif out.gif -zorv "$I/big.txt" -conf "$I/c_w1200n1"

echo "compare: $cases cases, $failed differing"
[ "$failed" = 0 ]
