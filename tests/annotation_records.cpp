// Files of several GenBank records: reading one record after the other,
// counting the records that follow one, finding a record by its number, its
// locus name, its accession or its version, what a record's head says, and
// the lines that begin a record wherever they fall in the blocks the scan
// reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "RecordScan.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "capture.h"
#include "cli.h"
#include "endrun.h"
#include "genbank.h"

namespace {

// A sequence section of length bases, as GenBank lays it out.
std::string origin(int length)
{
    std::string text = "ORIGIN\n";
    for (int at = 1; at <= length; at += 60) {
        std::string number = std::to_string(at);
        text += std::string(9 - number.size(), ' ') + number;
        for (int b = at; b < at + 60 && b <= length; b += 10) {
            text += ' ';
            text += std::string(std::min(10, length - b + 1), "acgt"[b % 4]);
        }
        text += '\n';
    }
    return text;
}

// A record: its LOCUS line, an ACCESSION and VERSION line when accession is
// given, a feature table of one coding sequence at first..first+50 named
// gene (a terminator first, which takes the name of the feature before
// it), and its sequence.
std::string record(const std::string& name, const std::string& accession, int first,
                   const std::string& gene = "geneA", int length = 300)
{
    std::string text = "LOCUS       " + name + "  " + std::to_string(length) +
                       " bp    DNA     linear   BCT 01-JAN-2000\n"
                       "DEFINITION  A record of the tests.\n";
    if (!accession.empty())
        text += "ACCESSION   " + accession + "\nVERSION     " + accession + ".1\n";
    text += "FEATURES             Location/Qualifiers\n"
            "     terminator      1..5\n"
            "     CDS             " +
            std::to_string(first) + ".." + std::to_string(first + 50) +
            "\n"
            "                     /gene=\"" +
            gene + "\"\n";
    return text + origin(length) + "//\n";
}

const std::string One = record("FIRST", "AB000001", 10, "geneA");
const std::string Two = record("SECOND", "AB000002", 20, "geneB");
const std::string Three = record("THIRD", "AB000003", 30, "geneC");

// What the reader made of one record.
struct Read {
    int result = -2;
    std::string locus;
    std::vector<support::SeenFeature> features;
    std::string out, err;
};

Read readOne(SequenceGB& gb, std::istream& in)
{
    Read r;
    SequenceGFX seq;
    r.result = readGenBank(gb, seq, in, r.out, r.err);
    r.locus = seq.getLocus();
    r.features = support::walkFeatures(seq);
    gb.setSequence(nullptr);
    return r;
}

// Every record of text, read one after the other as -record all does.
std::vector<Read> readAll(const std::string& text)
{
    std::istringstream in(text);
    SequenceGB gb;
    std::vector<Read> records;
    bool whole = true;
    while (gb.nextRecord(in, whole)) {
        records.push_back(readOne(gb, in));
        whole = records.back().result == 0;
    }
    return records;
}

}   // namespace

// ---- one record after the other ---------------------------------------------

TEST(Records, EachReadInTurnAsIfAlone)
{
    const std::vector<Read> all = readAll(One + Two + Three);
    ASSERT_EQ(all.size(), 3u);
    const std::string alone[] = {One, Two, Three};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        std::istringstream in(alone[i]);
        SequenceGB gb;
        const Read single = readOne(gb, in);
        EXPECT_EQ(all[i].result, 0);
        EXPECT_EQ(all[i].locus, single.locus);
        ASSERT_EQ(all[i].features.size(), single.features.size());
        for (size_t f = 0; f < single.features.size(); ++f)
            EXPECT_EQ(all[i].features[f].state, single.features[f].state);
        EXPECT_EQ(all[i].err, "");
    }
    EXPECT_EQ(all[1].locus, "SECOND");
    ASSERT_EQ(all[1].features.size(), 2u);
    EXPECT_EQ(all[1].features[1].start, 20);
    // The terminator that begins a record takes no name from the record
    // before.
    EXPECT_EQ(all[1].features[0].name, "");
    EXPECT_EQ(all[2].features[1].name, "geneC");
}

TEST(Records, RecordBoundariesAsFilesWriteThem)
{
    // How the records follow one another, and how many the scan finds.
    std::string noOrigin = One;
    noOrigin.erase(noOrigin.find("ORIGIN"));   // the feature table runs into the next LOCUS
    std::string crlf;
    for (char c : One + Two)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string noEnd = Three;
    noEnd.erase(noEnd.rfind("//"));
    const std::string noFeatures = "LOCUS       BARE  120 bp    DNA\n" + origin(120) + "//\n";
    struct Case {
        const char* label;
        std::string text;
        std::vector<std::string> loci;
    };
    const std::vector<Case> cases = {
        {"one record", One, {"FIRST"}},
        {"three records", One + Two + Three, {"FIRST", "SECOND", "THIRD"}},
        {"no // before the next LOCUS", noOrigin + Two, {"FIRST", "SECOND"}},
        {"CR LF line ends", crlf, {"FIRST", "SECOND"}},
        {"last record without //", One + noEnd, {"FIRST", "THIRD"}},
        {"last // without a line end", One + Two.substr(0, Two.size() - 1), {"FIRST", "SECOND"}},
        {"a record without features between two",
         One + noFeatures + Two,
         {"FIRST", "BARE", "SECOND"}},
        {"blank lines and text between records",
         One + "\n\nsome words\n" + Two,
         {"FIRST", "SECOND"}},
        {"LOCUS inside a line is no record",
         One + "COMMENT     see LOCUS AB12\n  LOCUS indented\n" + Two,
         {"FIRST", "SECOND"}},
        {"header before the first record",
         "GBVRL1.SEQ          Genetic Sequence Data Bank\n\n" + One + Two,
         {"FIRST", "SECOND"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<Read> all = readAll(c.text);
        std::vector<std::string> loci;
        for (const Read& r : all) {
            loci.push_back(r.locus);
            EXPECT_EQ(r.result, 0);
            EXPECT_EQ(r.err, "");
        }
        EXPECT_EQ(loci, c.loci);
        // Counted after the first record is read, as the default run does.
        std::istringstream in(c.text);
        SequenceGB gb;
        long count = 0;
        if (gb.seekRecord(in, 1, count)) {
            readOne(gb, in);
            EXPECT_EQ(gb.countRecords(in), static_cast<long>(c.loci.size()) - 1);
        }
        EXPECT_TRUE(in.eof());
    }
}

TEST(Records, RecordWithoutFeatureTableStopsAtItsEnd)
{
    // Its reading ends at its "//": the next record's features are not its.
    const std::string bare = "LOCUS       BARE  120 bp    DNA\n" + origin(120) + "//\n";
    std::istringstream in(bare + Two);
    SequenceGB gb;
    const Read r = readOne(gb, in);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.locus, "BARE");
    EXPECT_TRUE(r.features.empty());
    EXPECT_EQ(gb.countRecords(in), 1);
}

TEST(Records, ScanGoesBackToTheStreamsOwnBufferAtTheEnd)
{
    std::istringstream text(One + Two);
    std::istream& in = text;   // the stream's buffer, not the string's
    std::streambuf* own = in.rdbuf();
    SequenceGB gb;
    readOne(gb, in);
    EXPECT_TRUE(gb.nextRecord(in));
    EXPECT_NE(in.rdbuf(), own);   // the next record is read through the scan
    readOne(gb, in);
    EXPECT_FALSE(gb.nextRecord(in));
    EXPECT_EQ(in.rdbuf(), own);
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(in.bad());
}

TEST(Records, RecordStartsOnEitherSideOfABlockEdge)
{
    // The line that begins the second record is put at every place around
    // the end of the first and second blocks the scan reads: the line end
    // before LOCUS, or a letter of it, last in a block.
    const std::string second = record("EDGE", "AB000009", 40);
    for (size_t edge : {RecordScan::Block, 2 * RecordScan::Block}) {
        for (int shift = -7; shift <= 2; ++shift) {
            SCOPED_TRACE(std::to_string(edge) + " " + std::to_string(shift));
            // The scan reads from the ORIGIN line of the first record on,
            // where its feature table ends: the line end before the second
            // record's LOCUS is put at edge + shift from there.
            const std::string first = "LOCUS       PAD  100 bp    DNA\nFEATURES             "
                                      "Location/Qualifiers\n     CDS             1..10\n";
            const size_t target = edge + shift;
            std::string filler = "ORIGIN\n";
            while (filler.size() + 75 < target)
                filler += std::string(70, 'a') + "\n";
            filler += std::string(target - filler.size() - 3, 'c') + "\n//";
            const std::string text = first + filler + "\n" + second;
            ASSERT_EQ(text.find("\nLOCUS       EDGE"), first.size() + target);
            std::istringstream in(text);
            SequenceGB gb;
            EXPECT_EQ(readOne(gb, in).locus, "PAD");
            ASSERT_TRUE(gb.nextRecord(in));
            const Read r = readOne(gb, in);
            EXPECT_EQ(r.locus, "EDGE");
            ASSERT_EQ(r.features.size(), 2u);
            EXPECT_EQ(r.features[1].start, 40);
            EXPECT_FALSE(gb.nextRecord(in));

            std::istringstream counted(text);
            SequenceGB gb2;
            readOne(gb2, counted);
            EXPECT_EQ(gb2.countRecords(counted), 1);
        }
    }
}

TEST(Records, ReadingGoesOnAfterARecordThatEndedTheRun)
{
    // A location error that ends the run within the second record: the
    // third is found from wherever the reading stopped.
    const std::string broken = "LOCUS       BROKEN  300 bp    DNA\nFEATURES             "
                               "Location/Qualifiers\n     CDS             join(90..80,100..120)\n"
                               "                     /gene=\"x\"\n" +
                               origin(300) + "//\n";
    std::istringstream in(One + broken + Three);
    SequenceGB gb;
    std::vector<std::string> loci;
    bool whole = true;
    while (gb.nextRecord(in, whole)) {
        support::EndRunThrows hook;
        SequenceGFX seq;
        gb.setSequence(&seq);
        OutErrCapture quiet;
        try {
            whole = gb.readSequence(in) == 0;
        } catch (const support::RunEnded&) {
            whole = false;
        }
        loci.push_back(seq.getLocus());
        gb.setSequence(nullptr);
    }
    EXPECT_EQ(loci, (std::vector<std::string>{"FIRST", "BROKEN", "THIRD"}));
}

// ---- finding a record ----------------------------------------------------------

TEST(Records, FoundByNumber)
{
    const std::string text = "release header\n" + One + Two + Three;
    struct Case {
        long number;
        bool found;
        long count;
        const char* locus;
    };
    const Case cases[] = {
        {1, true, 1, "FIRST"},  {2, true, 2, "SECOND"}, {3, true, 3, "THIRD"},
        {4, false, 3, nullptr}, {0, false, 3, nullptr}, {LONG_MAX, false, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        std::istringstream in(text);
        SequenceGB gb;
        long count = -1;
        EXPECT_EQ(gb.seekRecord(in, c.number, count), c.found);
        EXPECT_EQ(count, c.count);
        if (c.found) {
            EXPECT_EQ(readOne(gb, in).locus, c.locus);
        } else {
            EXPECT_TRUE(in.eof());
        }
    }
}

TEST(Records, FoundByNameAccessionOrVersion)
{
    const std::string longName = record("A_LOCUS_NAME_OF_20CH", "", 50);
    const std::string blankName = record("E.coli DERA", "", 60);
    const std::string noName = record("", "NONAME1", 70);
    const std::string text = One + Two + longName + blankName + noName + Two;
    struct Case {
        const char* key;
        long count;   // the record found, or every record when none is
        const char* locus;
    };
    const Case cases[] = {
        {"FIRST", 1, "FIRST"},
        {"SECOND", 2, "SECOND"},   // the first of the two
        {"AB000002", 2, "SECOND"},
        {"AB000002.1", 2, "SECOND"},
        {"A_LOCUS_NAME_OF_20CH", 3, "A_LOCUS_NAME_OF"},
        {"A_LOCUS_NAME_OF", 3, "A_LOCUS_NAME_OF"},   // as the title shows it
        {"E.coli DERA", 4, nullptr},
        {"NONAME1", 5, nullptr},
        {"E.coli", 6, nullptr},   // a part of a name is no name
        {"second", 6, nullptr},   // names are told apart by their case
        {"AB00000", 6, nullptr},
        {"DNA", 6, nullptr},
        {"", 6, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::istringstream in(text);
        SequenceGB gb;
        long count = -1;
        const bool found = gb.seekRecord(in, std::string(c.key), count);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(found, c.count < 6);
        if (found && c.locus) {
            EXPECT_EQ(readOne(gb, in).locus, c.locus);
        }
    }
}

TEST(Records, NothingFoundInWhatIsNotGenBank)
{
    for (const std::string& text : {std::string(""), std::string(">seq\nACGT\n"),
                                    std::string("LOCU S\nlocus x\n LOCUS y\n")}) {
        SCOPED_TRACE(text);
        std::istringstream in(text);
        SequenceGB gb;
        long count = -1;
        EXPECT_FALSE(gb.seekRecord(in, 2, count));
        EXPECT_EQ(count, 0);
        std::istringstream again(text);
        EXPECT_EQ(gb.countRecords(again), 0);
    }
}

// ---- the head of a record --------------------------------------------------------

TEST(Records, WhatTheHeadSays)
{
    struct Case {
        const char* label;
        std::string head;
        SequenceGB::RecordHead want;
    };
    const std::string features = "FEATURES             Location/Qualifiers\nACCESSION   LATE\n";
    const std::vector<Case> cases = {
        {"NCBI columns",
         "LOCUS       NC_005816               9609 bp    DNA     circular BCT 21-JUL-2008\n"
         "ACCESSION   NC_005816\nVERSION     NC_005816.1  GI:45478711\n",
         {"NC_005816", "NC_005816", "NC_005816.1"}},
        {"name with a blank",
         "LOCUS       E.coli DERA             1024 bp    DNA\n",
         {"E.coli DERA", "", ""}},
        {"no name",
         "LOCUS                               4224 bp    DNA     circular\n",
         {"", "", ""}},
        {"no length", "LOCUS       OLDNAME\n", {"OLDNAME", "", ""}},
        {"length stuck to its unit", "LOCUS       STUCK 120bp DNA\n", {"STUCK", "", ""}},
        {"protein",
         "LOCUS       SCX3_BUTOC                64 aa            linear\n",
         {"SCX3_BUTOC", "", ""}},
        {"read count",
         "LOCUS       KBUV01000000            3714 rc    DNA\n",
         {"KBUV01000000", "", ""}},
        {"tabs", "LOCUS\tTABBED\t77 bp\nACCESSION\tT1 T2\n", {"TABBED", "T1", ""}},
        {"secondary accessions",
         "LOCUS       X  10 bp\nACCESSION   U49845 U12345 U99999\nVERSION     U49845.1\n",
         {"X", "U49845", "U49845.1"}},
        {"CR LF", "LOCUS       WIN  10 bp\r\nACCESSION   W1\r\n", {"WIN", "W1", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const std::string& after : {features, std::string("//\n"), std::string()}) {
            std::istringstream in(c.head + after + Two);
            SequenceGB gb;
            ASSERT_TRUE(gb.nextRecord(in));
            const SequenceGB::RecordHead h = gb.recordHead(in);
            EXPECT_EQ(h.name, c.want.name);
            EXPECT_EQ(h.accession, c.want.accession);
            EXPECT_EQ(h.version, c.want.version);
            // Looked at, not read: the record is read from its LOCUS line.
            EXPECT_EQ(in.get(), 'L');
        }
    }
}

TEST(Records, HeadLongerThanABlock)
{
    // A long head (references, comments) before the accession line.
    std::string head = "LOCUS       LONGHEAD  300 bp    DNA\n";
    while (head.size() < 3 * RecordScan::Block)
        head += "COMMENT     " + std::string(60, 'w') + "\n";
    std::istringstream in(head + "ACCESSION   FAR1\nFEATURES             Location/Qualifiers\n" +
                          origin(300) + "//\n");
    SequenceGB gb;
    long count = 0;
    ASSERT_TRUE(gb.seekRecord(in, std::string("FAR1"), count));
    EXPECT_EQ(readOne(gb, in).locus, "LONGHEAD");
}
