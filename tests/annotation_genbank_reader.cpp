// The GenBank reader, on small records: the head, the key table, the
// qualifiers that name a feature, features skipped, the end of the table
// and the premature end of the file; then on real records and awkward ones.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "CDS.h"
#include "Feature.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "capture.h"
#include "cli.h"
#include "genbank.h"

namespace {

using support::SeenFeature;

// Bundles one parse for the checks: the sequence the reader fills, readGenBank's return value, the
// text captured from standard output and error, and the flat list that support::walkFeatures
// builds from the sequence.
struct Reading {
    SequenceGFX seq;
    // As the tests below show, 0 means the record was read, -1 means the text is not GenBank, and
    // SequenceGB::NoLength means the LOCUS line gives no length.
    int result = 0;
    std::string out, err;
    std::string after;               // the rest of the stream once the reader is done
    std::vector<SeenFeature> seen;   // what a walk of the features sees

    const std::vector<SeenFeature>& features() const { return seen; }
    // Returns nullptr past the end, so expectFeature can report a missing feature instead of
    // dereferencing it; other tests check featureCount with ASSERT_EQ before they use at().
    const SeenFeature* at(size_t i) const { return i < seen.size() ? &seen[i] : nullptr; }
};

// Parses text from a string stream, then rebuilds what a following reader would see, so tests can
// check that the reader stops at the right line.
void readText(Reading& r, const std::string& text)
{
    std::istringstream in(text);
    SequenceGB gb;
    r.result = readGenBank(gb, r.seq, in, r.out, r.err);
    // The reader may leave the end-of-file or fail flag set; clearing it lets the loop below
    // collect any characters still unread.
    in.clear();
    std::string rest;
    char ch;
    while (in.get(ch))
        rest += ch;
    // Blanks the reader consumed from the next line and handed back are stored in pendingBlanks,
    // not in the stream, so they are put back in front. For example, a table stopped by a key line
    // leaves 5 here and "CDS ..." in the stream, which rebuilds the whole key line.
    r.after = std::string(gb.pendingBlanks, ' ') + rest;
    r.seen = support::walkFeatures(r.seq);
    // Every test that reads through this helper also checks that the walk and featureCount agree.
    EXPECT_EQ(static_cast<int>(r.seen.size()), r.seq.featureCount);   // the walk sees them all
}

// Reads a file of the test data.
void readData(Reading& r, const std::string& name)
{
    std::ifstream in(dataFile(name));
    // ASSERT_TRUE returns only from this helper, so a missing file marks the test failed while the
    // caller goes on with an empty Reading.
    ASSERT_TRUE(in) << name;
    SequenceGB gb;
    r.result = readGenBank(gb, r.seq, in, r.out, r.err);
    r.seen = support::walkFeatures(r.seq);
    EXPECT_EQ(static_cast<int>(r.seen.size()), r.seq.featureCount);
}

// A LOCUS line naming TESTSEQ with length 1000, one header line and the FEATURES line; most small
// records below start with it.
const std::string Head =
    "LOCUS       TESTSEQ                 1000 bp    DNA     linear   BCT 01-JAN-2000\n"
    "DEFINITION  test.\n"
    "FEATURES             Location/Qualifiers\n";

// A feature key line: key in columns 6 to 21, location from column 22.
std::string key(const std::string& k, const std::string& location)
{
    // Five blanks plus the key padded to 16 characters put the location at column 22. For example,
    // "CDS" gets 13 blanks: 5 + 3 + 13 = 21 characters before the location. A key of 16 or more
    // characters gets one blank.
    std::string pad = k.size() < 16 ? std::string(16 - k.size(), ' ') : std::string(" ");
    return "     " + k + pad + location + "\n";
}

// A qualifier or continuation line: 21 blanks, so the text starts at column 22.
std::string q(const std::string& text) { return std::string(21, ' ') + text + "\n"; }

// ORIGIN has no leading blank, so it ends the feature table; tests expect this whole tail to be
// left unread.
const std::string Tail = "ORIGIN\n        1 acgt\n//\n";

std::vector<int> starts(const SeenFeature* f) { return f->exonStarts; }
std::vector<int> stops(const SeenFeature* f) { return f->exonStops; }
// The flag a quoted /function qualifier sets on the feature: 1 when one was seen, 0 otherwise, in
// the cases below.
int functionOf(const SeenFeature* f) { return f->function; }

}   // namespace

// A join of two ranges becomes one feature with two exons, named from /gene.
TEST(ReadSequence, HeadAndTableOfOneJoinedCDS)
{
    Reading r;
    readText(r, Head + key("CDS", "join(100..200,300..400)") + q("/gene=\"abcD\"") +
                    q("/function=\"kinase\"") + Tail);
    EXPECT_EQ(r.result, 0);
    EXPECT_STREQ(r.seq.getLocus(), "TESTSEQ");
    EXPECT_EQ(r.seq.getSize(), 1000);
    ASSERT_EQ(r.seq.featureCount, 1);
    const SeenFeature* f = r.at(0);
    EXPECT_EQ(f->kind, "Cds");
    EXPECT_EQ(f->name, "abcD");
    // lastExon is the index of the last exon: two exons give 1, and a single range gives 0.
    EXPECT_EQ(f->lastExon, 1);
    EXPECT_EQ(starts(f), (std::vector<int>{100, 300}));
    EXPECT_EQ(stops(f), (std::vector<int>{200, 400}));
    EXPECT_EQ(f->strand, 1);
    EXPECT_EQ(functionOf(f), 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    // The table ends at the first line without leading blanks, left unread.
    EXPECT_EQ(r.after, Tail);
}

TEST(ReadSequence, NotAGenBankFile)
{
    // Empty text, FASTA, LOCUS with no blank after it, lower-case locus and a tab-led line are all
    // refused before any feature is read.
    for (const char* text :
         {"", ">seq\nacgt\n", "LOCUS\n", "locus       X 1 bp\n", "\tLOCUS X\n"}) {
        SCOPED_TRACE(text);
        Reading r;
        readText(r, text);
        EXPECT_EQ(r.result, -1);
        // The refusal goes to the error text only, and the sequence is left without features.
        EXPECT_EQ(r.err, "Ce n'est pas un fichier GenBank\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.seq.featureCount, 0);
    }
}

TEST(ReadSequence, NotAGenBankFileThroughTheProgram)
{
    // Run through the whole program, the refusal gives exit status 1, and the program adds a
    // second line naming the file. The accented letter is checked as the single byte \xe9.
    ScratchDir dir;
    std::string fasta = dir.put("x.fa", ">x\nacgt\n");
    RunResult r = runVarnel({"-gif", dir.file("o.gif"), "-seq", fasta});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Ce n'est pas un fichier GenBank\nLecture du fichier s\xe9quence " + fasta +
                         " impossible\n");
}

TEST(ReadSequence, NoFeatureTableGivesNoFeatures)
{
    // None of these has a FEATURES line. The last one ends right after the size digits, and the
    // size is still taken.
    const std::string texts[] = {
        "LOCUS       NOFEAT 120 bp\nDEFINITION  x.\nORIGIN\n        1 acgt\n//\n",
        "LOCUS       NOFEAT 120 bp\nDEFINITION  x.",   // no last line end
        "LOCUS       NOFEAT 120",                      // nothing after the size
    };
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        Reading r;
        readText(r, t);
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.seq.featureCount, 0);
        EXPECT_STREQ(r.seq.getLocus(), "NOFEAT");
        EXPECT_EQ(r.err, "");
    }
    // A LOCUS line that ends at its name has no length: refused.
    Reading nameOnly;
    // The name runs to the end of the text, so no length follows, and the reader returns NoLength
    // instead of 0.
    readText(nameOnly, "LOCUS       NOFEAT");
    EXPECT_EQ(nameOnly.result, SequenceGB::NoLength);
    Reading r;
    std::ifstream in(dataFile("gb_no_features.gb"));
    SequenceGB gb;
    // Each direct readSequence call in these tests comes after setSequence, which hands the reader
    // the SequenceGFX to fill.
    gb.setSequence(&r.seq);
    EXPECT_EQ(gb.readSequence(in), 0);
    EXPECT_EQ(r.seq.getSize(), 120);
    EXPECT_EQ(r.seq.featureCount, 0);
}

TEST(ReadSequence, LocusNameCutToFifteen)
{
    Reading r;
    // Only the first 15 characters of the name are kept (ABCDEFGHIJKLMNO); the length after the
    // long name is still read as 5000.
    readText(
        r,
        "LOCUS       ABCDEFGHIJKLMNOPQRSTUVWXYZ 5000 bp\nFEATURES             Location/Qualifiers\n" +
            key("CDS", "1..10") + Tail);
    EXPECT_STREQ(r.seq.getLocus(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(r.seq.getSize(), 5000);
    EXPECT_EQ(r.seq.featureCount, 1);
}

// Each key is given a complement location and a /gene qualifier, followed by a plain CDS. The
// table pins which keys make a feature, what kind the walk reports and the pos value it gives for
// that kind.
TEST(ReadSequence, KeyTable)
{
    struct Case {
        const char* key;
        const char* kind;   // nullptr: ignored
        int pos;
    };
    // Keys are case-sensitive ("cds" is ignored), and several RNA and signal keys outside the
    // table are dropped without a message.
    const Case cases[] = {
        {"mRNA", "mRNA", 35},
        {"rRNA", "rRNA", 40},
        {"tRNA", "tRNA", 45},
        {"CDS", "Cds", 20},
        {"LTR", "Repeat", 50},
        {"repeat_region", "Repeat", 50},
        {"repeat_unit", "Repeat", 50},
        {"satellite", "Repeat", 50},
        {"promoter", "Promoter", 20},
        {"-10_signal", "Promoter", 20},
        {"-35_signal", "Promoter", 20},
        {"terminator", "Terminator", 20},
        {"source", nullptr, 0},
        {"gene", nullptr, 0},
        {"exon", nullptr, 0},
        {"misc_feature", nullptr, 0},
        {"tmRNA", nullptr, 0},
        {"ncRNA", nullptr, 0},
        {"misc_RNA", nullptr, 0},
        {"5'UTR", nullptr, 0},
        {"rep_origin", nullptr, 0},
        {"misc_difference", nullptr, 0},
        {"cds", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Reading r;
        readText(r, Head + key(c.key, "complement(100..200)") + q("/gene=\"abcD\"") +
                        key("CDS", "500..600") + Tail);
        EXPECT_EQ(r.result, 0);
        // A known key adds its own feature before the CDS; an ignored key adds none.
        size_t expected = c.kind ? 2 : 1;
        ASSERT_EQ(static_cast<size_t>(r.seq.featureCount), expected);
        if (c.kind) {
            EXPECT_EQ(r.at(0)->kind, c.kind);
            EXPECT_EQ(r.at(0)->pos, c.pos);
            EXPECT_EQ(r.at(0)->strand, -1);
            EXPECT_EQ(r.at(0)->start, 100);
            EXPECT_EQ(r.at(0)->stop, 200);
        }
        // The feature after it is always read, from its own key line.
        EXPECT_EQ(r.features().back().start, 500);
        EXPECT_EQ(r.after, Tail);
    }
}

TEST(ReadSequence, QualifierNaming)
{
    struct Case {
        const char* label;
        std::string qualifiers;
        const char* name;
        int function;
    };
    // Worked cuts: a gene of 13 characters is kept whole, but one of 14 ("abc defg hijkl" is
    // 3+1+4+1+5) is cut at its first blank. "EG:BACR25B3.11" (14 characters) is cut at its colon
    // to "EG". With no separator, 20 letters are cut to 14. A note gives only its first word, cut
    // to 14.
    const Case cases[] = {
        {"gene", q("/gene=\"abcD\""), "abcD", 0},
        {"note word", q("/note=\"putative kinase, fragment\""), "putative", 0},
        {"gene wins over note", q("/note=\"putative kinase\"") + q("/gene=\"abcD\""), "abcD", 0},
        {"gene wins over a later note", q("/gene=\"abcD\"") + q("/note=\"putative\""), "abcD", 0},
        {"last gene wins", q("/gene=\"first\"") + q("/gene=\"second\""), "second", 0},
        {"last note wins", q("/note=\"first\"") + q("/note=\"second one\""), "second", 0},
        {"gene of 20 letters", q("/gene=\"abcdefghijklmnopqrst\""), "abcdefghijklmn", 0},
        {"gene of 13 with a blank", q("/gene=\"abc def ghijk\""), "abc def ghijk", 0},
        {"gene of 14 with a blank", q("/gene=\"abc defg hijkl\""), "abc", 0},
        {"long gene cut at a colon", q("/gene=\"EG:BACR25B3.11\""), "EG", 0},
        {"long gene of separators only", q("/gene=\"..............\""), "", 0},
        {"long gene of separators, note names it",
         q("/gene=\" , ; : . , ; : .\"") + q("/note=\"kinase\""), "kinase", 0},
        {"note without a word", q("/note=\" , ;.\""), "", 0},
        {"note over lines",
         q("/note=\"similar to corresponding CDS from") + q("previously sequenced\""), "similar",
         0},
        {"note word cut to 14", q("/note=\"abcdefghijklmnopqrstuvwxyz\""), "abcdefghijklmn", 0},
        {"empty gene", q("/gene=\"\""), "", 0},
        {"function", q("/gene=\"x\"") + q("/function=\"transport\""), "x", 1},
        {"function on a continuation line", q("/note=\"a b\" /function=\"y\""), "a", 1},
        {"no quote, no qualifier", q("/gene=abc") + q("/function=y"), "", 0},
        {"other qualifiers", q("/locus_tag=\"YP_01\"") + q("/product=\"transposase\""), "", 0},
        {"last character dropped whatever it is", q("/gene=\"abcD"), "abc", 0},
        {"qualifier after 10 blanks", "          /gene=\"tenB\"\n", "tenB", 0},
        {"CR LF line ends", "                     /gene=\"crlF\"\r\n", "crlF", 0},
    };
    // Each case is one CDS followed by its qualifier lines; the name, the flag and the untouched
    // Tail are checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Reading r;
        readText(r, Head + key("CDS", "10..20") + c.qualifiers + Tail);
        ASSERT_EQ(r.seq.featureCount, 1);
        EXPECT_EQ(r.at(0)->name, c.name);
        EXPECT_EQ(functionOf(r.at(0)), c.function);
        EXPECT_EQ(r.after, Tail);
    }
}

TEST(ReadSequence, NameIsResetForEveryFeatureThatReadsQualifiers)
{
    Reading r;
    // The tRNA has no qualifier lines, yet its name is empty rather than abcD. The mRNA takes the
    // first word of its note.
    readText(r, Head + key("CDS", "10..20") + q("/gene=\"abcD\"") + key("tRNA", "30..40") +
                    key("mRNA", "50..60") + q("/note=\"spliced form\"") + Tail);
    ASSERT_EQ(r.seq.featureCount, 3);
    EXPECT_EQ(r.at(0)->name, "abcD");
    EXPECT_EQ(r.at(1)->name, "");
    EXPECT_EQ(r.at(2)->name, "spliced");
}

TEST(ReadSequence, PromotersAndTerminatorsInheritTheLastName)
{
    Reading r;
    // A promoter or terminator skips its own qualifiers and takes the name left by the last
    // feature that read qualifiers. The CDS at 80..90 has none, so it resets the name to empty for
    // the terminator after it.
    readText(r, Head + key("promoter", "1..9") + q("/gene=\"ownP\"") + key("CDS", "10..20") +
                    q("/gene=\"abcD\"") + key("promoter", "complement(30..40)") +
                    q("/gene=\"ownQ\"") + q("/note=\"own note\"") + key("terminator", "50..60") +
                    key("-35_signal", "70..75") + key("CDS", "80..90") +
                    key("terminator", "95..99") + Tail);
    ASSERT_EQ(r.seq.featureCount, 7);
    EXPECT_EQ(r.at(0)->name, "");   // before any name
    EXPECT_EQ(r.at(1)->name, "abcD");
    EXPECT_EQ(r.at(2)->kind, "Promoter");
    // ownQ and the note under this promoter are skipped, not read.
    EXPECT_EQ(r.at(2)->name, "abcD");   // its own qualifiers are dropped
    EXPECT_EQ(r.at(2)->strand, -1);
    EXPECT_EQ(r.at(3)->name, "abcD");
    EXPECT_EQ(r.at(4)->name, "abcD");
    EXPECT_EQ(r.at(5)->name, "");
    EXPECT_EQ(r.at(6)->kind, "Terminator");
    EXPECT_EQ(r.at(6)->name, "");
}

TEST(ReadSequence, FeatureWithoutQualifiersThenNextKey)
{
    Reading r;
    // The first CDS, with no qualifiers, is followed directly by a key line; that key is still
    // read as its own feature.
    readText(r, Head + key("CDS", "10..20") + key("CDS", "30..40") + q("/gene=\"secB\"") + Tail);
    ASSERT_EQ(r.seq.featureCount, 2);
    EXPECT_EQ(r.at(0)->name, "");
    EXPECT_EQ(r.at(1)->start, 30);
    EXPECT_EQ(r.at(1)->name, "secB");
}

TEST(ReadSequence, SourceIsDropped)
{
    Reading r;
    // An ignored key uses up its qualifiers without setting the name, so /gene="notMe" does not
    // reach the promoter.
    readText(r, Head + key("source", "1..1000") + q("/organism=\"Yersinia pestis\"") +
                    q("/gene=\"notMe\"") + key("promoter", "5..9") + Tail);
    ASSERT_EQ(r.seq.featureCount, 1);
    EXPECT_EQ(r.at(0)->name, "");
}

TEST(ReadSequence, RepeatOnTheComplementaryStrand)
{
    Reading r;
    readText(r,
             Head + key("repeat_region", "complement(10..80)") + q("/rpt_family=\"Alu\"") + Tail);
    ASSERT_EQ(r.seq.featureCount, 1);
    EXPECT_EQ(r.at(0)->kind, "Repeat");
    EXPECT_EQ(r.at(0)->strand, -1);
    // /rpt_family is not /function, so the flag stays 0.
    EXPECT_EQ(functionOf(r.at(0)), 0);
}

TEST(ReadSequence, LocationsNotHandledAreSkippedWithTheirQualifiers)
{
    struct Case {
        const char* key;
        const char* message;
    };
    // A location that points into another entry (J00194.1:) is refused. The message names the kind
    // the key maps to (LTR and satellite give Repeat).
    const Case cases[] = {
        {"mRNA", "Feature mRNA too complex : "},
        {"rRNA", "Feature rRNA too complex : "},
        {"tRNA", "Feature tRNA too complex : "},
        {"CDS", "Feature CDS too complex : "},
        {"LTR", "Feature Repeat too complex : "},
        {"satellite", "Feature Repeat too complex : "},
        {"promoter", "Feature Promoter too complex : "},
        {"-10_signal", "Feature Promoter too complex : "},
        {"terminator", "Feature Terminator too complex : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Reading r;
        readText(r, Head + key(c.key, "join(10..20,J00194.1:30..40)") + q("/note=\"skipped\"") +
                        key("CDS", "50..60") + Tail);
        // With no /gene on the refused feature, the message has no line end; its note is not
        // written.
        EXPECT_EQ(r.out, c.message);   // no line end
        ASSERT_EQ(r.seq.featureCount, 1);
        EXPECT_EQ(r.at(0)->start, 50);
        // The refused feature's qualifiers are used up, and the next CDS reads none of its own, so
        // its name is empty.
        EXPECT_EQ(r.at(0)->name, "");
    }
}

TEST(ReadSequence, SkippedFeatureWritesItsGene)
{
    Reading r;
    readText(r, Head + key("CDS", "bond(10,20)") + q("/gene=\"abcD\"") + q("/note=\"x\"") +
                    key("CDS", "J00194.1:50..60") + key("promoter", "90..95") + Tail);
    // A refused feature with a gene adds "gene abcD" and a line end. The second refused CDS has no
    // qualifiers, so its message ends bare.
    EXPECT_EQ(r.out, "Feature CDS too complex : gene abcD\nFeature CDS too complex : ");
    ASSERT_EQ(r.seq.featureCount, 1);
    // The skipped feature's gene goes to the promoter that follows.
    EXPECT_EQ(r.at(0)->name, "abcD");
}

TEST(ReadSequence, LongGeneOfASkippedFeatureIsWrittenWholeAndCut)
{
    Reading r;
    // A gene of 24 characters is written whole in the message, but the name passed on is cut to
    // its first 15 characters.
    readText(r, Head + key("CDS", "one-of(10,12)..20") + q("/gene=\"EG:BACR25B3.11_long_name\"") +
                    key("terminator", "50..60") + Tail);
    EXPECT_EQ(r.out, "Feature CDS too complex : gene EG:BACR25B3.11_long_name\n");
    ASSERT_EQ(r.seq.featureCount, 1);
    EXPECT_EQ(r.at(0)->name, "EG:BACR25B3.11_");
}

TEST(ReadEndFeatures, ReturnsTheBlanksHandedBack)
{
    // readEndFeatures reads the rest of the current line, then skips qualifier lines, and returns
    // the leading blanks of the first line that is not one.
    struct Case {
        const char* label;
        std::string input;
        int blanks;
        std::string after;
    };
    // Worked: a key line hands back 5 blanks, and ORIGIN or the end of the file hands back 0. An
    // odd line of three blanks hands back 3 and is left for the caller.
    const Case cases[] = {
        {"next key", "rest of key line\n" + q("/gene=\"g\"") + key("CDS", "1..2"), 5,
         key("CDS", "1..2")},
        {"end of table", "rest\n" + q("/x=\"y\"") + "ORIGIN\n", 0, "ORIGIN\n"},
        {"end of file after a line end", "rest\n" + q("/x=\"y\""), 0, ""},
        {"end of file without a line end", "rest\n                     /x", 0, ""},
        {"three blanks", "rest\n   odd\n", 3, "   odd\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SequenceGB gb;
        std::istringstream in(c.input);
        int blanks;
        {
            // The capture holds whatever the call writes, so it does not show in the test output.
            OutErrCapture cap;
            blanks = gb.readEndFeatures(in);
        }
        EXPECT_EQ(blanks, c.blanks);
        // The return value and pendingBlanks always agree here; the rest is rebuilt from both
        // below.
        EXPECT_EQ(gb.pendingBlanks, c.blanks);
        in.clear();
        std::string rest(gb.pendingBlanks, ' ');
        char ch;
        while (in.get(ch))
            rest += ch;
        EXPECT_EQ(rest, c.after);
    }
}

TEST(ReadGene, ReturnsTheFunctionFlagAndStopsBeforeTheNextKey)
{
    SequenceGB gb;
    // The /function line comes before /gene; the order makes no difference to either result.
    std::istringstream in(q("/function=\"x\"") + q("/gene=\"fnA\"") + key("CDS", "1..2"));
    // Returns 1 because a quoted /function was seen. The gene is stored in geneName.
    EXPECT_EQ(gb.readGene(in), 1);
    EXPECT_STREQ(gb.geneName, "fnA");
    // Reading stops at the key line with its five blanks still to be counted, so the key read next
    // is "CDS".
    EXPECT_EQ(gb.countBlanks(in), 5);
    gb.readTo(in, ' ');
    EXPECT_STREQ(gb.line, "CDS");
}

// Locations read whole, on one line or more, handled or refused: the line
// after them is still seen, whether a qualifier or the next feature.
TEST(ReadSequence, LocationsReadWholeLoseNoLine)
{
    Reading r;
    readData(r, "gb_nested_join.gb");
    EXPECT_EQ(r.result, 0);
    // Only the join through another entry is refused.
    EXPECT_EQ(r.out, "Feature CDS too complex : gene refA\n");
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(r.seq.featureCount, 3);
    // A join with a complement inside: its parts on their strands.
    EXPECT_EQ(starts(r.at(0)), (std::vector<int>{10, 30}));
    // A complement inside a join gives each part its own strand, in the order of the ranges.
    EXPECT_EQ(r.at(0)->partStrands, (std::vector<signed char>{1, -1}));
    // join(300.. with 400) on the next line.
    EXPECT_EQ(starts(r.at(1)), (std::vector<int>{300}));
    EXPECT_EQ(r.at(1)->stop, 400);
    // A join split across two lines that holds one range and no inner complement records no part
    // strands.
    EXPECT_TRUE(r.at(1)->partStrands.empty());
    EXPECT_EQ(r.at(2)->kind, "mRNA");
    EXPECT_EQ(r.at(2)->name, "okA");
    EXPECT_EQ(starts(r.at(2)), (std::vector<int>{500, 700}));
}

// A key of 10 characters that the table does not know leaves exactly five
// blanks before its location; the location must not be taken for a key
// line that swallows the next feature.
TEST(ReadSequence, TenCharacterKeysDoNotSwallowTheNextFeature)
{
    Reading r;
    readData(r, "gb_ten_char_keys.gb");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    // Only the known keys make features; the unknown ten-character keys and their locations leave
    // the three around them intact.
    ASSERT_EQ(r.seq.featureCount, 3);
    EXPECT_EQ(r.at(0)->kind, "Cds");
    EXPECT_EQ(r.at(0)->name, "abcA");
    EXPECT_EQ(r.at(1)->kind, "Terminator");
    EXPECT_EQ(r.at(1)->start, 350);
    EXPECT_EQ(r.at(2)->kind, "Promoter");
    EXPECT_EQ(r.at(2)->strand, -1);
}

TEST(ReadSequence, FifteenCharacterKeyIsConsumedAndIgnored)
{
    Reading r;
    // Keys of 15 and 18 characters are ignored without any message, even with a replace() location
    // that holds a quoted base.
    readText(r, Head + key("misc_difference", "replace(100..101,\"a\")") + q("/note=\"x\"") +
                    key("misc_recombination", "200..300") + key("CDS", "10..20") + Tail);
    ASSERT_EQ(r.seq.featureCount, 1);
    EXPECT_EQ(r.at(0)->start, 10);
    EXPECT_EQ(r.out, "");
}

// Lines longer than a read's limit are read whole: their tail is never
// taken for a line of its own, which would end the table.
TEST(ReadSequence, LongLinesDoNotEndTheTable)
{
    Reading r;
    readData(r, "gb_long_line.gb");
    EXPECT_EQ(r.result, 0);
    ASSERT_EQ(r.seq.featureCount, 2);
    EXPECT_EQ(r.at(0)->name, "lngA");
    EXPECT_EQ(r.at(1)->kind, "tRNA");
    EXPECT_EQ(r.at(1)->name, "trnQ");

    // And a header line longer than the limit before the table.
    Reading h;
    // The COMMENT line is 300 characters long and ends in "FEATURES". If its tail were read as a
    // line of its own, the table would start early; the real FEATURES line follows it.
    readText(h, "LOCUS       LONGHEAD 100 bp\nCOMMENT     " + std::string(300, 'c') + "FEATURES\n" +
                    "FEATURES             Location/Qualifiers\n" + key("CDS", "1..9") + Tail);
    EXPECT_EQ(h.result, 0);
    EXPECT_EQ(h.seq.featureCount, 1);
}

TEST(ReadSequence, TabIndentedLineEndsTheTable)
{
    Reading r;
    std::ifstream in(dataFile("gb_tab_indent.gb"));
    SequenceGB gb;
    // Read directly, so that the stream is left where the reader stopped.
    gb.setSequence(&r.seq);
    EXPECT_EQ(gb.readSequence(in), 0);
    r.seen = support::walkFeatures(r.seq);
    ASSERT_EQ(r.seq.featureCount, 1);
    EXPECT_EQ(r.at(0)->name, "oneA");
    // The table ended at the tab-led line and left it unread, so the next readLine returns it
    // whole.
    gb.readLine(in);
    EXPECT_STREQ(gb.line, "\tCDS             30..40");
}

TEST(ReadSequence, OtherIndentsAreDropped)
{
    Reading r;
    // Lines with four or six leading blanks are skipped. The empty line has none, so it ends the
    // table.
    readText(r, Head + "    CDS             1..9\n" + "      CDS             11..19\n" +
                    key("CDS", "21..29") + "\n" + key("CDS", "31..39") + Tail);
    // Four and six blanks: dropped lines; the empty line ends the table.
    ASSERT_EQ(r.seq.featureCount, 1);
    EXPECT_EQ(r.at(0)->start, 21);
    EXPECT_EQ(r.after, "\n" + key("CDS", "31..39") + Tail);
}

TEST(ReadSequence, TableEndingWithTheFileAfterALineEnd)
{
    // The file ends right after a line end, once after a qualifier and once after a key line. The
    // read still returns 0 without an error.
    for (const std::string& end : {q("/gene=\"endA\""), key("CDS", "30..40")}) {
        Reading r;
        readText(r, Head + key("CDS", "10..20") + q("/gene=\"endA\"") + end);
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.err, "");
        // At least one feature: the check does not depend on whether the trailing key line makes a
        // feature of its own.
        EXPECT_GE(r.seq.featureCount, 1);
        EXPECT_EQ(r.at(0)->name, "endA");
    }
}

TEST(ReadSequenceDeath, LastQualifierWithoutLineEnd)
{
    // Run inside EXPECT_EXIT, where the reader ends the process with status 1.
    auto run = [] {
        std::istringstream in(Head + key("CDS", "10..20") + std::string(21, ' ') +
                              "/gene=\"cutA\"");
        SequenceGFX seq;
        SequenceGB gb;
        gb.setSequence(&seq);
        gb.readSequence(in);
    };
    EXPECT_EXIT(
        run(), ::testing::ExitedWithCode(1),
        "^SequenceGB::readFeatures: fin pr.matur.e du fichier Sequence\n Derni.re ligne lue: "
        "/gene=\"cutA\"\n$");
}

TEST(ReadSequenceDeath, OtherPrematureEnds)
{
    struct Case {
        const char* label;
        std::string text;
        const char* lastLine;
    };
    // The message always ends with the last line the reader stored. For the key line with no line
    // end, that line ends in ".20". For a key alone at the end of the file, it is empty.
    const Case cases[] = {
        {"key line without line end", Head + "     CDS             10..20", "\\.20"},
        // A single base at the end of the file: its line is the last read.
        {"location without a full stop", Head + "     CDS             10", "10"},
        {"ignored line without line end",
         Head + "     source          1..9\n                     /x", "/x"},
        {"key alone", Head + "     CDS", ""},
        {"FEATURES without line end", "LOCUS       X 10 bp\nFEATURES", "FEATURES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string text = c.text;
        auto run = [&text] {
            std::istringstream in(text);
            SequenceGFX seq;
            SequenceGB gb;
            gb.setSequence(&seq);
            std::ostringstream sink;
            // Standard output is sent into a local stream inside the statement EXPECT_EXIT runs,
            // so any listing text stays in that process.
            std::cout.rdbuf(sink.rdbuf());
            gb.readSequence(in);
        };
        EXPECT_EXIT(run(), ::testing::ExitedWithCode(1),
                    std::string("fin pr.matur.e du fichier Sequence\n Derni.re ligne lue: ") +
                        c.lastLine + "\n$");
    }
}

TEST(ReadSequence, PrematureEndMessageBytesThroughTheProgram)
{
    // Through the program, the same end of file gives status 1. Here the message is checked byte
    // for byte, with each accented letter as one byte; \xe9 and \351 are the same byte.
    RunResult r = runVarnel(
        {"-gif", "/tmp/varnel-gb-unused.gif", "-seq", dataFile("gb_no_last_line_end.gb")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(
        r.err,
        "SequenceGB::readFeatures: fin pr\xe9matur\351e du fichier Sequence\n Derni\xe8re ligne lue: "
        "/gene=\"cutA\"\n");
}

TEST(ReadSequence, ListingAndGeneLinesGoToStandardOutput)
{
    ScratchDir dir;
    std::string gb = dir.put("s.gb", Head + key("CDS", "bond(1,4)") + q("/gene=\"abcD\"") +
                                         key("CDS", "10..20") + Tail);
    RunResult r = runVarnel({"-gif", dir.file("o.gif"), "-seq", gb});
    EXPECT_EQ(r.status, 0);
    // rfind with position 0 tests that standard output starts with the listing line of the refused
    // CDS.
    EXPECT_EQ(r.out.rfind("Feature CDS too complex : gene abcD\n", 0), 0u) << r.out;
}

// ---- real records ----------------------------------------------------------
//
// Counts, kinds, strands, names and exons worked out from the files, and
// the awkward records kept because the reader handles them in a way worth
// knowing.

namespace {

int kindCount(const Reading& r, const std::string& kind)
{
    int n = 0;
    // The comparison gives 0 or 1, so the sum counts the features of that kind.
    for (const SeenFeature& f : r.seen)
        n += f.kind == kind;
    return n;
}

// One expected row: kind, name, first base, last base and strand (1 direct, -1 complementary).
struct Expect {
    const char* kind;
    const char* name;
    int start;
    int stop;
    int strand;
};

void expectFeature(const SeenFeature* f, const Expect& e)
{
    // ASSERT_NE returns from this helper only, so a missing feature is reported and no field of it
    // is read.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kind, e.kind);
    EXPECT_EQ(f->name, e.name);
    EXPECT_EQ(f->start, e.start);
    EXPECT_EQ(f->stop, e.stop);
    EXPECT_EQ(f->strand, e.strand);
}

// The first line of the sequence error message written to the error text; the tests add the detail
// after it.
const std::string Err = "Erreur dans la s\xe9quence : \n";

}   // namespace

TEST(RealFiles, YersiniaPlasmid)
{
    Reading r;
    readData(r, "NC_005816.gb");
    EXPECT_EQ(r.result, 0);
    EXPECT_STREQ(r.seq.getLocus(), "NC_005816");
    EXPECT_EQ(r.seq.getSize(), 9609);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    const Expect all[] = {
        {"Repeat", "", 1, 1954, 1},        // no qualifier at all
        {"Cds", "similar", 87, 1109, 1},   // first word of its note
        {"Cds", "similar", 1106, 1888, 1}, {"Cds", "rop", 2925, 3119, 1},
        {"Cds", "Best", 3486, 3857, 1},    {"Cds", "pim", 4343, 4780, 1},
        {"Cds", "pst", 4815, 5888, -1},   // gene before a note
        {"Cds", "Best", 6005, 6421, 1},    {"Cds", "pla", 6664, 7602, 1},
        {"Cds", "Best", 7789, 8088, -1},   {"Cds", "Best", 8088, 8360, -1},
    };
    // Comparing with the table's size first makes any extra or missing feature fail before rows
    // are matched by index.
    ASSERT_EQ(r.seen.size(), std::size(all));
    for (size_t i = 0; i < r.seen.size(); ++i) {
        SCOPED_TRACE(i);
        expectFeature(r.at(i), all[i]);
        // No feature in this record is a join; each one has a single exon.
        EXPECT_EQ(r.at(i)->lastExon, 0);
    }
}

// Windows line ends; ten-character keys (rep_origin) with qualifiers;
// promoters and terminators named after the CDS before them.
TEST(RealFiles, CloningVectorWithCRLF)
{
    Reading r;
    readData(r, "pBAD30.gb");
    EXPECT_EQ(r.result, 0);
    EXPECT_STREQ(r.seq.getLocus(), "pBAD30");
    EXPECT_EQ(r.seq.getSize(), 4923);
    // The last CDS has no gene and no name from a note, so it gets an empty name, while the
    // signals before it inherit araC.
    const Expect all[] = {
        {"Cds", "araC", 1082, 1960, -1},     {"Promoter", "araC", 2111, 2139, -1},
        {"Promoter", "araC", 2236, 2263, 1}, {"Terminator", "araC", 2349, 2774, 1},
        {"Promoter", "araC", 2829, 2835, 1}, {"Cds", "", 2867, 3730, 1},
    };
    ASSERT_EQ(r.seen.size(), std::size(all));
    for (size_t i = 0; i < r.seen.size(); ++i) {
        SCOPED_TRACE(i);
        expectFeature(r.at(i), all[i]);
    }
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

TEST(RealFiles, ArabidopsisChloroplast)
{
    Reading r;
    readData(r, "NC_000932.gb");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.seq.getSize(), 154478);
    // 85 CDS, 37 tRNA and 7 rRNA keys, each read.
    EXPECT_EQ(r.seen.size(), 129u);
    EXPECT_EQ(kindCount(r, "Cds"), 85);
    EXPECT_EQ(kindCount(r, "tRNA"), 37);
    EXPECT_EQ(kindCount(r, "rRNA"), 7);
    EXPECT_EQ(r.out, "");
    // The first part of rps12 joins exons from both ends of the genome, on
    // the complementary strand: the exon message as ever, then a feature in
    // pieces, its exons in the order of transcription, listed from its
    // first base to its last.
    EXPECT_EQ(
        r.err,
        Err +
            "d\351but d'exon (69611) inf\xe9rieur \xe0 la fin de l'exon pr\351c\351dent (98793).\n\n");
    ASSERT_GE(r.seen.size(), 4u);
    // The feature runs from 69611 to 98793, while its exons follow the order of transcription, not
    // the order of positions.
    expectFeature(r.at(0), {"Cds", "rps12", 69611, 98793, -1});
    EXPECT_EQ(r.at(0)->exonStarts, (std::vector<int>{69611, 98562, 97999}));
    EXPECT_EQ(r.at(0)->exonStops, (std::vector<int>{69724, 98793, 98024}));
    EXPECT_EQ(r.at(0)->partStrands, (std::vector<signed char>{-1, -1, -1}));
    // The second part, join(complement(69611..69724),139856..140087,
    // 140625..140650): trans-spliced, on both strands, ending on the direct.
    int second = -1;
    // Keeps the last feature named rps12 after index 0, which is the second part.
    for (size_t i = 1; i < r.seen.size(); ++i)
        if (r.seen[i].name == "rps12")
            second = static_cast<int>(i);
    ASSERT_GT(second, 0);
    // The part strands are {-1, 1, 1}; the feature's own strand is 1, the strand of its last
    // parts.
    expectFeature(r.at(second), {"Cds", "rps12", 69611, 140650, 1});
    EXPECT_EQ(r.at(second)->exonStarts, (std::vector<int>{69611, 139856, 140625}));
    EXPECT_EQ(r.at(second)->partStrands, (std::vector<signed char>{-1, 1, 1}));
    expectFeature(r.at(1), {"tRNA", "trnH", 4, 76, -1});
    expectFeature(r.at(2), {"Cds", "psbA", 383, 1444, -1});
    expectFeature(r.at(3), {"tRNA", "trnK", 1717, 4347, -1});
    EXPECT_EQ(r.at(3)->exonStarts, (std::vector<int>{1717, 4311}));
    EXPECT_EQ(r.at(3)->exonStops, (std::vector<int>{1751, 4347}));
    // Counts the features with more than one exon; the record holds many joins.
    int joined = 0;
    for (const SeenFeature& f : r.seen)
        if (f.lastExon > 0)
            ++joined;
    EXPECT_GT(joined, 10);
}

TEST(RealFiles, BartonellaPlasmid)
{
    Reading r;
    readData(r, "BG_plasmid.gbk");
    EXPECT_EQ(r.result, 0);
    EXPECT_STREQ(r.seq.getLocus(), "NC_012847");
    EXPECT_EQ(r.seq.getSize(), 28192);
    ASSERT_EQ(r.seen.size(), 31u);
    EXPECT_EQ(kindCount(r, "Cds"), 31);
    expectFeature(r.at(0), {"Cds", "", 226, 477, 1});   // locus tag and product only
    expectFeature(r.at(2), {"Cds", "resP", 1094, 1747, -1});
    int complementary = 0;
    for (const SeenFeature& f : r.seen)
        complementary += f.strand == -1;
    // Eleven of the 31 CDS lie on the complementary strand.
    EXPECT_EQ(complementary, 11);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

// Features that cross the origin of a circular sequence, written end..start:
// one feature in pieces, cut at the origin, listed from where it begins to
// where it ends, without a message.
TEST(AwkwardFiles, RangesAcrossTheOrigin)
{
    Reading r;
    readData(r, "gb_origin_wrap_CDS.gb");
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.seq.circular);
    ASSERT_EQ(r.seen.size(), 2u);
    // A feature that crosses the origin keeps start above stop: 238..50 on the complementary
    // strand, 242..45 on the direct one.
    expectFeature(r.at(0), {"Cds", "", 238, 50, -1});
    expectFeature(r.at(1), {"Cds", "", 242, 45, 1});
    // In the order of transcription: the complementary one from base 50 down.
    EXPECT_EQ(r.at(0)->exonStarts, (std::vector<int>{1, 238}));
    EXPECT_EQ(r.at(0)->exonStops, (std::vector<int>{50, 256}));
    EXPECT_EQ(r.at(1)->exonStarts, (std::vector<int>{242, 1}));
    EXPECT_EQ(r.at(1)->exonStops, (std::vector<int>{256, 45}));
    EXPECT_EQ(r.err, "");

    Reading a;
    readData(a, "gb_addgene_39296.gbk");
    EXPECT_EQ(a.result, 0);
    ASSERT_EQ(a.seen.size(), 7u);
    expectFeature(a.at(0), {"Promoter", "", 115, 458, 1});
    expectFeature(a.at(1), {"Cds", "aph(3')-Ia", 459, 1268, 1});
    expectFeature(a.at(2), {"Terminator", "aph(3')-Ia", 1274, 1471, 1});
    // The promoter runs from 3922 through the origin to base 2, also without a message.
    expectFeature(a.at(6), {"Promoter", "bla", 3922, 2, 1});
    EXPECT_EQ(a.err, "");
}

// Joins through positions of other entries are skipped; their genes,
// on the lines after the wrapped location, are still written.
TEST(AwkwardFiles, JoinsThroughOtherEntries)
{
    Reading r;
    readData(r, "gb_one_of.gb");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.seen.size(), 0u);
    // Each refused join has a gene on the lines after its location, so each message ends with that
    // gene and a line end.
    EXPECT_EQ(r.out, "Feature CDS too complex : gene TMPO\nFeature CDS too complex : gene TMPO\n");
    EXPECT_EQ(r.err, "");
}

// complement(-2..492): not handled, and with no gene no line end follows.
TEST(AwkwardFiles, NegativePosition)
{
    Reading r;
    readData(r, "gb_negative_location.gb");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.seen.size(), 0u);
    // With no gene, the message has no line end, and no feature is kept.
    EXPECT_EQ(r.out, "Feature CDS too complex : ");
}

// A repeat and a promoter without qualifiers; the other keys (5'UTR,
// exon) carry the genes and are ignored.
TEST(AwkwardFiles, UnnamedRepeatAndPromoter)
{
    Reading r;
    readData(r, "gb_pri1.gb");
    EXPECT_EQ(r.result, 0);
    ASSERT_EQ(r.seen.size(), 2u);
    expectFeature(r.at(0), {"Repeat", "", 1, 73, 1});
    // Neither feature has qualifiers. The genes on the ignored 5'UTR and exon keys do not name
    // them.
    expectFeature(r.at(1), {"Promoter", "", 1, 513, 1});
}

TEST(AwkwardFiles, ThroughTheProgram)
{
    for (const char* name : {"gb_origin_wrap_CDS.gb", "gb_addgene_39296.gbk", "gb_one_of.gb",
                             "gb_negative_location.gb", "gb_pri1.gb", "pBAD30.gb"}) {
        SCOPED_TRACE(name);
        ScratchDir dir;
        RunResult r = runVarnel({"-gif", dir.file("o.gif"), "-seq", dataFile(name)});
        // Each awkward record goes through the whole program with status 0; the error text is
        // shown if it fails.
        EXPECT_EQ(r.status, 0) << r.err;
    }
}
