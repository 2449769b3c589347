// The head of a GenBank record: the LOCUS line as NCBI and vector editors
// write it (name, length, topology), what may come before it (blank lines,
// the header of an NCBI release file) and the ACCESSION line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "LocusLine.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "cli.h"
#include "genbank.h"

namespace {

// Tests how the head of a GenBank record is read. LocusLine::parse splits a LOCUS line into a
// name, a length and a topology. SequenceGB::isGenBank looks for that line within a byte budget.
// readGenBank fills a SequenceGFX with the locus, size, topology, accession and features. Most
// cases append Table, a short feature table with one CDS, so a feature count of 1 shows the reader
// got past the head and read the table. readHead runs the whole reader over a string and copies
// what it left into a Head. Each test builds its own reader and sequence, except the one that
// reuses them to show that no head state carries over from one record to the next.
const char Table[] = "FEATURES             Location/Qualifiers\n"
                     "     CDS             10..90\n"
                     "                     /gene=\"abcD\"\n"
                     "ORIGIN\n"
                     "//\n";

// Holds what one run of readGenBank leaves behind: its return code, the text it wrote to out and
// err, and the head fields and feature count copied from the sequence afterwards.
struct Head {
    int result = 0;
    std::string locus, accession, out, err;
    int size = 0;
    bool circular = false;
    int features = 0;
};

// Reads text as one record with a new reader and sequence on every call, so no case sees state
// from another. The values are copied out while seq is still alive.
Head readHead(const std::string& text)
{
    std::istringstream in(text);
    SequenceGFX seq;
    SequenceGB gb;
    Head h;
    h.result = readGenBank(gb, seq, in, h.out, h.err);
    h.locus = seq.getLocus();
    h.size = seq.getSize();
    h.circular = seq.circular;
    h.accession = seq.accession;
    h.features = seq.featureCount;
    return h;
}

}   // namespace

// Every kind of LOCUS line, read alone and as the head of a record.
TEST(LocusLine, NameLengthAndTopology)
{
    // name is nullptr only where length is -1, because those cases stop before the name is
    // compared.
    struct Case {
        const char* what;
        const char* line;
        const char* name;
        int length;   // -1: no length
        bool circular;
    };
    // The expected names follow a 15-character cap. "my plasmid copy two" keeps its first 15
    // characters, "my plasmid copy". A blank left at the cut is dropped, so "ABCDEFGHIJKLMN OP" is
    // cut to 15 and gives the 14 letters. A length past int is clamped to 2147483647.
    const Case cases[] = {
        // NCBI, since 2003: name, length and unit, molecule, topology, division, date.
        {"modern NCBI",
         "LOCUS       NC_005816               9609 bp    DNA     circular BCT 21-JUL-2008",
         "NC_005816", 9609, true},
        {"modern NCBI linear",
         "LOCUS       AB000048                2007 bp    DNA     linear   VRL 05-FEB-1999",
         "AB000048", 2007, false},
        {"modern protein",
         "LOCUS       NP_416719                367 aa            linear   CON 04-JUL-2013",
         "NP_416719", 367, false},
        {"protein without topology",
         "LOCUS       NP_034640                182 aa                     ROD 01-NOV-2000",
         "NP_034640", 182, false},
        {"sequencing project master, read count",
         "LOCUS       GHGH01000000          126539 rc    RNA     linear   TSA 02-APR-2019",
         "GHGH01000000", 126539, false},
        {"name against the length",
         "LOCUS       NT_019265 1250660 bp    DNA             CON       16-OCT-2001", "NT_019265",
         1250660, false},
        // Before 2003, in other columns.
        {"old style", "LOCUS       ATCOR66M      513 bp    mRNA            PLN       02-MAR-1992",
         "ATCOR66M", 513, false},
        {"old style circular",
         "LOCUS       NC_002678     180 bp    DNA   circular  BCT       28-MAR-2001", "NC_002678",
         180, true},
        {"old style protein",
         "LOCUS       NP_034640     182 aa                    ROD       01-NOV-2000", "NP_034640",
         182, false},
        {"Vector NTI", "LOCUS       pBAD30       4923 bp    DNA   circular            ", "pBAD30",
         4923, true},
        {"SnapGene",
         "LOCUS       pFA6a-kanMX6                3938 bp ds-DNA     circular SYN 12-MAY-2021",
         "pFA6a-kanMX6", 3938, true},
        // Vector editors.
        {"name with a blank",
         "LOCUS       E.coli DERA             1024 bp    DNA     circular SYN 01-JAN-2020",
         "E.coli DERA", 1024, true},
        {"name with blanks, cut to 15", "LOCUS       my plasmid copy two   5000 bp DNA circular",
         "my plasmid copy", 5000, true},
        {"blank left at the cut", "LOCUS       ABCDEFGHIJKLMN OP   5000 bp", "ABCDEFGHIJKLMN", 5000,
         false},
        {"no name", "LOCUS                               4224 bp    DNA     circular", "", 4224,
         true},
        {"length alone", "LOCUS 4224 bp", "", 4224, false},
        {"unit against the number", "LOCUS       pUC19 2686bp DNA circular", "pUC19", 2686, true},
        {"tabs between the words", "LOCUS \tpUC19\t2686\tbp\tDNA\tcircular", "pUC19", 2686, true},
        {"topology in capitals", "LOCUS       pUC19 2686 bp DNA CIRCULAR", "pUC19", 2686, true},
        {"no topology", "LOCUS       X 100 bp", "X", 100, false},
        {"circular before the length is a name", "LOCUS       circular 100 bp", "circular", 100,
         false},
        {"name longer than 15", "LOCUS       ABCDEFGHIJKLMNOPQRSTUVWXYZ 5000 bp", "ABCDEFGHIJKLMNO",
         5000, false},
        {"length beyond int", "LOCUS       X 99999999999999999999 bp", "X", 2147483647, false},
        {"zero length", "LOCUS       X 0 bp", "X", 0, false},
        {"numeric name", "LOCUS       12345 678 bp", "12345", 678, false},
        // The oldest layout, without a unit: a name, then a number.
        {"no unit", "LOCUS       NOFEAT 120", "NOFEAT", 120, false},
        {"no unit, digits then letters", "LOCUS       X 120abc", "X", 120, false},
        // No length at all.
        {"no number before bp", "LOCUS       E.coli DERA                bp    DNA     circular",
         nullptr, -1, false},
        {"name only", "LOCUS       NOFEAT", nullptr, -1, false},
        {"name with a blank, no unit", "LOCUS       E.coli DERA 1024", nullptr, -1, false},
        {"negative number", "LOCUS       X -5", nullptr, -1, false},
        {"nothing", "LOCUS ", nullptr, -1, false},
    };
    // Each line is read twice, first by parse alone and then by the reader with Table appended.
    // hasLength must agree first: ASSERT_EQ ends the whole test at the first case that differs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LocusLine l = LocusLine::parse(c.line);
        ASSERT_EQ(l.hasLength, c.length >= 0);
        Head h = readHead(std::string(c.line) + "\n" + Table);
        // Without a length the reader stops with NoLength before the feature table, so no feature
        // is counted and the name is not compared.
        if (c.length < 0) {
            EXPECT_EQ(h.result, SequenceGB::NoLength);
            EXPECT_EQ(h.features, 0);
            continue;
        }
        EXPECT_EQ(l.name, c.name);
        EXPECT_EQ(l.length, c.length);
        EXPECT_EQ(l.circular, c.circular);
        // A readable line must leave err empty and the one CDS of Table counted, which shows the
        // reader went on through the whole record.
        EXPECT_EQ(h.result, 0);
        EXPECT_EQ(h.locus, c.name);
        EXPECT_EQ(h.size, c.length);
        EXPECT_EQ(h.circular, c.circular);
        EXPECT_EQ(h.features, 1);
        EXPECT_EQ(h.err, "");
    }
}

TEST(LocusLine, WithoutLengthTheReaderSaysWhichLine)
{
    Head h = readHead("LOCUS       E.coli DERA   bp   DNA\n" + std::string(Table));
    EXPECT_EQ(h.result, SequenceGB::NoLength);
    // The message is followed by the offending line, indented by one blank, and nothing is written
    // to out.
    EXPECT_EQ(h.err, "Ligne LOCUS sans longueur de s\xe9quence (un nombre suivi de bp ou aa) :\n"
                     " LOCUS       E.coli DERA   bp   DNA\n");
    EXPECT_EQ(h.out, "");
}

// What may stand before the LOCUS line, and what makes a file that is not
// GenBank.
TEST(LocusLine, LinesBeforeLocus)
{
    // Every case that counts as GenBank ends in this record, so each one is checked against the
    // same AB000048 and 2007.
    const std::string record = "LOCUS       AB000048 2007 bp DNA linear\n" + std::string(Table);
    // Header lines of a release file, none starting with LOCUS, which the search must skip over
    // before reaching the record.
    const std::string release =
        "GBVRL1.SEQ           Genetic Sequence Data Bank\n"
        "                          February 15 2007\n"
        "\n"
        "                NCBI-GenBank Flat File Release 158.0\n"
        "\n"
        "                          Viral Sequences (Part 1)\n"
        "\n"
        "   72061 loci,    66147687 bases, from    72061 reported sequences\n"
        "\n"
        "\n";
    struct Case {
        const char* what;
        std::string text;
        bool genbank;
    };
    // The budget cases place LOCUS exactly at the edge. With HeadBytes - 2 x's and a newline, the
    // L falls at offset HeadBytes - 1, the last byte inside the budget. One more x moves it to
    // offset HeadBytes, just outside. Beyond that, LOCUS counts only at the start of a line, in
    // capitals and followed by a space.
    const Case cases[] = {
        {"LOCUS first", record, true},
        {"empty lines", "\n\n" + record, true},
        {"blanks, tabs and CR", "   \n\t\t\n\r\n \t \r\n" + record, true},
        {"NCBI release header", release + record, true},
        {"CR LF header", "GBVRL1.SEQ   Genetic Sequence Data Bank\r\n\r\n" + record, true},
        // The LOCUS line begins at the last byte of the first 64 KiB, or
        // at the first byte after them.
        {"LOCUS just within the first 64 KiB",
         std::string(SequenceGB::HeadBytes - 2, 'x') + "\n" + record, true},
        {"LOCUS beyond the first 64 KiB",
         std::string(SequenceGB::HeadBytes - 1, 'x') + "\n" + record, false},
        {"FASTA", ">AB000048 parvovirus\nacgtacgt\nacgt\n", false},
        {"FASTA with a LOCUS word inside", ">seq\nacgt LOCUS 12 bp\n", false},
        {"EMBL", "ID   X56734; SV 1; linear; mRNA; STD; PLN; 1859 BP.\nXX\nAC   X56734;\n//\n",
         false},
        {"indented LOCUS", "  LOCUS       X 10 bp\n", false},
        {"tab after LOCUS", "LOCUS\tX 10 bp\n", false},
        {"LOCUS alone on its line", "LOCUS\nX 10 bp\n", false},
        {"lower case", "locus       X 10 bp\n", false},
        {"empty file", "", false},
        {"blank lines only", "\n \n\t\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Head h = readHead(c.text);
        if (c.genbank) {
            EXPECT_EQ(h.result, 0);
            EXPECT_EQ(h.locus, "AB000048");
            EXPECT_EQ(h.size, 2007);
            EXPECT_EQ(h.features, 1);
            EXPECT_EQ(h.err, "");
        } else {
            // Every input that is not GenBank gets the same one-line message and no features,
            // whether the search ran out of budget or out of input.
            EXPECT_EQ(h.result, SequenceGB::NotGenBank);
            EXPECT_EQ(h.err, "Ce n'est pas un fichier GenBank\n");
            EXPECT_EQ(h.features, 0);
        }
    }
}

// A file that is no GenBank file is given up within the first 64 KiB, even
// when it is one huge line.
TEST(LocusLine, SearchStopsWithinItsBudget)
{
    // Three 10 MiB inputs: one line with no end, nothing but line ends, and nothing but blanks.
    // Together they show the budget holds however the bytes are split into lines.
    for (const std::string& text :
         {std::string(10 << 20, 'a'), std::string(10 << 20, '\n'), std::string(10 << 20, ' ')}) {
        std::istringstream in(text);
        SequenceGB gb;
        EXPECT_EQ(gb.isGenBank(in), 0);
        // clear resets the failure flags the search may leave. While fail() is set, tellg returns
        // -1.
        in.clear();
        const std::streamoff read = in.tellg();
        // The position shows how much was consumed: at least the whole budget and at most 8 bytes
        // past it, never the rest of the 10 MiB.
        EXPECT_GE(read, SequenceGB::HeadBytes);
        EXPECT_LE(read, SequenceGB::HeadBytes + 8);
    }
}

// The LOCUS line found, the stream stands at the line after it.
TEST(LocusLine, SearchLeavesTheLineInLine)
{
    // The CR before the line end is stripped from line. readLine then gives the following line, so
    // reading resumes right after the LOCUS line.
    std::istringstream in("\n\nLOCUS       X 10 bp\r\nDEFINITION  y.\n");
    SequenceGB gb;
    ASSERT_EQ(gb.isGenBank(in), 1);
    EXPECT_STREQ(gb.line, "LOCUS       X 10 bp");
    gb.readLine(in);
    EXPECT_STREQ(gb.line, "DEFINITION  y.");
}

// Expects the same values as the record in LinesBeforeLocus, here read from a file stream rather
// than a string.
TEST(LocusLine, ReleaseFileOfTheTestData)
{
    std::ifstream in(dataFile("gb_release_header.seq"));
    ASSERT_TRUE(in);
    SequenceGFX seq;
    SequenceGB gb;
    std::string out, err;
    EXPECT_EQ(readGenBank(gb, seq, in, out, err), 0);
    EXPECT_STREQ(seq.getLocus(), "AB000048");
    EXPECT_EQ(seq.getSize(), 2007);
    EXPECT_FALSE(seq.circular);
    EXPECT_EQ(seq.accession, "AB000048");
    EXPECT_EQ(seq.featureCount, 1);
    EXPECT_EQ(err, "");
}

// Only the first word of the first ACCESSION line in the head is kept. A lone full stop, an empty
// field or a missing line each leave the accession empty.
TEST(Accession, FirstWordOfTheFirstAccessionLineOfTheHead)
{
    struct Case {
        const char* what;
        std::string head;
        const char* accession;
    };
    const Case cases[] = {
        {"one accession", "ACCESSION   NC_005816\n", "NC_005816"},
        {"several accessions", "ACCESSION   DS830848 ABJB010000000\n", "DS830848"},
        {"a range of accessions", "ACCESSION   U49845 U49846-U49850\n", "U49845"},
        {"tab and CR LF", "ACCESSION\tAB000048\r\n", "AB000048"},
        {"only the first line", "ACCESSION   FIRST\nACCESSION   SECOND\n", "FIRST"},
        {"none", "DEFINITION  x.\n", ""},
        {"empty", "ACCESSION   \n", ""},
        {"keyword alone", "ACCESSION\n", ""},
        {"the full stop of an empty field", "ACCESSION   .\nVERSION     .\n", ""},
        {"after the definition",
         "DEFINITION  Yersinia pestis.\nACCESSION   NC_005816\nVERSION     NC_005816.1\n",
         "NC_005816"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each head sits between a fixed LOCUS line and Table, so the feature count also shows the
        // ACCESSION line did not derail the reading.
        Head h = readHead("LOCUS       X 100 bp\n" + c.head + Table);
        EXPECT_EQ(h.result, 0);
        EXPECT_EQ(h.accession, c.accession);
        EXPECT_EQ(h.features, 1);
    }
    // An ACCESSION line after the feature table is not the record's head.
    Head late = readHead("LOCUS       X 100 bp\n" + std::string(Table) + "ACCESSION   LATE\n");
    // The line comes after the record's // end, so it is never taken as the accession.
    EXPECT_EQ(late.accession, "");
}

// Reading a second record with the same reader and sequence: nothing of
// the first one's head is left.
TEST(Accession, EachRecordHasItsOwnHead)
{
    // One reader and one sequence serve both records. The second has no name, no ACCESSION line
    // and is linear, so any field left over from the first would show.
    SequenceGFX seq;
    SequenceGB gb;
    std::string out, err;
    std::istringstream first("LOCUS       ONE 100 bp DNA circular\nACCESSION   ACC1\n" +
                             std::string(Table));
    ASSERT_EQ(readGenBank(gb, seq, first, out, err), 0);
    EXPECT_EQ(seq.accession, "ACC1");
    EXPECT_TRUE(seq.circular);
    std::istringstream second("LOCUS                200 bp DNA linear\n" + std::string(Table));
    ASSERT_EQ(readGenBank(gb, seq, second, out, err), 0);
    EXPECT_STREQ(seq.getLocus(), "");
    EXPECT_EQ(seq.getSize(), 200);
    EXPECT_EQ(seq.accession, "");
    EXPECT_FALSE(seq.circular);
}

// The LOCUS lines of the real files of the test data give what they always
// gave.
TEST(LocusLine, RealFilesOfTheTestData)
{
    struct Case {
        const char* file;
        const char* locus;
        int size;
        bool circular;
        const char* accession;
    };
    // Locus and accession need not match: KBUV01000000 against KBUV00000000, or HUGLUT1 against
    // U05344. NC_001422_STYLE is exactly 15 characters, the full length a name may keep.
    const Case cases[] = {
        {"NC_005816.gb", "NC_005816", 9609, true, "NC_005816"},
        {"NC_000932.gb", "NC_000932", 154478, true, "NC_000932"},
        {"pBAD30.gb", "pBAD30", 4923, true, ""},
        {"BG_plasmid.gbk", "NC_012847", 28192, true, "NC_012847"},
        {"gb_NT_019265.gb", "NT_019265", 1250660, false, "NT_019265"},
        {"gb_addgene_39296.gbk", "pFA6a-kanMX6", 3938, true, ""},
        {"gb_1MRR_A.gp", "1MRR_A", 375, false, "1MRR_A"},
        {"gb_protein_refseq.gb", "NP_034640", 182, false, "NP_034640"},
        {"gb_tls_KDHP01000000.gb", "KBUV01000000", 3714, false, "KBUV00000000"},
        {"gb_invalid_locus_line_spacing.gb", "AB070938", 6497, false, "AB070938"},
        {"gb_pri1.gb", "HUGLUT1", 741, false, "U05344"},
        {"gb_phix174_style.gb", "NC_001422_STYLE", 5386, true, "NC_001422"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // dataFile gives the path of a test data file. ASSERT_TRUE stops the test if a file cannot
        // be opened.
        std::ifstream in(dataFile(c.file));
        ASSERT_TRUE(in);
        SequenceGFX seq;
        SequenceGB gb;
        std::string out, err;
        EXPECT_EQ(readGenBank(gb, seq, in, out, err), 0);
        EXPECT_STREQ(seq.getLocus(), c.locus);
        EXPECT_EQ(seq.getSize(), c.size);
        EXPECT_EQ(seq.circular, c.circular);
        EXPECT_EQ(seq.accession, c.accession);
    }
}
