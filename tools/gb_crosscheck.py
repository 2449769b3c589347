#!/usr/bin/python3
"""Compares the features varnel reads from GenBank files with those an
independent reader, Biopython (Debian package python3-biopython), reads.

    /usr/bin/python3 tools/gb_crosscheck.py [options] VARNEL FILE-OR-FOLDER...

For every file (every file of a folder, not recursing), varnel is run as a
user would run it: a temporary configuration file turns on the listing of
every kind of feature (the window is left to its default, the whole
sequence) and the picture goes to a temporary GIF file. The listing it
prints on standard output is then compared with the features of the kinds
varnel draws in the first record as Biopython reads it, in file order:
kind, first base, last base and strand.

What is compared, feature by feature:
  - the kind: a GenBank key is of a kind when it begins with one of the
    kind's prefixes (the table KINDS below, the same as the program's);
  - the first and the last base: Biopython's smallest and largest position
    (partial marks '<' and '>' are ignored by both readers); for a feature
    across the origin of a circular record, the first base of the first
    part written and the last base of the last part written;
  - the strand, when Biopython gives one (+1 or -1): it gives none for a
    location with parts on both strands, nor in most protein records.
A feature Biopython cannot place (a location it could not read, a part in
another entry) agrees when varnel skips it too with its "Feature ... too
complex" message, and disagrees otherwise. The two lists are paired in
file order by (kind, first base, last base) as a diff pairs lines, so that
one feature missing does not make all those after it disagree; a feature
varnel lists that Biopython does not have, or a "too complex" message
left over, makes its file disagree.

A compressed (gzip) file is read by both through a decompressed copy
unless --compressed-as-is is given. Files that are not GenBank for
Biopython (no record), that it cannot parse, and that varnel refuses
(any status but 0) are counted and listed apart from the comparison.

Output: a line per file, "VERDICT  AGREEING/FEATURES  PATH", VERDICT being
yes or no (the file agrees or not), refused (varnel's status was not 0),
unparsed (Biopython raised an error) or skipped (no GenBank record); with
-v, the first disagreements of each file side by side, or why it was not
compared. Then the totals over the files both readers read:
    features: A of B agree (P%)
    files: C of D agree (E of F with features of the drawn kinds)
then the files varnel refused and those Biopython could not parse, with why. The exit status is 0 when the
comparison ran, whatever the agreement; with --require-all it is 1 when a
feature or a file disagrees or varnel refuses a file Biopython reads; 2
for a usage error or when Biopython cannot be imported.
"""

import argparse
import difflib
import gzip
import io
import os
import re
import subprocess
import sys
import tempfile
import warnings
import zlib

# The kinds of feature varnel draws, as its table of kinds has them: the
# tag its listing shows, the name in its "too complex" message, and the
# key prefixes (a key is of the first kind one of whose prefixes it
# begins with).
KINDS = [
    ("Cds", "CDS", ("CDS",)),
    ("mRNA", "mRNA", ("mRNA",)),
    ("tRNA", "tRNA", ("tRNA",)),
    ("rRNA", "rRNA", ("rRNA",)),
    ("Repeat", "Repeat", ("LTR", "repeat_", "satellite")),
    ("Promoter", "Promoter", ("promoter", "-10_signal", "-35_signal")),
    ("Terminator", "Terminator", ("terminator",)),
]
TAGS = {tag for tag, _, _ in KINDS}
TAG_OF_MESSAGE = {message: tag for tag, message, _ in KINDS}

# The configuration that lists every kind.
CONFIGURATION = "".join("%s 1\n" % k for k in
                        ("printF", "printCDS", "printmRNA", "printtRNA", "printrRNA", "printR"))

# "Feature CDS too complex : ", written while the file is read, with no line
# end of its own: what comes next may follow on the same line.
TOO_COMPLEX = re.compile(r"Feature (\S+) too complex : ")

# A listing line: the kind right-aligned in 11 columns, ": ", the name in
# at least 17 columns (it may hold blanks), first and last bases in 7 each
# joined by "-", "  sens " and the strand in 2, then " fonction N" for the
# gene-like kinds.
LISTING = re.compile(r"^ *(?P<kind>\S+): (?P<name>.{17,}?) *(?P<first>-?\d+)- *(?P<last>-?\d+)"
                     r"  sens *(?P<strand>-?\d+)(?: fonction -?\d+)?\s*$")


def kind_of_key(key):
    for tag, _, prefixes in KINDS:
        if key.startswith(prefixes):
            return tag
    return None


class Feature:
    """One feature as one reader sees it. first is None for a feature
    Biopython cannot place; strand is None when it is not compared."""

    def __init__(self, kind, first, last, strand, name, where=""):
        self.kind = kind
        self.first = first
        self.last = last
        self.strand = strand
        self.name = name
        self.where = where   # Biopython's location, as it prints it

    def key(self):
        return (self.kind, self.first, self.last)

    def show(self):
        if self.first is None:
            return "%-10s %-15s (not placed: %s)" % (self.kind, self.name[:15], self.where)
        strand = "%+d" % self.strand if self.strand is not None else "."
        return "%-10s %-15s %8d-%-8d %s" % (self.kind, self.name[:15], self.first, self.last,
                                           strand)


def span(location, length, circular):
    """First and last base of a Biopython location as varnel lists them, or
    None when the location cannot be placed."""
    if location is None:
        return None
    parts = location.parts
    if any(p.ref or p.ref_db for p in parts):
        return None
    try:
        bounds = [(int(p.start) + 1, int(p.end), p.strand) for p in parts]
    except (TypeError, ValueError):
        return None
    smallest, largest = min(b[0] for b in bounds), max(b[1] for b in bounds)
    if not circular:
        return smallest, largest
    # Biopython cuts a range across the origin in two: a..b is a..length
    # then 1..b, and on the reverse strand, whose order it follows, 1..b
    # then a..length. Put such pairs back together as the range written.
    written = []
    crosses = False
    for first, last, strand in bounds:
        if written and written[-1][2] == strand:
            before = written[-1]
            if strand != -1 and before[1] == length and first == 1:
                written[-1] = (before[0], last, strand)
                crosses = True
                continue
            if strand == -1 and before[0] == 1 and last == length:
                written[-1] = (first, before[1], strand)
                crosses = True
                continue
        written.append((first, last, strand))
    if not crosses:
        return smallest, largest
    # complement(join(a..b,c..d)) is kept as c..d, a..b: back to the order
    # written.
    if all(w[2] == -1 for w in written):
        written.reverse()
    return written[0][0], written[-1][1]


def strand_of(location):
    strands = {p.strand for p in location.parts} if location is not None else {None}
    strand = strands.pop() if len(strands) == 1 else None
    return strand if strand in (1, -1) else None


def biopython_features(record):
    length = len(record)
    circular = record.annotations.get("topology") == "circular"
    found = []
    for f in record.features:
        kind = kind_of_key(f.type)
        if kind is None:
            continue
        name = (f.qualifiers.get("gene") or f.qualifiers.get("note") or [""])[0]
        placed = span(f.location, length, circular)
        where = str(f.location) if f.location is not None else "unreadable location"
        if placed is None:
            found.append(Feature(kind, None, None, None, name, where))
        else:
            found.append(Feature(kind, placed[0], placed[1], strand_of(f.location), name, where))
    return found


def varnel_listing(out):
    """The features of varnel's listing, and the kinds of the features it
    reported as too complex, in the order written."""
    text = out.decode("latin-1")
    skipped = [TAG_OF_MESSAGE.get(m.group(1), m.group(1)) for m in TOO_COMPLEX.finditer(text)]
    listed = []
    for line in TOO_COMPLEX.sub("", text).split("\n"):
        m = LISTING.match(line)
        if m and m.group("kind") in TAGS:
            listed.append(Feature(m.group("kind"), int(m.group("first")), int(m.group("last")),
                                  int(m.group("strand")), m.group("name").rstrip()))
    return listed, skipped


class Comparison:
    """The features of one file, compared."""

    def __init__(self, expected, listed, skipped):
        self.total = len(expected)
        self.agreeing = 0
        self.rows = []   # (biopython feature or None, varnel feature or None, why)
        placed = [f for f in expected if f.first is not None]
        unplaced = [f for f in expected if f.first is None]

        # Each kind's "too complex" messages pay first for the features
        # Biopython cannot place either; the rest are of placed features.
        left = {}
        for kind in skipped:
            left[kind] = left.get(kind, 0) + 1
        for f in unplaced:
            if left.get(f.kind, 0) > 0:
                left[f.kind] -= 1
                self.agreeing += 1
            else:
                self.rows.append((f, None, "not placed by Biopython, not too complex for varnel"))

        matcher = difflib.SequenceMatcher(None, [f.key() for f in placed],
                                          [f.key() for f in listed], autojunk=False)
        for op, b1, b2, v1, v2 in matcher.get_opcodes():
            bio, var = placed[b1:b2], listed[v1:v2]
            if op == "equal":
                for b, v in zip(bio, var):
                    if b.strand is None or b.strand == v.strand:
                        self.agreeing += 1
                    else:
                        self.rows.append((b, v, "strand"))
                continue
            for i in range(max(len(bio), len(var))):
                b = bio[i] if i < len(bio) else None
                v = var[i] if i < len(var) else None
                if b and v:
                    why = "kind" if b.kind != v.kind else "bases"
                elif b:
                    why = "not listed" + (" (too complex)" if left.get(b.kind, 0) > 0 else "")
                    if left.get(b.kind, 0) > 0:
                        left[b.kind] -= 1
                else:
                    why = "listed by varnel only"
                self.rows.append((b, v, why))
        self.rows.sort(key=lambda r: expected.index(r[0]) if r[0] else len(expected))
        self.extra_messages = sum(left.values())

    def agrees(self):
        return not self.rows and self.extra_messages == 0


def read_bytes(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x1f\x8b":
        return data, gzip.decompress(data)
    return data, data


def first_record(plain):
    """Biopython's first GenBank record of the file, None when it holds
    none; raises what Biopython raises."""
    from Bio import SeqIO
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        handle = io.TextIOWrapper(io.BytesIO(plain), encoding="latin-1")
        return next(iter(SeqIO.parse(handle, "genbank")), None)


def run_varnel(varnel, path, work, timeout):
    conf = os.path.join(work, "listing.conf")
    with open(conf, "w") as f:
        f.write(CONFIGURATION)
    # A map of many shapes asks whether to go on: yes.
    return subprocess.run([varnel, "-gif", os.path.join(work, "map.gif"), "-seq", path,
                           "-conf", conf], input=b"y\n", stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=timeout)


def first_message(err):
    lines = [l.strip() for l in err.decode("latin-1").split("\n") if l.strip()]
    errors = [l for l in lines if not l.startswith("Remarque")]
    return (errors or lines or [""])[0][:100]


def files_of(arguments):
    for a in arguments:
        if os.path.isdir(a):
            for n in sorted(os.listdir(a)):
                p = os.path.join(a, n)
                if os.path.isfile(p):
                    yield p
        else:
            yield a


class Outcome:
    """What became of one file: verdict is yes or no (compared), refused,
    unparsed or skipped."""

    def __init__(self, verdict, why="", expected=(), comparison=None):
        self.verdict = verdict
        self.why = why
        self.expected = expected
        self.comparison = comparison

    def counts(self):
        if self.comparison:
            return "%d/%d" % (self.comparison.agreeing, self.comparison.total)
        if self.verdict == "refused":
            return "-/%d" % len(self.expected)
        return "-"


def check_file(path, args, work):
    try:
        raw, plain = read_bytes(path)
    except (OSError, EOFError, gzip.BadGzipFile, zlib.error) as e:
        return Outcome("unparsed", "unreadable: %s" % e)
    try:
        record = first_record(plain)
    except Exception as e:   # whatever Biopython raises on a file it cannot read
        return Outcome("unparsed", " ".join(str(e).split())[:100] or type(e).__name__)
    if record is None:
        return Outcome("skipped", "no GenBank record")
    expected = biopython_features(record)

    given = path
    if raw is not plain and not args.compressed_as_is:
        given = os.path.join(work, "plain.gb")
        with open(given, "wb") as f:
            f.write(plain)
    try:
        run = run_varnel(args.varnel, given, work, args.timeout)
    except subprocess.TimeoutExpired:
        return Outcome("refused", "no end after %g s" % args.timeout, expected)
    except OSError as e:
        return Outcome("refused", "not run: %s" % e, expected)
    if run.returncode != 0:
        status = run.returncode if run.returncode > 0 else "signal %d" % -run.returncode
        return Outcome("refused", "status %s: %s" % (status, first_message(run.stderr)), expected)
    listed, too_complex = varnel_listing(run.stdout)
    c = Comparison(expected, listed, too_complex)
    return Outcome("yes" if c.agrees() else "no", "", expected, c)


def report(outcome, path, args):
    print("%-8s %9s  %s" % (outcome.verdict, outcome.counts(), path))
    if not args.verbose:
        return
    c = outcome.comparison
    if not c:
        if outcome.verdict in ("refused", "unparsed"):
            print("    %s" % outcome.why)
        return
    for b, v, why in c.rows[:args.show]:
        print("    biopython %-46s | varnel %-46s %s"
              % (b.show() if b else "-", v.show() if v else "-", why))
    if len(c.rows) > args.show:
        print("    ... %d more" % (len(c.rows) - args.show))
    if c.extra_messages:
        print("    varnel reports %d more feature(s) too complex" % c.extra_messages)


def main():
    parser = argparse.ArgumentParser(
        description="Compares varnel's reading of GenBank files with Biopython's.")
    parser.add_argument("varnel", help="the varnel program")
    parser.add_argument("paths", nargs="+", help="GenBank files, or folders of them")
    parser.add_argument("-v", "--verbose", action="store_true",
                        help="show the first disagreements of each file")
    parser.add_argument("--show", type=int, default=5, metavar="N",
                        help="with -v, disagreements shown per file (default 5)")
    parser.add_argument("--require-all", action="store_true",
                        help="exit with status 1 when anything disagrees")
    parser.add_argument("--compressed-as-is", action="store_true",
                        help="hand a gzip file to varnel as it is, not decompressed")
    parser.add_argument("--timeout", type=float, default=300, metavar="S",
                        help="seconds a run of varnel may take (default 300)")
    if "--kinds" in sys.argv[1:]:
        # The table of kinds compared, for a check against the program's.
        for tag, message, prefixes in KINDS:
            print("%s\t%s\t%s" % (tag, message, ",".join(prefixes)))
        return 0
    args = parser.parse_args()
    # Names read from Latin-1 files are shown whatever the terminal takes.
    sys.stdout.reconfigure(errors="backslashreplace")
    try:
        import Bio   # noqa: F401
    except ImportError:
        print("gb_crosscheck: Biopython cannot be imported (Debian package python3-biopython)",
              file=sys.stderr)
        return 2
    if not os.access(args.varnel, os.X_OK) or os.path.isdir(args.varnel):
        print("gb_crosscheck: %s is not a program" % args.varnel, file=sys.stderr)
        return 2

    outcomes = []
    with tempfile.TemporaryDirectory(prefix="varnel-crosscheck-") as work:
        for path in files_of(args.paths):
            outcome = check_file(path, args, work)
            report(outcome, path, args)
            outcomes.append((path, outcome))

    compared = [o.comparison for _, o in outcomes if o.comparison]
    features = sum(c.total for c in compared)
    agreeing = sum(c.agreeing for c in compared)
    files_agreeing = sum(c.agrees() for c in compared)
    with_features = [c for c in compared if c.total]
    print()
    print("features: %d of %d agree (%.1f%%)"
          % (agreeing, features, 100.0 * agreeing / features if features else 100.0))
    print("files: %d of %d agree (%d of %d with features of the drawn kinds)"
          % (files_agreeing, len(compared), sum(c.agrees() for c in with_features),
             len(with_features)))
    refused = [(p, o) for p, o in outcomes if o.verdict == "refused"]
    unparsed = [(p, o) for p, o in outcomes if o.verdict == "unparsed"]
    skipped = [p for p, o in outcomes if o.verdict == "skipped"]
    if refused:
        print("varnel refused %d file(s), %d feature(s) of the drawn kinds:"
              % (len(refused), sum(len(o.expected) for _, o in refused)))
        for path, o in refused:
            print("    %s: %s" % (path, o.why))
    if unparsed:
        print("Biopython could not parse %d file(s):" % len(unparsed))
        for path, o in unparsed:
            print("    %s: %s" % (path, o.why))
    if skipped:
        print("%d file(s) hold no GenBank record for Biopython" % len(skipped))
    if args.require_all and (files_agreeing < len(compared) or refused):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
