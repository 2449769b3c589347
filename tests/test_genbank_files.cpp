// The GenBank reader on real records: counts, kinds, strands, names and
// exons worked out from the files, and the awkward records kept because
// the reader handles them in a way worth knowing.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Feature.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "cli.h"
#include "genbank.h"

namespace {

struct FileReading {
    SequenceGFX seq;
    // The tests look at the feature objects themselves: all kept as objects.
    FileReading() { seq.setMemoryFeatures(1 << 30); }
    int result = -2;
    std::string out, err;
    std::vector<Feature*> f;
    std::map<std::string, int> kinds;
};

void readFile(FileReading& r, const std::string& name)
{
    std::ifstream in(dataFile(name));
    ASSERT_TRUE(in) << name;
    SequenceGB gb;
    r.result = readGenBank(gb, r.seq, in, r.out, r.err);
    Feature* f = r.seq.first;
    for (int i = 0; i < r.seq.featureCount && f; ++i, f = f->next) {
        r.f.push_back(f);
        ++r.kinds[f->kind];
    }
}

struct Expect {
    const char* kind;
    const char* name;
    int start;
    int stop;
    int strand;
};

void expectFeature(Feature* f, const Expect& e)
{
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->kind, e.kind);
    EXPECT_STREQ(f->name, e.name);
    EXPECT_EQ(f->start, e.start);
    EXPECT_EQ(f->stop, e.stop);
    EXPECT_EQ(f->strand, e.strand);
}

const std::string Err = "Erreur dans la s\xe9quence : \n";

}  // namespace

TEST(RealFiles, YersiniaPlasmid)
{
    FileReading r;
    readFile(r, "NC_005816.gb");
    EXPECT_EQ(r.result, 0);
    EXPECT_STREQ(r.seq.getLocus(), "NC_005816");
    EXPECT_EQ(r.seq.getSize(), 9609);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    const Expect all[] = {
        {"Repeat", "", 1, 1954, 1},        // no qualifier at all
        {"Cds", "similar", 87, 1109, 1},   // first word of its note
        {"Cds", "similar", 1106, 1888, 1},
        {"Cds", "rop", 2925, 3119, 1},
        {"Cds", "Best", 3486, 3857, 1},
        {"Cds", "pim", 4343, 4780, 1},
        {"Cds", "pst", 4815, 5888, -1},    // gene before a note
        {"Cds", "Best", 6005, 6421, 1},
        {"Cds", "pla", 6664, 7602, 1},
        {"Cds", "Best", 7789, 8088, -1},
        {"Cds", "Best", 8088, 8360, -1},
    };
    ASSERT_EQ(r.f.size(), std::size(all));
    for (size_t i = 0; i < r.f.size(); ++i) {
        SCOPED_TRACE(i);
        expectFeature(r.f[i], all[i]);
        EXPECT_EQ(r.f[i]->lastExon, 0);
    }
}

// Windows line ends; ten-character keys (rep_origin) with qualifiers;
// promoters and terminators named after the CDS before them.
TEST(RealFiles, CloningVectorWithCRLF)
{
    FileReading r;
    readFile(r, "pBAD30.gb");
    EXPECT_EQ(r.result, 0);
    EXPECT_STREQ(r.seq.getLocus(), "pBAD30");
    EXPECT_EQ(r.seq.getSize(), 4923);
    const Expect all[] = {
        {"Cds", "araC", 1082, 1960, -1},   {"Promoter", "araC", 2111, 2139, -1},
        {"Promoter", "araC", 2236, 2263, 1}, {"Terminator", "araC", 2349, 2774, 1},
        {"Promoter", "araC", 2829, 2835, 1}, {"Cds", "", 2867, 3730, 1},
    };
    ASSERT_EQ(r.f.size(), std::size(all));
    for (size_t i = 0; i < r.f.size(); ++i) {
        SCOPED_TRACE(i);
        expectFeature(r.f[i], all[i]);
    }
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

TEST(RealFiles, ArabidopsisChloroplast)
{
    FileReading r;
    readFile(r, "NC_000932.gb");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.seq.getSize(), 154478);
    // 85 CDS keys, one of which (the second part of the trans-spliced
    // rps12) begins with join(complement(...)): skipped.
    EXPECT_EQ(r.f.size(), 128u);
    EXPECT_EQ(r.kinds["Cds"], 84);
    EXPECT_EQ(r.kinds["tRNA"], 37);
    EXPECT_EQ(r.kinds["rRNA"], 7);
    EXPECT_EQ(r.out, "Feature CDS too complex : gene rps12\n");
    // The first part of rps12 joins exons from both ends of the genome.
    EXPECT_EQ(r.err, Err + "d\xe9" "but d'exon (69611) inf\xe9rieur \xe0 la fin de l'exon pr\xe9" "c\xe9" "dent (98793).\n\n");
    ASSERT_GE(r.f.size(), 4u);
    expectFeature(r.f[0], {"Cds", "rps12", 97999, 69724, -1});
    EXPECT_EQ(r.f[0]->exonStarts, (std::vector<int>{97999, 98562, 69611}));
    EXPECT_EQ(r.f[0]->exonStops, (std::vector<int>{98024, 98793, 69724}));
    expectFeature(r.f[1], {"tRNA", "trnH", 4, 76, -1});
    expectFeature(r.f[2], {"Cds", "psbA", 383, 1444, -1});
    expectFeature(r.f[3], {"tRNA", "trnK", 1717, 4347, -1});
    EXPECT_EQ(r.f[3]->exonStarts, (std::vector<int>{1717, 4311}));
    EXPECT_EQ(r.f[3]->exonStops, (std::vector<int>{1751, 4347}));
    int joined = 0;
    for (Feature* f : r.f)
        if (f->lastExon > 0)
            ++joined;
    EXPECT_GT(joined, 10);
}

TEST(RealFiles, BartonellaPlasmid)
{
    FileReading r;
    readFile(r, "BG_plasmid.gbk");
    EXPECT_EQ(r.result, 0);
    EXPECT_STREQ(r.seq.getLocus(), "NC_012847");
    EXPECT_EQ(r.seq.getSize(), 28192);
    ASSERT_EQ(r.f.size(), 31u);
    EXPECT_EQ(r.kinds["Cds"], 31);
    expectFeature(r.f[0], {"Cds", "", 226, 477, 1});   // locus tag and product only
    expectFeature(r.f[2], {"Cds", "resP", 1094, 1747, -1});
    int complementary = 0;
    for (Feature* f : r.f)
        complementary += f->strand == -1;
    EXPECT_EQ(complementary, 11);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

// Features that cross the origin of a circular sequence are written
// end..start: the range message, and a feature whose stop is below its
// start.
TEST(AwkwardFiles, RangesAcrossTheOrigin)
{
    FileReading r;
    readFile(r, "gb_origin_wrap_CDS.gb");
    EXPECT_EQ(r.result, 0);
    ASSERT_EQ(r.f.size(), 2u);
    expectFeature(r.f[0], {"Cds", "", 238, 50, -1});
    expectFeature(r.f[1], {"Cds", "", 242, 45, 1});
    EXPECT_EQ(r.err, Err + "fin du g\xe8ne (50) inf\xe9rieur au d\xe9" "but du g\xe8ne (238).\n\n" + Err +
                         "fin du g\xe8ne (45) inf\xe9rieur au d\xe9" "but du g\xe8ne (242).\n\n");

    FileReading a;
    readFile(a, "gb_addgene_39296.gbk");
    EXPECT_EQ(a.result, 0);
    ASSERT_EQ(a.f.size(), 7u);
    expectFeature(a.f[0], {"Promoter", "", 115, 458, 1});
    expectFeature(a.f[1], {"Cds", "aph(3')-Ia", 459, 1268, 1});
    expectFeature(a.f[2], {"Terminator", "aph(3')-Ia", 1274, 1471, 1});
    expectFeature(a.f[6], {"Promoter", "bla", 3922, 2, 1});
    EXPECT_EQ(a.err, Err + "fin du g\xe8ne (2) inf\xe9rieur au d\xe9" "but du g\xe8ne (3922).\n\n");
}

// Joins through positions of other entries are skipped; their genes,
// on the lines after the wrapped location, are still written.
TEST(AwkwardFiles, JoinsThroughOtherEntries)
{
    FileReading r;
    readFile(r, "gb_one_of.gb");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.f.size(), 0u);
    EXPECT_EQ(r.out, "Feature CDS too complex : gene TMPO\nFeature CDS too complex : gene TMPO\n");
    EXPECT_EQ(r.err, "");
}

// complement(-2..492): not handled, and with no gene no line end follows.
TEST(AwkwardFiles, NegativePosition)
{
    FileReading r;
    readFile(r, "gb_negative_location.gb");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.f.size(), 0u);
    EXPECT_EQ(r.out, "Feature CDS too complex : ");
}

// A repeat and a promoter without qualifiers; the other keys (5'UTR,
// exon) carry the genes and are ignored.
TEST(AwkwardFiles, UnnamedRepeatAndPromoter)
{
    FileReading r;
    readFile(r, "gb_pri1.gb");
    EXPECT_EQ(r.result, 0);
    ASSERT_EQ(r.f.size(), 2u);
    expectFeature(r.f[0], {"Repeat", "", 1, 73, 1});
    expectFeature(r.f[1], {"Promoter", "", 1, 513, 1});
}

TEST(AwkwardFiles, ThroughTheProgram)
{
    for (const char* name : {"gb_origin_wrap_CDS.gb", "gb_addgene_39296.gbk", "gb_one_of.gb",
                             "gb_negative_location.gb", "gb_pri1.gb", "pBAD30.gb"}) {
        SCOPED_TRACE(name);
        ScratchDir dir;
        RunResult r = runVarnel({"-gif", dir.file("o.gif"), "-seq", dataFile(name)});
        EXPECT_EQ(r.status, 0) << r.err;
    }
}
