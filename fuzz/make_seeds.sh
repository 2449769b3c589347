#!/usr/bin/env bash
# Rebuilds the seed corpora of the fuzz targets (fuzz/corpus/<target>/)
# from the fixtures of tests/data and examples. Small files only. The
# inputs that runs grew and -merge=1 kept (named by their hash) stay.
#
#   fuzz/make_seeds.sh [zorvgen-binary]
set -eu
cd "$(dirname "$0")/.."
zorvgen=${1:-build/tools/zorvgen}
c=fuzz/corpus
mkdir -p "$c"/{genbank,records,location,config,zorv_head,plage_records,etat_records,run}

small_gb=$(find tests/data examples -maxdepth 1 -type f \( -name '*.gb' -o -name '*.gbk' \) -size -10k | sort)

# GenBank files.
for f in $small_gb; do cp "$f" "$c/genbank/$(basename "$f")"; done

# The input layer: gzip, a byte-order mark, CR-only line ends.
gzip -9 -n -c tests/data/gb_pri1.gb > "$c/genbank/gb_pri1.gb.gz"
{ printf '\357\273\277'; cat tests/data/gb_nested_join.gb; } > "$c/genbank/bom_nested_join.gb"
tr '\n' '\r' < tests/data/gb_tab_indent.gb > "$c/genbank/cr_only_tab_indent.gb"

# Files of several records, behind the byte that chooses the way (0 count,
# 1 by number, 2 by name, 3 every record) and its number or name.
multi=tests/data/gb_multi.gb
{ printf '\000'; cat $multi; } > "$c/records/count"
{ printf '\001\002'; cat $multi; } > "$c/records/number2"
{ printf '\001\011'; cat $multi; } > "$c/records/number10"
{ printf '\002U05344.1\n'; cat $multi; } > "$c/records/version"
{ printf '\002NOFEAT\n'; cat $multi; } > "$c/records/name"
{ printf '\002absent\n'; cat $multi; } > "$c/records/absent"
{ printf '\003'; cat $multi; } > "$c/records/all"
{ printf '\003'; cat tests/data/gb_no_origin_no_end.gb tests/data/gb_locus_no_name.gb; } \
    > "$c/records/all_unended"
{ printf '\003'; tr '\n' '\r' < $multi; } > "$c/records/all_cr_only"
{ printf '\001\001'; gzip -9 -n -c $multi; } > "$c/records/number2.gz"

# Locations: the rest of every distinct key line of the fixtures.
n=0
grep -h -E '^     [A-Za-z0-9_-]+ +[^ ]' $small_gb tests/data/NC_005816.gb |
    sed -E 's/^     [^ ]+ +//' | sort -u | head -80 | while IFS= read -r loc; do
    n=$((n + 1))
    printf '%s\n' "$loc" > "$c/location/loc$n"
done

# Configuration files.
for f in tests/data/conf_*; do cp "$f" "$c/config/$(basename "$f")"; done
# The names keyword: a list with blanks, two lines (the last one counts),
# malformed lists, and one after a word that is no keyword.
printf 'names note , gene,locus_tag\nnlig 3\n' > "$c/config/names_blanks"
printf 'names gene\nprintCDS 1\nnames label,product\n' > "$c/config/names_twice"
printf 'names gene,,label\n' > "$c/config/names_empty_name"
printf 'names gene-name\n' > "$c/config/names_bad_char"
printf 'names\n\n' > "$c/config/names_no_value"
printf 'nlig 2\nbogus 1\nnames gene\n' > "$c/config/names_after_unknown"

# Results files: heads with the bytes that choose the first base, records
# with the bytes that choose the window.
"$zorvgen" -length 40 -regimes 3 -o /tmp/varnel-seed-3.zorv >/dev/null
"$zorvgen" -length 40 -regimes 2 -alg 2 -auto 1 -title 'deux regimes' -o /tmp/varnel-seed-2.zorv >/dev/null
"$zorvgen" -length 400 -regimes 10 -o /tmp/varnel-seed-10.zorv >/dev/null
{ printf '\001'; cat /tmp/varnel-seed-3.zorv; } > "$c/zorv_head/r3"
{ printf '\005'; cat /tmp/varnel-seed-2.zorv; } > "$c/zorv_head/r2"
{ printf '\000'; head -c 300 examples/NC_005816.zorv; } > "$c/zorv_head/nc"
recs() { sed -n '4,$p' "$1"; }
{ printf '\002\012\000\000'; recs /tmp/varnel-seed-3.zorv; } > "$c/plage_records/r3"
{ printf '\001\050\001\003'; recs /tmp/varnel-seed-2.zorv; } > "$c/plage_records/r2"
{ printf '\011\377\006\017'; recs /tmp/varnel-seed-10.zorv; } > "$c/plage_records/r10"
cp "$c"/plage_records/* "$c/etat_records/"

# Whole runs: GenBank, configuration and results, separated by "@@@" lines.
sep=$'\n@@@\n'
for f in tests/data/gb_pri1.gb tests/data/gb_origin_wrap_CDS.gb tests/data/pBAD30.gb; do
    b=$(basename "$f")
    printf '%s%s%s' "$(cat "$f")" "$sep" "$(cat tests/data/conf_full)" > "$c/run/$b.full"
    printf '%s%s%s' "$(cat "$f")" "$sep" "$(cat tests/data/conf_long)" > "$c/run/$b.long"
done
printf '%s%s%s%s%s' "$(cat tests/data/gb_pri1.gb)" "$sep" "nlig 2" "$sep" \
    "$(head -c 2000 /tmp/varnel-seed-3.zorv)" > "$c/run/pri1.zorv"
printf '%s%s%s' "$sep" "start 3" "$sep$(cat /tmp/varnel-seed-2.zorv)" > "$c/run/zorv-only"
gzip -9 -n -c tests/data/gb_origin_wrap_CDS.gb > "$c/run/origin_wrap_CDS.gb.gz"
rm -f /tmp/varnel-seed-*.zorv
du -sh "$c"
