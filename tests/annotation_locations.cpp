// Feature locations: strand, exons, the messages on the positions, the
// forms refused, and what is left in the stream for the next step.
#include <gtest/gtest.h>

#include <climits>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "SequenceGB.h"
#include "capture.h"
#include "cli.h"

namespace {

const std::string Err = "Erreur dans la s\xe9quence : \n";

std::string rangeMsg(int stop, int start)
{
    return Err + "fin du g\xe8ne (" + std::to_string(stop) +
           ") inf\xe9rieur au d\351but du g\xe8ne (" + std::to_string(start) + ").\n\n";
}

std::string orderMsg(int start, int previousStop)
{
    return Err + "d\351but d'exon (" + std::to_string(start) +
           ") inf\xe9rieur \xe0 la fin de l'exon pr\351c\351dent (" + std::to_string(previousStop) +
           ").\n\n";
}

using Exons = std::vector<std::pair<int, int>>;

struct Case {
    const char* label;
    std::string input;   // what follows the key on the key line, and on
    int result;
    int strand;
    Exons exons;
    std::string err;
    bool keyLineConsumed;
    std::string nextLine;   // what a line read right after gives
};

// Every input is followed by a line "NEXT".
std::vector<Case> cases()
{
    return {
        {"range", "     100..200\n", 0, 1, {{100, 200}}, "", false, "NEXT"},
        {"complement with partial ends",
         "   complement(<1..>250)\n",
         0,
         -1,
         {{1, 250}},
         "",
         false,
         "NEXT"},
        {"partial start only", " <5..40\n", 0, 1, {{5, 40}}, "", false, "NEXT"},
        {"join of three",
         " join(10..20,30..40,50..60)\n",
         0,
         1,
         {{10, 20}, {30, 40}, {50, 60}},
         "",
         false,
         "NEXT"},
        {"complement of a join",
         " complement(join(500..600,700..800))\n",
         0,
         -1,
         {{500, 600}, {700, 800}},
         "",
         false,
         "NEXT"},
        {"join with partial ends",
         " complement(join(<1..20,30..>40))\n",
         0,
         -1,
         {{1, 20}, {30, 40}},
         "",
         false,
         "NEXT"},
        {"join of one range", " join(100..200)\n", 0, 1, {{100, 200}}, "", false, "NEXT"},
        {"join continued on the next line",
         " join(10..20,30..40,\n                     50..60)\n",
         0,
         1,
         {{10, 20}, {30, 40}},
         "",
         false,
         "                     50..60)"},
        {"key line ends inside a range",
         " join(10..20,30\n                     ..40)\n",
         0,
         1,
         {{10, 20}},
         "",
         false,
         "                     ..40)"},
        {"key line ends inside the first range",
         " join(10..\n                     20)\n",
         -1,
         1,
         {},
         "",
         true,
         "                     20)"},
        {"stop before start", " 250..100\n", 0, 1, {{250, 100}}, rangeMsg(100, 250), false, "NEXT"},
        {"later exon reversed: told twice",
         " join(10..20,40..30)\n",
         0,
         1,
         {{10, 20}, {40, 30}},
         rangeMsg(30, 40) + rangeMsg(30, 40),
         false,
         "NEXT"},
        {"exons out of order",
         " join(10..20,15..30)\n",
         0,
         1,
         {{10, 20}, {15, 30}},
         orderMsg(15, 20),
         false,
         "NEXT"},
        {"one full stop", " 100.200\n", 0, 1, {{100, -1}}, rangeMsg(-1, 100), false, "NEXT"},
        {"order", " order(10..20,30..40)\n", -1, 1, {}, "", false, ".20,30..40)"},
        {"join of a complement",
         " join(complement(10..20),30..40)\n",
         -1,
         1,
         {},
         "",
         false,
         ".20),30..40)"},
        {"complement inside a join",
         " join(10..20,complement(30..40))\n",
         -1,
         1,
         {},
         "",
         true,
         "NEXT"},
        {"range of another entry",
         " join(10..20,U18267.1:120..200)\n",
         -1,
         1,
         {},
         "",
         true,
         "NEXT"},
        // No full stop at all: the read runs on to the end of the file.
        {"bond", " bond(10,20)\n", -1, 1, {}, "", false, ""},
        {"negative position", " complement(-2..492)\n", -1, -1, {}, "", false, ".492)"},
        {"tab before the location", "\t100..200\n", -1, 1, {}, "", false, ".200"},
        {"position too large", " 1..99999999999\n", 0, 1, {{1, INT_MAX}}, "", false, "NEXT"},
        // A location without a full stop on its line reads on into the next
        // lines up to the first full stop.
        {"single base",
         " 100\n                     /note=\"a.b\"\n",
         0,
         1,
         {{100, -1}},
         rangeMsg(-1, 100),
         false,
         "NEXT"},
        {"blanks after the join",
         " join(1..2,3..4)   \n",
         0,
         1,
         {{1, 2}, {3, 4}},
         "",
         false,
         "NEXT"},
        {"CR LF line end", " join(1..2,3..4)\r\n", 0, 1, {{1, 2}, {3, 4}}, "", false, "NEXT"},
    };
}

}   // namespace

TEST(ReadStartStop, TableOfLocations)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.label);
        SequenceGB gb;
        std::istringstream in(c.input + "NEXT\n");
        int strand = 1, lastExon = 0;
        std::vector<int> starts, stops;
        int result;
        std::string err;
        {
            CerrCapture capture;
            result = gb.readStartStop(in, strand, lastExon, starts, stops);
            err = capture.str();
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(strand, c.strand);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(gb.keyLineConsumed, c.keyLineConsumed);
        if (c.result == 0) {
            EXPECT_EQ(lastExon, static_cast<int>(c.exons.size()) - 1);
            Exons got;
            for (int i = 0; i <= lastExon && i < static_cast<int>(starts.size()) &&
                            i < static_cast<int>(stops.size());
                 ++i)
                got.emplace_back(starts[i], stops[i]);
            EXPECT_EQ(got, c.exons);
        } else {
            EXPECT_TRUE(starts.empty());
            EXPECT_TRUE(stops.empty());
        }
        if (!c.keyLineConsumed && c.result == -1)
            continue;   // the rest of the key line is the skipping step's
        gb.readLine(in);
        EXPECT_EQ(std::string(gb.line), c.nextLine);
    }
}

TEST(ReadStartStop, RefusedFormsLeaveTheRestOfTheKeyLine)
{
    for (const Case& c : cases()) {
        if (c.result != -1 || c.keyLineConsumed)
            continue;
        SCOPED_TRACE(c.label);
        SequenceGB gb;
        std::istringstream in(c.input + "NEXT\n");
        int strand = 1, lastExon = 0;
        std::vector<int> starts, stops;
        ASSERT_EQ(gb.readStartStop(in, strand, lastExon, starts, stops), -1);
        gb.readLine(in);
        EXPECT_EQ(std::string(gb.line), c.nextLine);
    }
}

// A joined key line longer than the working buffer: the ranges that fit
// are kept, a number cut by the limit is not taken, the line is consumed.
TEST(ReadStartStop, JoinLongerThanItsBuffer)
{
    std::string loc = " join(1000..1001";
    std::vector<std::pair<int, int>> written;
    for (int i = 1; i < 40; ++i)
        loc += "," + std::to_string(1000 + 10 * i) + ".." + std::to_string(1001 + 10 * i);
    loc += ")\nNEXT\n";
    SequenceGB gb;
    std::istringstream in(loc);
    int strand = 1, lastExon = 0;
    std::vector<int> starts, stops;
    ASSERT_EQ(gb.readStartStop(in, strand, lastExon, starts, stops), 0);
    // The rest of the key line after ".." is cut at 199 characters.
    std::string kept = loc.substr(loc.find("..") + 1, SequenceGB::JoinLimit - 1);
    ASSERT_GT(lastExon, 10);
    EXPECT_LT(lastExon, 39);
    for (int i = 0; i <= lastExon; ++i) {
        EXPECT_EQ(starts[i], 1000 + 10 * i);
        EXPECT_EQ(stops[i], 1001 + 10 * i);
    }
    // The last exon kept is whole in what was kept.
    std::string lastRange =
        std::to_string(starts[lastExon]) + ".." + std::to_string(stops[lastExon]);
    EXPECT_NE(kept.find(lastRange), std::string::npos);
    gb.readLine(in);
    EXPECT_STREQ(gb.line, "NEXT");
}

TEST(ReadStartStop, AsManyExonsAsTheKeyLineHolds)
{
    // Forty-five ranges written as tightly as the separators allow.
    std::string loc = " join(1..2";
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
    size_t count = 0;
    for (size_t p = err.find("d\351but d'exon (3)"); p != std::string::npos;
         p = err.find("d\351but d'exon (3)", p + 1))
        ++count;
    EXPECT_EQ(count, 43u);
}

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
