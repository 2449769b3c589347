// The GenBank reader against an independent one: for each GenBank file of
// the test data, the features of the map's kinds as Biopython lists them
// (kind, start, stop, strand, exons, gene) against those the reader makes,
// in file order, and the features Biopython lists that the reader cannot
// show against the messages it writes for them.
//
// The reader handles a range, its complement, a join of ranges and the
// complement of a join. Known and intended differences, allowed for below:
//  - partial marks ('<', '>') are dropped: both readers give the number;
//  - a range across the origin of a circular sequence (end..start) is one
//    range for the reader, its start after its stop; Biopython splits it
//    at the origin (start..length, 1..stop);
//  - a location continued on the lines after its key line keeps only the
//    ranges of the key line; a number cut by that line end is read as far
//    as it goes (the `continued` entries of the table);
//  - a location without complement has strand 1, even in a protein record
//    where Biopython gives none;
//  - orders, joins through other entries, joins with a complement inside
//    and positions that are not numbers are not shown: the reader writes
//    the kind's message for each instead;
//  - the locus name is cut to 15 characters; feature names come from
//    /gene, else from a /note's first word, and a signal takes the name of
//    the feature before it: only a gene-like feature's single /gene of
//    fewer than 14 characters is compared.
//
// Biopython (Debian package python3-biopython) must be importable by
// python3; without it the comparison is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FeatureKinds.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "cli.h"
#include "genbank.h"

using support::SeenFeature;

namespace {

// Lists the records and features of a GenBank file, tab-separated:
//   R  name  length
//   F  key  operator  strands  other-entry  parts  genes
// parts in Biopython's order, 1-based "start..end", comma-separated;
// operator "simple", "join", "order"... or "none" for a location Biopython
// could not read.
const char* const Lister = R"(
import sys, warnings
warnings.simplefilter("ignore")
from Bio import SeqIO
for rec in SeqIO.parse(sys.argv[1], "genbank"):
    print("R\t%s\t%d" % (rec.name, len(rec)))
    for f in rec.features:
        loc = f.location
        genes = "|".join(f.qualifiers.get("gene", []))
        if loc is None:
            print("F\t%s\tnone\t\t0\t\t%s" % (f.type, genes))
            continue
        op = getattr(loc, "operator", None) or "simple"
        strands = ",".join(sorted({str(p.strand or 0) for p in loc.parts}))
        ref = 1 if any(p.ref for p in loc.parts) else 0
        parts = ",".join("%d..%d" % (int(p.start) + 1, int(p.end)) for p in loc.parts)
        print("F\t%s\t%s\t%s\t%d\t%s\t%s" % (f.type, op, strands, ref, parts, genes))
)";

// The python3 that can import Bio, or "" when none can.
std::string pythonWithBiopython()
{
    static const std::string found = [] {
        for (const std::string& python :
             {std::string("python3"), std::string("/usr/bin/python3")}) {
            RunResult r = runProgram("/usr/bin/env", {python, "-c", "import Bio"});
            if (r.status == 0)
                return python;
        }
        return std::string();
    }();
    return found;
}

std::vector<std::string> split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep))
        parts.push_back(part);
    if (!text.empty() && text.back() == sep)
        parts.push_back("");
    return parts;
}

struct Range {
    int start, stop;
    bool operator==(const Range& o) const { return start == o.start && stop == o.stop; }
};

std::ostream& operator<<(std::ostream& out, const Range& r)
{
    return out << r.start << ".." << r.stop;
}

// A feature of the map's kinds as Biopython lists it.
struct Listed {
    std::string key;
    int row;
    bool shown;   // a form the reader handles
    int strand;
    std::vector<Range> exons;   // in file order
    std::vector<std::string> genes;
};

struct Listing {
    std::string name;
    long long length = -1;
    int records = 0;
    std::vector<Listed> features;
};

Listing list(const std::string& python, const std::string& path)
{
    Listing l;
    RunResult r = runProgram("/usr/bin/env", {python, "-c", Lister, path});
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = split(line, '\t');
        if (f.size() == 3 && f[0] == "R") {
            ++l.records;
            l.name = f[1];
            l.length = std::stoll(f[2]);
            continue;
        }
        if (f.size() != 7 || f[0] != "F") {
            ADD_FAILURE() << "unexpected line: " << line;
            continue;
        }
        Listed x;
        x.key = f[1];
        x.row = kinds::rowOfKey(x.key.c_str());
        if (x.row < 0)
            continue;
        const std::string& op = f[2];
        const std::string& strands = f[3];
        x.shown = (op == "simple" || op == "join") && f[4] == "0" &&
                  strands.find(',') == std::string::npos;
        x.strand = strands == "-1" ? -1 : 1;   // none (a protein's) counts as 1
        for (const std::string& p : split(f[5], ',')) {
            if (p.empty())
                continue;
            const size_t dots = p.find("..");
            x.exons.push_back({std::stoi(p.substr(0, dots)), std::stoi(p.substr(dots + 2))});
        }
        // Biopython lists the parts of a complement in the order of the
        // complementary strand: back to the order of the file.
        if (x.strand == -1)
            std::reverse(x.exons.begin(), x.exons.end());
        for (const std::string& g : split(f[6], '|'))
            if (!g.empty())
                x.genes.push_back(g);
        l.features.push_back(x);
    }
    // A range split at the origin is one range of the file.
    for (Listed& x : l.features)
        for (size_t i = 0; i + 1 < x.exons.size(); ++i)
            if (x.exons[i].stop == l.length && x.exons[i + 1].start == 1) {
                x.exons[i].stop = x.exons[i + 1].stop;
                x.exons.erase(x.exons.begin() + static_cast<long>(i) + 1);
            }
    return l;
}

// A location continued past its key line: the feature that starts at
// `start` keeps `exons` ranges, the last one ending at `lastStop` (0: as
// Biopython lists it).
struct Continued {
    int start;
    int exons;
    int lastStop;
};

struct FileCase {
    const char* file;
    std::vector<Continued> continued;
};

const FileCase Files[] = {
    {"NC_005816.gb", {}},
    {"NC_000932.gb", {}},
    {"pBAD30.gb", {}},
    {"BG_plasmid.gbk", {}},
    {"gb_addgene_39296.gbk", {}},
    {"gb_origin_wrap_CDS.gb", {}},
    {"gb_bad_origin_wrap.gb", {}},
    {"gb_bad_origin_wrap_linear.gb", {}},
    {"gb_NT_019265.gb", {{342430, 3, 0}}},
    {"gb_bad_loc_wrap.gb", {{3462, 5, 502}}},
    {"gb_pri1.gb", {}},
    {"gb_one_of.gb", {}},
    {"gb_negative_location.gb", {}},
    {"gb_invalid_locus_line_spacing.gb", {}},
    {"gb_no_end_marker.gb", {}},
    {"gb_tls_KDHP01000000.gb", {}},
    {"gb_dbsource_wrap.gb", {}},
    {"gb_blank_seq.gb", {}},
    {"gb_protein_refseq.gb", {}},
    {"gb_1MRR_A.gp", {}},
};

int occurrences(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.file; }

class AgainstBiopython : public ::testing::TestWithParam<FileCase> {};

}   // namespace

TEST_P(AgainstBiopython, SameFeaturesOfTheMapsKinds)
{
    const std::string python = pythonWithBiopython();
    if (python.empty())
        GTEST_SKIP()
            << "Biopython cannot be imported by python3 (Debian package python3-biopython)";
    const FileCase& c = GetParam();
    const std::string path = dataFile(c.file);
    const Listing want = list(python, path);
    ASSERT_EQ(want.records, 1) << "one record per file";

    SequenceGFX seq;
    SequenceGB gb;
    std::ifstream in(path);
    ASSERT_TRUE(in);
    std::string out, err;
    ASSERT_EQ(readGenBank(gb, seq, in, out, err), 0);
    const std::vector<SeenFeature> got = support::walkFeatures(seq);

    EXPECT_EQ(seq.getLocus(), want.name.substr(0, 15));
    EXPECT_EQ(seq.getSize(), want.length);

    std::vector<Listed> shown;
    std::vector<int> refused(kinds::count(), 0);
    for (const Listed& x : want.features) {
        if (x.shown)
            shown.push_back(x);
        else
            ++refused[x.row];
    }
    // The features the reader cannot show: one message each, no more.
    for (int row = 0; row < kinds::count(); ++row)
        EXPECT_EQ(occurrences(out, kinds::row(row).tooComplex), refused[row])
            << kinds::row(row).tag << " in: " << out;

    ASSERT_EQ(got.size(), shown.size());
    for (size_t i = 0; i < got.size(); ++i) {
        const SeenFeature& f = got[i];
        Listed x = shown[i];
        SCOPED_TRACE("feature " + std::to_string(i) + " (" + x.key + " " +
                     std::to_string(x.exons.empty() ? 0 : x.exons.front().start) + ")");
        ASSERT_FALSE(x.exons.empty());
        for (const Continued& k : c.continued)
            if (x.exons.front().start == k.start) {
                ASSERT_LE(k.exons, static_cast<int>(x.exons.size()));
                x.exons.resize(static_cast<size_t>(k.exons));
                if (k.lastStop)
                    x.exons.back().stop = k.lastStop;
            }
        const FeatureKind& kind = kinds::row(x.row);
        EXPECT_EQ(f.kind, kind.tag);
        EXPECT_EQ(f.kindRow, x.row);
        EXPECT_EQ(f.strand, x.strand);
        EXPECT_EQ(f.start, x.exons.front().start);
        EXPECT_EQ(f.stop, x.exons.back().stop);
        std::vector<Range> exons;
        for (size_t e = 0; e < f.exonStarts.size() && e < f.exonStops.size(); ++e)
            exons.push_back({f.exonStarts[e], f.exonStops[e]});
        EXPECT_EQ(exons, x.exons);
        EXPECT_EQ(f.lastExon + 1, static_cast<int>(x.exons.size()));
        if (kind.geneLike && x.genes.size() == 1 && x.genes[0].size() < 14) {
            EXPECT_EQ(f.name, x.genes[0]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DataFiles, AgainstBiopython, ::testing::ValuesIn(Files),
                         [](const ::testing::TestParamInfo<FileCase>& info) {
                             std::string name = info.param.file;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });
