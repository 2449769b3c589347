#!/usr/bin/env bash
# Runs varnel over every GenBank file of a folder and reports how each one
# ended: read, refused, or stopped with the reader's message. A crash, a
# hang (60 s) or an unexplained failure counts as a fault; the script exits
# with status 1 when there is one.
#
#   tools/sweep_genbank.sh [varnel-binary] [folder]
#
# Without a folder it takes the GenBank test records of Debian's
# python-biopython-doc package (apt-get download, no install).
set -u
bin=${1:-build/varnel}
dir=${2:-}
work=$(mktemp -d /tmp/varnel-sweep-XXXXXX)
trap 'rm -rf "$work"' EXIT

if [ -z "$dir" ]; then
  (cd "$work" && apt-get download python-biopython-doc >/dev/null 2>&1) || {
    echo "sweep: cannot download python-biopython-doc (try: apt-get update)" >&2
    exit 2
  }
  dpkg -x "$work"/python-biopython-doc_*.deb "$work/pkg"
  dir=$(find "$work/pkg" -type d -path '*Tests/GenBank' | head -1)
  [ -n "$dir" ] || { echo "sweep: no Tests/GenBank folder in the package" >&2; exit 2; }
fi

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
for f in "$work"/files/*; do
  count=$((count + 1))
  name=$(basename "$f")
  timeout 60 "$bin" -gif "$work/out.gif" -seq "$f" </dev/null >"$work/out" 2>"$work/err"
  status=$?
  features=$(grep -ac "too complex" "$work/out")
  if [ $status -eq 0 ]; then
    verdict="read"
    [ "$features" -gt 0 ] && verdict="read, $features location(s) not handled"
  elif [ $status -eq 1 ] && grep -aq "Ce n'est pas un fichier GenBank" "$work/err"; then
    verdict="refused: not GenBank"
  elif [ $status -eq 1 ] && grep -aq "SequenceGB::readFeatures: fin pr" "$work/err"; then
    verdict="stopped: premature end"
  elif [ $status -eq 1 ] && grep -aq "^fin du g.ne (" "$work/err"; then
    verdict="stopped: first exon ends before its start"
  elif [ $status -eq 124 ]; then
    verdict="FAULT: no end after 60 s"; faults=$((faults + 1))
  elif [ $status -gt 128 ]; then
    verdict="FAULT: killed by signal $((status - 128))"; faults=$((faults + 1))
  else
    verdict="FAULT: status $status: $(head -c 200 "$work/err" | tr '\n' ' ')"; faults=$((faults + 1))
  fi
  printf '%-48s %s\n' "$name" "$verdict"
done
echo "$count files, $faults fault(s)"
[ $faults -eq 0 ]
