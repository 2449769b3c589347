// The GenBank reader against an independent one: for each GenBank file of
// the test data, the features of the map's kinds as Biopython lists them
// (kind, start, stop, strand, parts, gene) against those the reader makes,
// in file order, and the features Biopython lists that the reader cannot
// show against the messages it writes for them.
//
// Both read every part of a location, on its key line and the lines after
// it, in the order of transcription. Known and intended differences,
// allowed for below:
//  - partial marks ('<', '>') are dropped: both readers give the number;
//  - a feature in one run of exons on one strand keeps its exons in the
//    order of the sequence; Biopython lists those of the complementary
//    strand the other way;
//  - a feature across the origin of a circular sequence is listed by the
//    reader from where it begins to where it ends (its start after its
//    stop); Biopython gives its first and last base of the sequence;
//  - the strand of a feature with parts on both strands is that of its
//    last part, where Biopython gives none; a location without complement
//    has strand 1, even in a protein record where Biopython gives none;
//  - joins through other entries and positions that are not numbers are
//    not shown: the reader writes the kind's message for each instead;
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
//   R  name  length  topology
//   F  key  operator  strands  other-entry  parts  genes
// parts in Biopython's order, 1-based "start..end", comma-separated, and
// their strands in the same order;
// operator "simple", "join", "order"... or "none" for a location Biopython
// could not read.
const char* const Lister = R"(
import sys, warnings
warnings.simplefilter("ignore")
from Bio import SeqIO
for rec in SeqIO.parse(sys.argv[1], "genbank"):
    print("R\t%s\t%d\t%s" % (rec.name, len(rec), rec.annotations.get("topology", "")))
    for f in rec.features:
        loc = f.location
        genes = "|".join(f.qualifiers.get("gene", []))
        if loc is None:
            print("F\t%s\tnone\t\t0\t\t%s" % (f.type, genes))
            continue
        op = getattr(loc, "operator", None) or "simple"
        strands = ",".join(str(p.strand or 0) for p in loc.parts)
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
    bool shown;                 // a form the reader handles
    std::vector<Range> parts;   // in the order of transcription
    std::vector<int> strands;   // each part's
    std::vector<std::string> genes;
};

struct Listing {
    std::string name;
    long long length = -1;
    bool circular = false;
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
        if (f.size() == 4 && f[0] == "R") {
            ++l.records;
            l.name = f[1];
            l.length = std::stoll(f[2]);
            l.circular = f[3] == "circular";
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
        x.shown = f[2] != "none" && f[4] == "0";
        for (const std::string& p : split(f[5], ',')) {
            if (p.empty())
                continue;
            const size_t dots = p.find("..");
            x.parts.push_back({std::stoi(p.substr(0, dots)), std::stoi(p.substr(dots + 2))});
        }
        for (const std::string& v : split(f[3], ','))
            x.strands.push_back(v == "-1" ? -1 : 1);   // none (a protein's) counts as 1
        for (const std::string& g : split(f[6], '|'))
            if (!g.empty())
                x.genes.push_back(g);
        l.features.push_back(x);
    }
    return l;
}

const char* const Files[] = {
    "NC_005816.gb",
    "NC_000932.gb",
    "pBAD30.gb",
    "BG_plasmid.gbk",
    "gb_addgene_39296.gbk",
    "gb_origin_wrap_CDS.gb",
    "gb_bad_origin_wrap.gb",
    "gb_bad_origin_wrap_linear.gb",
    "gb_NT_019265.gb",
    "gb_bad_loc_wrap.gb",
    "gb_pri1.gb",
    "gb_one_of.gb",
    "gb_negative_location.gb",
    "gb_invalid_locus_line_spacing.gb",
    "gb_no_end_marker.gb",
    "gb_tls_KDHP01000000.gb",
    "gb_dbsource_wrap.gb",
    "gb_blank_seq.gb",
    "gb_protein_refseq.gb",
    "gb_1MRR_A.gp",
};

int occurrences(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

class AgainstBiopython : public ::testing::TestWithParam<const char*> {};

}   // namespace

TEST_P(AgainstBiopython, SameFeaturesOfTheMapsKinds)
{
    const std::string python = pythonWithBiopython();
    if (python.empty())
        GTEST_SKIP()
            << "Biopython cannot be imported by python3 (Debian package python3-biopython)";
    const std::string path = dataFile(GetParam());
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
        const Listed& x = shown[i];
        SCOPED_TRACE("feature " + std::to_string(i) + " (" + x.key + " " +
                     std::to_string(x.parts.empty() ? 0 : x.parts.front().start) + ")");
        ASSERT_FALSE(x.parts.empty());
        ASSERT_EQ(x.parts.size(), x.strands.size());
        const FeatureKind& kind = kinds::row(x.row);
        EXPECT_EQ(f.kind, kind.tag);
        EXPECT_EQ(f.kindRow, x.row);
        EXPECT_EQ(f.strand, x.strands.back());

        // The reader's parts in the order of transcription, each with its
        // strand.
        std::vector<Range> parts;
        for (size_t e = 0; e < f.exonStarts.size() && e < f.exonStops.size(); ++e)
            parts.push_back({f.exonStarts[e], f.exonStops[e]});
        std::vector<int> strands(f.partStrands.begin(), f.partStrands.end());
        if (f.partStrands.empty()) {
            strands.assign(parts.size(), f.strand);
            if (f.strand == -1)
                std::reverse(parts.begin(), parts.end());
        }
        EXPECT_EQ(parts, x.parts);
        EXPECT_EQ(strands, x.strands);
        EXPECT_EQ(f.lastExon + 1, static_cast<int>(x.parts.size()));

        // First and last base: across the origin, from the first base
        // written to the last (Biopython's parts cut at the origin joined
        // back, those of a location all on the complementary strand put
        // back in the order written); otherwise the lowest and the highest.
        std::vector<Range> written;
        bool round = false;
        for (size_t k = 0; k < x.parts.size(); ++k) {
            const Range& r = x.parts[k];
            if (want.circular && k + 1 < x.parts.size() && x.strands[k] == x.strands[k + 1]) {
                const Range& n = x.parts[k + 1];
                if (x.strands[k] == 1 && r.stop == want.length && n.start == 1) {
                    written.push_back({r.start, n.stop});
                    round = true;
                    ++k;
                    continue;
                }
                if (x.strands[k] == -1 && r.start == 1 && n.stop == want.length) {
                    written.push_back({n.start, r.stop});
                    round = true;
                    ++k;
                    continue;
                }
            }
            written.push_back(r);
        }
        if (std::all_of(x.strands.begin(), x.strands.end(), [](int v) { return v == -1; }))
            std::reverse(written.begin(), written.end());
        int lo = x.parts.front().start, hi = x.parts.front().stop;
        for (const Range& r : x.parts) {
            lo = std::min(lo, r.start);
            hi = std::max(hi, r.stop);
        }
        EXPECT_EQ(f.start, round ? written.front().start : lo);
        EXPECT_EQ(f.stop, round ? written.back().stop : hi);
        if (kind.geneLike && x.genes.size() == 1 && x.genes[0].size() < 14) {
            EXPECT_EQ(f.name, x.genes[0]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DataFiles, AgainstBiopython, ::testing::ValuesIn(Files),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });
