// Feature locations: strand, exons, the messages on the positions, the
// forms refused, and what is left in the stream for the next step.
#include <gtest/gtest.h>

#include <climits>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Location.h"
#include "SequenceGB.h"
#include "capture.h"
#include "cli.h"

namespace {

// Every message the reader writes to the error stream starts with this heading. The accented
// letters are written as single-byte escapes, so the comparisons below are made byte for byte.
const std::string Err = "Erreur dans la s\xe9quence : \n";

// Builds the message for a range whose end lies before its start. The end comes first in the
// arguments, as in the text. For the input "250..100" the call is rangeMsg(100, 250). The message
// ends with a blank line.
std::string rangeMsg(int stop, int start)
{
    return Err + "fin du g\xe8ne (" + std::to_string(stop) +
           ") inf\xe9rieur au d\351but du g\xe8ne (" + std::to_string(start) + ").\n\n";
}

// Builds the message for an exon that starts before the previous one ends. For
// "join(10..20,15..30)" the call is orderMsg(15, 20): the new start, then the stop before it.
std::string orderMsg(int start, int previousStop)
{
    return Err + "d\351but d'exon (" + std::to_string(start) +
           ") inf\xe9rieur \xe0 la fin de l'exon pr\351c\351dent (" + std::to_string(previousStop) +
           ").\n\n";
}

using Exons = std::vector<std::pair<int, int>>;

// One row of the table shared by the readLocation and readStartStop tests.
struct Case {
    const char* label;
    std::string input;   // what follows the key on the key line, and on
    // 0 when the location is read, -1 when it is refused. For refused rows the strand and exons
    // are not checked.
    int result;
    int strand;
    Exons exons;
    std::string err;
    // Compared with what readLine returns after the location is read. This shows how many lines
    // the reader took: "NEXT" means it took only the location's own lines.
    std::string nextLine;                   // what a line read right after gives
    // Compared with loc.strands for every row that is read. Left empty where no per-part strands
    // are expected; filled for order, for mixed strands and for out-of-order parts.
    std::vector<signed char> pieces = {};   // the parts' strands, in pieces
};

// Twenty-one blanks, so the qualifier text starts in column 22.
const std::string Q = "                     ";   // a qualifier line's blanks

// Every input is followed by a line "NEXT".
std::vector<Case> cases()
{
    // Built anew on each call, so each test walks its own copy. Some rows pin down odd results. A
    // reversed later exon is reported twice. "100.200" gives a stop of -1. A position past int's
    // range is held at INT_MAX.
    return {
        {"range", "     100..200\n", 0, 1, {{100, 200}}, "", "NEXT"},
        {"complement with partial ends",
         "   complement(<1..>250)\n",
         0,
         -1,
         {{1, 250}},
         "",
         "NEXT"},
        {"partial start only", " <5..40\n", 0, 1, {{5, 40}}, "", "NEXT"},
        {"join of three",
         " join(10..20,30..40,50..60)\n",
         0,
         1,
         {{10, 20}, {30, 40}, {50, 60}},
         "",
         "NEXT"},
        {"complement of a join",
         " complement(join(500..600,700..800))\n",
         0,
         -1,
         {{500, 600}, {700, 800}},
         "",
         "NEXT"},
        {"join with partial ends",
         " complement(join(<1..20,30..>40))\n",
         0,
         -1,
         {{1, 20}, {30, 40}},
         "",
         "NEXT"},
        {"join of one range", " join(100..200)\n", 0, 1, {{100, 200}}, "", "NEXT"},
        // A location goes on on the next lines while its parentheses are
        // open: the same exons as on one line.
        {"join continued on the next line",
         " join(10..20,30..40,\n" + Q + "50..60)\n",
         0,
         1,
         {{10, 20}, {30, 40}, {50, 60}},
         "",
         "NEXT"},
        {"join continued on two lines",
         " join(10..20,\n" + Q + "30..40,\n" + Q + "50..60)\n",
         0,
         1,
         {{10, 20}, {30, 40}, {50, 60}},
         "",
         "NEXT"},
        {"complement of a join continued",
         " complement(join(10..20,\n" + Q + "30..40))\n",
         0,
         -1,
         {{10, 20}, {30, 40}},
         "",
         "NEXT"},
        {"key line ends inside a range",
         " join(10..20,30\n" + Q + "..40)\n",
         0,
         1,
         {{10, 20}, {30, 40}},
         "",
         "NEXT"},
        {"number cut by the line end",
         " join(10..20,30..4\n" + Q + "0)\n",
         0,
         1,
         {{10, 20}, {30, 40}},
         "",
         "NEXT"},
        {"key line ends inside the first range",
         " join(10..\n" + Q + "20)\n",
         0,
         1,
         {{10, 20}},
         "",
         "NEXT"},
        {"simple range continued",
         " complement(100..\n" + Q + "200)\n",
         0,
         -1,
         {{100, 200}},
         "",
         "NEXT"},
        // A qualifier or a key ends a location left open.
        {"open join before a qualifier",
         " join(10..20,30..40\n" + Q + "/gene=\"g\"\n",
         0,
         1,
         {{10, 20}, {30, 40}},
         "",
         Q + "/gene=\"g\""},
        {"open join before a key",
         " join(10..20,\n     CDS             1..2\n",
         0,
         1,
         {{10, 20}},
         "",
         "     CDS             1..2"},
        {"stop before start", " 250..100\n", 0, 1, {{250, 100}}, rangeMsg(100, 250), "NEXT"},
        {"later exon reversed: told twice",
         " join(10..20,40..30)\n",
         0,
         1,
         {{10, 20}, {40, 30}},
         rangeMsg(30, 40) + rangeMsg(30, 40),
         "NEXT"},
        {"exons out of order",
         " join(10..20,15..30)\n",
         0,
         1,
         {{10, 20}, {15, 30}},
         orderMsg(15, 20),
         "NEXT",
         {1, 1}},
        {"one full stop", " 100.200\n", 0, 1, {{100, -1}}, rangeMsg(-1, 100), "NEXT"},
        // The other forms.
        {"order", " order(10..20,30..40)\n", 0, 1, {{10, 20}, {30, 40}}, "", "NEXT", {1, 1}},
        {"order continued",
         " order(10..20,\n" + Q + "30..40)\n",
         0,
         1,
         {{10, 20}, {30, 40}},
         "",
         "NEXT",
         {1, 1}},
        {"join of a complement",
         " join(complement(10..20),30..40)\n",
         0,
         1,
         {{10, 20}, {30, 40}},
         "",
         "NEXT",
         {-1, 1}},
        {"complement inside a join",
         " join(10..20,complement(30..40))\n",
         0,
         -1,
         {{10, 20}, {30, 40}},
         "",
         "NEXT",
         {1, -1}},
        {"join of complements, transcribed right to left",
         " join(complement(30..40),complement(10..20))\n",
         0,
         -1,
         {{10, 20}, {30, 40}},
         "",
         "NEXT"},
        {"trans-spliced: parts far apart, out of order",
         " complement(join(97999..98024,98562..98793,69611..69724))\n",
         0,
         -1,
         {{69611, 69724}, {98562, 98793}, {97999, 98024}},
         orderMsg(69611, 98793),
         "NEXT",
         {-1, -1, -1}},
        {"range of another entry", " join(10..20,U18267.1:120..200)\n", -1, 1, {}, "", "NEXT"},
        {"bond", " bond(10,20)\n", -1, 1, {}, "", "NEXT"},
        {"site between two bases", " 100^101\n", -1, 1, {}, "", "NEXT"},
        {"one-of", " one-of(1888,1901)..2479\n", -1, 1, {}, "", "NEXT"},
        {"negative position", " complement(-2..492)\n", -1, -1, {}, "", "NEXT"},
        {"tab before the location", "\t100..200\n", -1, 1, {}, "", "NEXT"},
        {"position too large", " 1..99999999999\n", 0, 1, {{1, INT_MAX}}, "", "NEXT"},
        // Single bases: one feature of one base; the next line is left.
        {"single base",
         " 100\n" + Q + "/note=\"a.b\"\n",
         0,
         1,
         {{100, 100}},
         "",
         Q + "/note=\"a.b\""},
        {"single base, partial", " <1\n", 0, 1, {{1, 1}}, "", "NEXT"},
        {"single base, complement", " complement(<23231)\n", 0, -1, {{23231, 23231}}, "", "NEXT"},
        {"blanks after the join", " join(1..2,3..4)   \n", 0, 1, {{1, 2}, {3, 4}}, "", "NEXT"},
        {"CR LF line end", " join(1..2,3..4)\r\n", 0, 1, {{1, 2}, {3, 4}}, "", "NEXT"},
    };
}

}   // namespace

// For each row, checks the result, the exact error text, the exons and the line left unread.
TEST(ReadLocation, TableOfLocations)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.label);
        SequenceGB gb;
        // The trailing "NEXT" line gives readLine something to return once the location has been
        // read.
        std::istringstream in(c.input + "NEXT\n");
        SequenceGB::FoundLocation loc;
        int result;
        std::string err;
        {
            // The capture's scope closes before the checks, so failures print to the real error
            // stream. The text is copied out inside the scope.
            CerrCapture capture;
            result = gb.readLocation(in, loc);
            err = capture.str();
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(err, c.err);
        // Set in every row, the refused ones included.
        EXPECT_TRUE(gb.keyLineConsumed);
        if (c.result == 0) {
            EXPECT_EQ(loc.strand, c.strand);
            Exons got;
            // Pairs only up to the shorter vector. Starts and stops of different lengths then show
            // up as a wrong list rather than an out-of-range read.
            for (size_t i = 0; i < loc.starts.size() && i < loc.stops.size(); ++i)
                got.emplace_back(loc.starts[i], loc.stops[i]);
            EXPECT_EQ(got, c.exons);
            EXPECT_EQ(loc.strands, c.pieces);
        }
        // Shows where readLocation left the stream.
        gb.readLine(in);
        EXPECT_EQ(std::string(gb.line), c.nextLine);
    }
}

// The form with the exons and the strand alone gives the same.
TEST(ReadStartStop, SameExonsAsTheLocation)
{
    // Same rows through readStartStop. For refused rows only the -1 is compared.
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.label);
        SequenceGB gb;
        std::istringstream in(c.input + "NEXT\n");
        // Start values before the call; readStartStop overwrites both for every row that is read.
        int strand = 1, lastExon = 0;
        std::vector<int> starts, stops;
        // Keeps the messages off the test output; they are not compared here.
        CerrCapture capture;
        ASSERT_EQ(gb.readStartStop(in, strand, lastExon, starts, stops), c.result);
        if (c.result != 0)
            continue;
        EXPECT_EQ(strand, c.strand);
        // lastExon is the index of the last exon, not a count. "join of three" gives 2.
        EXPECT_EQ(lastExon, static_cast<int>(c.exons.size()) - 1);
        Exons got;
        for (int i = 0; i <= lastExon; ++i)
            got.emplace_back(starts[i], stops[i]);
        EXPECT_EQ(got, c.exons);
    }
}

// A refused location is skipped with its qualifiers and the next key is
// read: the location's own lines are not taken for the next feature's.
TEST(ReadLocation, RefusedFormsLeaveTheNextKey)
{
    // Only the rows whose location is refused.
    for (const Case& c : cases()) {
        if (c.result != -1)
            continue;
        SCOPED_TRACE(c.label);
        SequenceGB gb;
        // After the refused location come a qualifier line and then the key line of the next
        // feature.
        std::istringstream in(c.input + Q + "/gene=\"x\"\n     CDS             1..2\n");
        SequenceGB::FoundLocation loc;
        ASSERT_EQ(gb.readLocation(in, loc), -1);
        OutErrCapture capture;
        // The value 5 is the one expected when skipping stops on the CDS key line. It should stop
        // there rather than on the location's lines or the qualifier.
        EXPECT_EQ(gb.readEndFeatures(in), 5);
    }
}

// A joined location of any length on its key line is read whole.
TEST(ReadLocation, LongJoinReadWhole)
{
    // 400 ranges on one line: 1000..1001, 1010..1011, up to 4990..4991 for i = 399.
    std::string loc = " join(1000..1001";
    for (int i = 1; i < 400; ++i)
        loc += "," + std::to_string(1000 + 10 * i) + ".." + std::to_string(1001 + 10 * i);
    loc += ")\nNEXT\n";
    SequenceGB gb;
    std::istringstream in(loc);
    int strand = 1, lastExon = 0;
    std::vector<int> starts, stops;
    ASSERT_EQ(gb.readStartStop(in, strand, lastExon, starts, stops), 0);
    // 400 exons, indexed 0 to 399.
    ASSERT_EQ(lastExon, 399);
    for (int i = 0; i <= lastExon; ++i) {
        EXPECT_EQ(starts[i], 1000 + 10 * i);
        EXPECT_EQ(stops[i], 1001 + 10 * i);
    }
    gb.readLine(in);
    EXPECT_STREQ(gb.line, "NEXT");
}

// A location longer than the limit, or nested deeper than the limit, is
// refused; skipping the feature then leaves the next line.
TEST(ReadLocation, LimitsOfLengthAndNesting)
{
    // joined tracks the location text as it grows, 8 characters per continued piece (the comma and
    // "30..400"). The loop stops once that count passes MaxLocationLength.
    std::string longOne = " join(1..2";
    for (size_t joined = 10; joined <= static_cast<size_t>(SequenceGB::MaxLocationLength);
         joined += 8)
        longOne += ",\n" + Q + "30..400";
    // MaxDepth + 2 levels of order( for i from 0 to MaxDepth + 1, closed by as many parentheses.
    // The text is balanced, so depth alone is what gets it refused.
    std::string deep = " ";
    for (int i = 0; i <= Location::MaxDepth + 1; ++i)
        deep += "order(";
    deep += "1..2" + std::string(Location::MaxDepth + 2, ')');
    // For both texts, skipping the feature must leave "NEXT" as the next line. The return value of
    // readEndFeatures is not checked here.
    for (const std::string& text : {longOne + ")\n", deep + "\n"}) {
        SequenceGB gb;
        std::istringstream in(text + "NEXT\n");
        SequenceGB::FoundLocation loc;
        EXPECT_EQ(gb.readLocation(in, loc), -1);
        OutErrCapture capture;
        gb.readEndFeatures(in);
        gb.readLine(in);
        EXPECT_STREQ(gb.line, "NEXT");
    }
}

TEST(ReadStartStop, AsManyExonsAsTheKeyLineHolds)
{
    // Forty-five ranges written as tightly as the separators allow.
    std::string loc = " join(1..2";
    // 44 pieces of "3.4" after "1..2", making 45 ranges in all.
    for (int i = 1; i < 45; ++i)
        loc += ",3.4";
    loc += ")\n";
    SequenceGB gb;
    std::istringstream in(loc);
    int strand = 1, lastExon = 0;
    std::vector<int> starts, stops;
    CerrCapture capture;
    ASSERT_EQ(gb.readStartStop(in, strand, lastExon, starts, stops), 0);
    EXPECT_EQ(lastExon, 44);
    EXPECT_EQ(starts[44], 3);
    EXPECT_EQ(stops[44], 4);
    // Every exon after the second starts before the previous one ends.
    std::string err = capture.str();
    // Counts every order message that names an exon starting at 3.
    size_t count = 0;
    for (size_t p = err.find("d\351but d'exon (3)"); p != std::string::npos;
         p = err.find("d\351but d'exon (3)", p + 1))
        ++count;
    // 43 = 45 ranges minus the first, which has nothing before it, and the second, which starts at
    // 3 after a stop of 2. Each later 3.4 starts at 3 before the previous stop of 4.
    EXPECT_EQ(count, 43u);
}

// A reversed first exon ends the process with status 1. A reversed later exon is only reported and
// the read goes on. Each "." in the pattern stands for one accented byte. The anchors require the
// message alone, ending after a single newline.
TEST(ReadStartStop, FirstExonEndingBeforeItsStartEndsTheRun)
{
    auto run = [] {
        SequenceGB gb;
        std::istringstream in(" join(300..100,400..500)\n");
        int strand = 1, lastExon = 0;
        std::vector<int> starts, stops;
        gb.readStartStop(in, strand, lastExon, starts, stops);
    };
    EXPECT_EXIT(
        run(), ::testing::ExitedWithCode(1),
        "^Erreur dans la s.quence : \nfin du g.ne \\(100\\) inf.rieur au d.but du g.ne \\(300\\)\\.\n$");
}

// Equal ends are also fatal on the first exon: 7..7 gets the same message as a reversed range.
TEST(ReadStartStop, FirstExonOfEqualEndsEndsTheRun)
{
    auto run = [] {
        SequenceGB gb;
        std::istringstream in(" complement(join(7..7,9..10))\n");
        int strand = 1, lastExon = 0;
        std::vector<int> starts, stops;
        gb.readStartStop(in, strand, lastExon, starts, stops);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(1),
                "fin du g.ne \\(7\\) inf.rieur au d.but du g.ne \\(7\\)");
}

// Runs the whole program on a file whose first CDS has a reversed first exon. It expects status 1
// and exactly the message bytes on the error stream, with one newline at the end.
TEST(ReadStartStop, FatalMessageBytesThroughTheProgram)
{
    ScratchDir dir;
    std::string gb = dir.put("bad.gb", "LOCUS       BAD 1000 bp\n"
                                       "FEATURES             Location/Qualifiers\n"
                                       "     CDS             join(300..100,400..500)\n");
    RunResult r = runVarnel({"-gif", dir.file("out.gif"), "-seq", gb});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(
        r.err,
        "Erreur dans la s\xe9quence : \nfin du g\xe8ne (100) inf\xe9rieur au d\351but du g\xe8ne (300).\n");
}

// readStart returns the first position and sets strand and lastExon. lastExon becomes 1 for a join
// even with one range, as "join(42..50)" shows. order and a doubled partial mark give -1.
TEST(ReadStart, StrandJoinedModeAndFirstPosition)
{
    struct Case {
        const char* input;
        int start;
        int strand;
        int lastExon;
    };
    const Case cases[] = {
        {"  123..456", 123, 1, 0},
        {" complement(>5..9)", 5, -1, 0},
        {" complement(join(<7..9", 7, -1, 1},
        {" join(42..50)", 42, 1, 1},
        {" join(<<3..4)", -1, 1, 1},   // one partial mark only
        {" order(1..2)", -1, 1, 0},
        {" complement(order(1..2))", -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        SequenceGB gb;
        std::istringstream in(c.input);
        int strand = 1, lastExon = 0;
        EXPECT_EQ(gb.readStart(in, strand, lastExon), c.start);
        EXPECT_EQ(strand, c.strand);
        EXPECT_EQ(lastExon, c.lastExon);
    }
}

// readStop expects the stream at the second full stop of "..". It skips that full stop and an
// optional < or >, then reads the number. Without the full stop it returns -1; with no digits
// after it, 0.
TEST(ReadStop, NumberAfterTheLeadingFullStop)
{
    struct Case {
        const char* input;
        int stop;
    };
    const Case cases[] = {
        {".250)\n", 250}, {".>250)\n", 250}, {".<9\n", 9}, {"250\n", -1},
        {"\n", -1},       {".\n", 0},        {".x\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        SequenceGB gb;
        std::istringstream in(c.input);
        EXPECT_EQ(gb.readStop(in), c.stop);
    }
}
