#!/usr/bin/env bash
# Runs varnel over every GenBank file of a folder, each file alone and then
# with a results file of the same length made by zorvgen, and reports for
# each run its exit status and its first message: the first line it wrote
# on the error stream that is neither empty nor a remark, or its first
# remark when it wrote only remarks (Latin-1 shown as UTF-8). Status 0, or
# status 1 with a message, is an outcome; a crash, a hang (60 s), another
# status or a status 1 with remarks only is a fault, and the script exits
# with status 1 when there is one.
#
#   tools/sweep_genbank.sh [varnel-binary] [folder] [zorvgen-binary]
#
# Without a folder it takes the GenBank test records of Debian's
# python-biopython-doc package (apt-get download, no install). Without a
# zorvgen binary it takes the one built beside varnel (tools/zorvgen).
set -u
bin=${1:-build/varnel}
dir=${2:-}
zorvgen=${3:-$(dirname "$bin")/tools/zorvgen}
work=$(mktemp -d /tmp/varnel-sweep-XXXXXX)
trap 'rm -rf "$work"' EXIT
# Results files are made up to this length; longer sequences run alone.
max_results=${SWEEP_MAX_RESULTS:-5000000}

if [ -z "$dir" ]; then
  (cd "$work" && apt-get download python-biopython-doc >/dev/null 2>&1) || {
    echo "sweep: cannot download python-biopython-doc (try: apt-get update)" >&2
    exit 2
  }
  dpkg -x "$work"/python-biopython-doc_*.deb "$work/pkg"
  dir=$(find "$work/pkg" -type d -path '*Tests/GenBank' | head -1)
  [ -n "$dir" ] || { echo "sweep: no Tests/GenBank folder in the package" >&2; exit 2; }
fi
[ -x "$zorvgen" ] || { echo "sweep: no zorvgen at $zorvgen" >&2; exit 2; }

mkdir -p "$work/files"
for f in "$dir"/*; do
  [ -f "$f" ] || continue
  base=$(basename "$f")
  case "$base" in
    *.bgz|*.bgz.gz) continue ;;
    *.gz) gzip -dc "$f" > "$work/files/${base%.gz}" 2>/dev/null || rm -f "$work/files/${base%.gz}" ;;
    *) cp "$f" "$work/files/$base" ;;
  esac
done

faults=0
count=0
# One run: sets status and message, counts a fault.
run() {
  timeout 60 "$bin" -gif "$work/out.gif" "$@" </dev/null >"$work/out" 2>"$work/err"
  status=$?
  # The first message: the first line that is neither empty nor a remark,
  # or the first remark when there are only remarks.
  message=$( { grep -a -v -e '^[[:space:]]*$' -e '^[[:space:]]*Remarque' "$work/err";
               grep -a -v '^[[:space:]]*$' "$work/err"; } | head -1 |
            iconv -f latin1 -t utf-8 | cut -c1-90)
  only_remarks=0
  grep -a -q -v -e '^[[:space:]]*$' -e '^[[:space:]]*Remarque' "$work/err" || only_remarks=1
  case $status in
    0) ;;
    1) [ $only_remarks -eq 0 ] || { message="FAULT: status 1 without a message"; faults=$((faults + 1)); } ;;
    124) message="FAULT: no end after 60 s"; faults=$((faults + 1)) ;;
    *) if [ $status -gt 128 ]; then
         message="FAULT: killed by signal $((status - 128))"
       else
         message="FAULT: status $status: $message"
       fi
       faults=$((faults + 1)) ;;
  esac
}

printf '%-42s %-6s %s\n' "file" "status" "first message (alone / with a results file of the same length)"
for f in "$work"/files/*; do
  count=$((count + 1))
  name=$(basename "$f")
  run -seq "$f"
  unhandled=$(grep -ac "too complex" "$work/out")
  note=""
  [ "$unhandled" -gt 0 ] && note=" [$unhandled location(s) not handled]"
  printf '%-42s %-6s %s%s\n' "$name" "$status" "$message" "$note"

  length=$(head -c 4096 "$f" | awk 'NR == 1 && $1 == "LOCUS" { print $3 }')
  case "$length" in
    ''|*[!0-9]*) printf '%-42s %-6s %s\n' "  + results" "-" "(no length on the LOCUS line)"; continue ;;
  esac
  if [ "$length" -lt 1 ] || [ "$length" -gt "$max_results" ]; then
    printf '%-42s %-6s %s\n' "  + results" "-" "(length $length: no results file made)"
    continue
  fi
  "$zorvgen" -length "$length" -regimes 3 -o "$work/res.zorv" >/dev/null 2>&1 || {
    printf '%-42s %-6s %s\n' "  + results" "-" "(zorvgen failed for length $length)"
    continue
  }
  run -seq "$f" -zorv "$work/res.zorv" -plage "$work/res.plage"
  printf '%-42s %-6s %s\n' "  + results" "$status" "$message"
done
echo "$count files, $faults fault(s)"
[ $faults -eq 0 ]
