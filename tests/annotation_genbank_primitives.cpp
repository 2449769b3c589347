// The reader's three reading primitives at their limits, and the first
// steps of a file (LOCUS word, locus name, length).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "LocusLine.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"

namespace {

// What is left in the stream for the next reader.
std::string rest(std::istream& in)
{
    std::string r;
    char c;
    while (in.get(c))
        r += c;
    return r;
}

}   // namespace

TEST(CountBlanks, CountsSpacesOnly)
{
    struct Case {
        const char* input;
        int blanks;
        const char* left;
    };
    const Case cases[] = {
        {"     CDS", 5, "CDS"},
        {"\tCDS", 0, "\tCDS"},   // a tab is not a blank
        {"  \t x", 2, "\t x"},
        {"   \nnext", 3, "\nnext"},   // stops before a line end
        {"", 0, ""},
        {"    ", 4, ""},
        {"x", 0, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        SequenceGB gb;
        std::istringstream in(c.input);
        EXPECT_EQ(gb.countBlanks(in), c.blanks);
        EXPECT_FALSE(SequenceGB::ended(in));   // never sets the end flag
        EXPECT_EQ(rest(in), c.left);
    }
}

TEST(CountBlanks, BlanksHandedBackAreCountedAgain)
{
    SequenceGB gb;
    std::istringstream in("CDS");
    gb.pushBackBlanks(5);
    EXPECT_EQ(gb.countBlanks(in), 5);
    EXPECT_EQ(gb.countBlanks(in), 0);
    gb.pushBackBlanks(2);
    EXPECT_EQ(gb.readTo(in, ' '), 0);   // the first blank handed back is the delimiter
    EXPECT_EQ(gb.countBlanks(in), 1);
    EXPECT_EQ(gb.readTo(in, ' '), 3);
    EXPECT_STREQ(gb.line, "CDS");
}

TEST(ReadTo, StopsAtTheDelimiterOrTheLimit)
{
    struct Case {
        const char* input;
        char delim;
        int limit;
        const char* stored;
        bool ended;
        const char* left;
    };
    const Case cases[] = {
        {"LOCUS       X", ' ', 80, "LOCUS", false, "      X"},
        {"join(100..200)", '.', 80, "join(100", false, ".200)"},
        // A line end is an ordinary character for a blank or a full stop.
        {"100\n   x.y", '.', 80, "100\n   x", false, "y"},
        {"CDS\n  z", ' ', 80, "CDS\n", false, " z"},
        // The limit: at most n - 1 characters; the rest stays, no error.
        {"abcdefgh ij", ' ', 5, "abcd", false, "efgh ij"},
        // A delimiter right after the n - 1 characters goes with them.
        {"abcd ef", ' ', 5, "abcd", false, "ef"},
        // The end of the file before the delimiter sets the end flag.
        {"abc", ' ', 80, "abc", true, ""},
        {"abcd", ' ', 5, "abcd", true, ""},
        {"", '.', 80, "", true, ""},
        {" x", ' ', 80, "", false, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        SequenceGB gb;
        std::istringstream in(c.input);
        int n = gb.readTo(in, c.delim, c.limit);
        EXPECT_STREQ(gb.line, c.stored);
        EXPECT_EQ(n, static_cast<int>(std::string(c.stored).size()));
        EXPECT_EQ(SequenceGB::ended(in), c.ended);
        in.clear();
        EXPECT_EQ(rest(in), c.left);
    }
}

TEST(ReadTo, KeyOfFifteenCharactersFitsTheDefaultLimit)
{
    SequenceGB gb;
    std::istringstream in("misc_difference 100..200\n");
    EXPECT_EQ(gb.readTo(in, ' '), 15);
    EXPECT_STREQ(gb.line, "misc_difference");
}

TEST(ReadTo, NeverWritesPastItsBuffer)
{
    SequenceGB gb;
    std::string big(2000, 'a');
    std::istringstream in(big);
    // A limit above the buffer is held to the buffer.
    EXPECT_EQ(gb.readTo(in, ' ', 100000), SequenceGB::LineSize - 1);
    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(gb.readTo(in, small, 3, ' '), 2);
    EXPECT_STREQ(small, "aa");
}

TEST(ReadLine, KeepsTheLimitButConsumesTheWholeLine)
{
    struct Case {
        const char* input;
        int limit;
        const char* stored;
        bool dropped;
        bool ended;
        const char* left;
    };
    const Case cases[] = {
        {"abc\nnext", 80, "abc", false, false, "next"},
        {"\nnext", 80, "", false, false, "next"},
        {"abcdefgh\nnext", 5, "abcd", true, false, "next"},
        {"abcd\nnext", 5, "abcd", false, false, "next"},
        // A line end written CR LF.
        {"/gene=\"abc\"\r\nnext", 80, "/gene=\"abc\"", false, false, "next"},
        {"a\rb\n", 80, "a\rb", false, false, ""},
        // No line end before the end of the file.
        {"last", 80, "last", false, true, ""},
        {"lastline", 5, "last", true, true, ""},
        {"", 80, "", false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        SequenceGB gb;
        std::istringstream in(c.input);
        EXPECT_EQ(gb.readLine(in, c.limit), c.dropped);
        EXPECT_STREQ(gb.line, c.stored);
        EXPECT_EQ(SequenceGB::ended(in), c.ended);
        in.clear();
        EXPECT_EQ(rest(in), c.left);
    }
}

TEST(ReadLine, LongLineIntoSmallBuffer)
{
    SequenceGB gb;
    std::istringstream in(std::string(1000, 'x') + "\nok\n");
    char buf[10];
    EXPECT_TRUE(gb.readLine(in, buf, sizeof buf));
    EXPECT_EQ(std::string(buf), std::string(9, 'x'));
    gb.readLine(in);
    EXPECT_STREQ(gb.line, "ok");
}

TEST(Head, LocusWordNameAndSize)
{
    SequenceGB gb;
    std::istringstream in(
        "LOCUS       NC_005816               9609 bp    DNA     circular\nNEXT\n");
    EXPECT_EQ(gb.isGenBank(in), 1);
    EXPECT_STREQ(gb.line, "LOCUS       NC_005816               9609 bp    DNA     circular");
    const LocusLine locus = LocusLine::parse(gb.line);
    EXPECT_EQ(locus.name, "NC_005816");
    EXPECT_EQ(locus.length, 9609);
    EXPECT_TRUE(locus.circular);
    EXPECT_EQ(rest(in), "NEXT\n");
}

TEST(Head, WhatCountsAsTheLocusWord)
{
    struct Case {
        const char* input;
        int genbank;
    };
    const Case cases[] = {
        {"LOCUS       X 1 bp\n", 1},
        {"LOCUS ", 1},
        {"locus       X\n", 0},
        {"LOCUSX      X\n", 0},
        {"LOCUS\tX 1\n", 0},   // a tab is not the blank that ends the
                               // word
        {"LOCUS\nX 1\n", 0},
        {">seq1 fasta\n", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        SequenceGB gb;
        std::istringstream in(c.input);
        EXPECT_EQ(gb.isGenBank(in), c.genbank);
    }
}

TEST(Head, NameCutToFifteenAndSizeFromLeadingDigits)
{
    struct Case {
        const char* input;
        const char* locus;
        int size;
    };
    // size -1: the line has no length.
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRST 4923 bp", "ABCDEFGHIJKLMNO", 4923},
        {"ABCDEFGHIJKLMNO 10bp", "ABCDEFGHIJKLMNO", 10},
        {"X bp", "", -1},
        {"X -5", "", -1},
        {"X 99999999999999999999 bp", "X", 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const LocusLine locus = LocusLine::parse(std::string("LOCUS       ") + c.input);
        EXPECT_EQ(locus.hasLength, c.size >= 0);
        if (locus.hasLength) {
            EXPECT_EQ(locus.name, c.locus);
            EXPECT_EQ(locus.length, c.size);
        }
    }
}
