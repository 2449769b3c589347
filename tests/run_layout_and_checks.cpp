// Derived layout (lines, bases per line, bands of a map line, second title
// line) and the checks of the settings.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "cli_messages.h"
#include "varnel.h"

namespace {

// Builds a full settings array from ConfigDefaults and then overwrites only the indices named in
// changes. Each key is a cfg:: index into that array, so a key outside 0..ConfigCount-1 would
// write past the vector.
std::vector<int> configWith(const std::map<int, int>& changes)
{
    std::vector<int> c(ConfigDefaults, ConfigDefaults + ConfigCount);
    for (const auto& kv : changes)
        c[kv.first] = kv.second;
    return c;
}

using Layout = std::array<int, LayoutCount>;

// The layout array starts zeroed so that any band initYdessin leaves unset reads as 0 in the
// comparisons below. The settings vector is built fresh on each call, so no case sees another's
// changes.
Layout layoutFor(int nStates, const std::map<int, int>& changes, int seqFlag, int zorvFlag)
{
    std::vector<int> c = configWith(changes);
    Layout y{};
    initYdessin(y.data(), nStates, c.data(), seqFlag, zorvFlag);
    return y;
}

// Adds only entries 0 through 8, the bands of one map line; entries 9 to 11 are left out. For
// example {50, 30, 0, 50, 20, 0, 0, 0, 0, 100, 50, 0} gives 50+30+50+20 = 150.
int lineHeight(const Layout& y)
{
    int h = 0;
    for (int i = 0; i <= 8; ++i)
        h += y[i];
    return h;
}

// Turns off all six annotation flags, so a GenBank file is read but nothing of it is drawn. The
// tests below use this to show the annotation bands and the annotation sentence of the title then
// disappear.
const std::map<int, int> NoAnnotation = {{cfg::dessinF, 0},    {cfg::dessinCDS, 0},
                                         {cfg::dessinmRNA, 0}, {cfg::dessintRNA, 0},
                                         {cfg::dessinrRNA, 0}, {cfg::dessinR, 0}};

// The title starts as "not cleared", so the cases that expect "" show that getTitre_c replaces the
// string instead of appending to it.
std::string titreC(int type, int order, int nStates, int algo, const std::map<int, int>& changes,
                   int seqFlag, int zorvFlag)
{
    std::vector<int> c = configWith(changes);
    std::string t = "not cleared";
    getTitre_c(type, 99, order, nStates, algo, t, c.data(), seqFlag, zorvFlag);
    return t;
}

}   // namespace

// The expected line counts are the length divided by bpl, rounded up. For example 25000 / 10000 is
// 2.5, giving 3, and INT_MAX / 100 is 21474836.47, giving 21474837. A zero or negative bpl or
// length gives 1.
TEST(CalculNlig, RoundsUp)
{
    // One row of the table: the sequence length, the bases per line, and the line count CalculNlig
    // should return for them.
    struct Case {
        int length, bpl, nlig;
    };
    const Case cases[] = {
        {25000, 10000, 3},
        {20000, 10000, 2},
        {20001, 10000, 3},
        {9609, 9700, 1},
        {4000, 10000, 1},   // bpl beyond the length: one line
        {3, 100, 1},
        {154478, 10000, 16},
        {INT_MAX, 100, 21474837},
        {INT_MAX, INT_MAX, 1},
        // No divisor: one line, the checks then refuse the bpl.
        {1000, 0, 1},
        {1000, -100, 1},
        {0, 100, 1},
        {-5, 100, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculNlig(c.length, c.bpl), c.nlig) << c.length << " / " << c.bpl;
}

// The table shows how bpl is derived: length / nlig, with its quotient rounded up to a multiple of
// 100, plus 100 more when there is a remainder. For 154478 on 10, the quotient 15447 rounds to
// 15500 and the remainder 8 adds 100, giving 15600. For 250 on 2, the quotient 125 rounds to 200
// with no remainder.
TEST(CalculBpl, MultipleOf100WithExtraStep)
{
    // One row: the length, the requested line count, and the bpl expected back.
    struct Case {
        int length, nlig, bpl;
    };
    const Case cases[] = {
        {1000, 3, 500},    // q 333, r 1: 400 + 100
        {1001, 10, 200},   // q 100, r 1
        {4000, 1, 4000},
        {1000, 0, 1000},   // nlig 0 is taken as 1
        {9609, 1, 9700},
        {2000, 2, 1000},
        {120000, 12, 10000},
        {120000, 10, 12000},
        {154478, 10, 15600},
        {3, 5, 100},
        {250, 2, 200},
        {0, 1, 0},
        {INT_MAX, 10, 214748500},
        // Beyond the range of int: the largest int, which the checks refuse.
        {INT_MAX, 1, INT_MAX},
        {INT_MIN, -1, INT_MAX},
    };
    // The message names both inputs, so a failing row can be found in the table.
    for (const Case& c : cases)
        EXPECT_EQ(CalculBpl(c.length, c.nlig), c.bpl) << c.length << " on " << c.nlig;
}

// Each case fixes all twelve layout entries and their line height. Entry 5 grows by 7 for each
// regime: 17 + 7*3 = 38, 17 + 7*10 = 87, and 17 + 7*2 = 31. With seqFlag 0, entries 0 and 1 fall
// to 0 and entry 2 takes 30.
TEST(InitYdessin, BandsByInputsAndFlags)
{
    // One case: the regime count, the settings changed from the defaults, the two flags, the
    // expected layout, and its line height over the first nine entries.
    struct Case {
        const char* name;
        int nStates;
        std::map<int, int> changes;
        int seqFlag, zorvFlag;
        Layout expected;
        int height;
    };
    const std::vector<Case> cases = {
        {"annotation, no results file: the curve panel is still reserved",
         0,
         {},
         1,
         0,
         {50, 30, 0, 50, 20, 0, 0, 0, 0, 100, 50, 0},
         150},
        {"annotation and results file, 3 regimes",
         3,
         {},
         1,
         1,
         {50, 30, 0, 50, 20, 38, 20, 7, 0, 100, 50, 10},
         215},
        {"results file alone, 10 regimes",
         10,
         {},
         0,
         1,
         {0, 0, 30, 50, 20, 87, 20, 7, 0, 50, 50, 10},
         214},
        {"results file alone, ranges only",
         2,
         {{cfg::dessinPr, 0}},
         0,
         1,
         {0, 0, 0, 0, 30, 31, 20, 7, 0, 50, 50, 10},
         88},
        {"annotation with ranges only",
         2,
         {{cfg::dessinPr, 0}},
         1,
         1,
         {50, 30, 0, 0, 0, 31, 20, 7, 0, 100, 50, 10},
         138},
        {"GenBank file with nothing of it drawn",
         0,
         NoAnnotation,
         1,
         0,
         {0, 0, 30, 50, 20, 0, 0, 0, 0, 50, 50, 0},
         100},
        {"one annotation flag is enough",
         0,
         {{cfg::dessinF, 0},
          {cfg::dessinCDS, 0},
          {cfg::dessinmRNA, 0},
          {cfg::dessintRNA, 0},
          {cfg::dessinrRNA, 0},
          {cfg::dessinPr, 0}},
         1,
         0,
         {50, 30, 0, 0, 0, 0, 0, 0, 0, 100, 50, 0},
         80},
        {"no panels at all",
         0,
         {{cfg::dessinPr, 0}, {cfg::dessinPl, 0}},
         1,
         1,
         {50, 30, 0, 0, 0, 0, 0, 0, 0, 100, 50, 0},
         80},
        {"annotation flags without a GenBank file",
         4,
         {{cfg::dessinPl, 0}},
         0,
         1,
         {0, 0, 30, 50, 20, 0, 0, 0, 0, 50, 50, 0},
         100},
    };
    // SCOPED_TRACE puts the case name on every failure inside the loop, since the table rows have
    // no other label.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole array is compared at once, so an unexpected value in entries 9 to 11 also
        // fails, even though the height leaves them out.
        Layout y = layoutFor(c.nStates, c.changes, c.seqFlag, c.zorvFlag);
        EXPECT_EQ(y, c.expected);
        EXPECT_EQ(lineHeight(y), c.height);
    }
}

// For extreme regime counts, entry 5 saturates at INT_MIN or INT_MAX instead of wrapping around.
// The 0 case pins the base value of 17 that the per-regime growth starts from.
TEST(InitYdessin, RegimeCountOutOfRangeDoesNotOverflow)
{
    EXPECT_EQ(layoutFor(INT_MIN, {}, 0, 1)[5], INT_MIN);
    EXPECT_EQ(layoutFor(INT_MAX, {}, 0, 1)[5], INT_MAX);
    EXPECT_EQ(layoutFor(0, {}, 0, 1)[5], 17);
}

// Each case checks that the title pieces come in a fixed order. First the panel wording, then the
// regime count, then the algorithm name chosen by codes 0 to 5, then the model "M1-M" followed by
// the order, then the type, and last "Annotations GENBANK." when seqFlag is set and an annotation
// flag is on. Negative numbers are printed unchanged.
TEST(GetTitreC, PiecesInOrder)
{
    // One case: the four numbers passed to getTitre_c, the settings changed, the two flags, and
    // the exact title expected.
    struct Case {
        const char* name;
        int type, order, nStates, algo;
        std::map<int, int> changes;
        int seqFlag, zorvFlag;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"both panels and annotation",
         1,
         2,
         3,
         0,
         {},
         1,
         1,
         "Probabilites et plages homogenes des 3 regimes caches. Algorithme EM, modele M1-M2, "
         "type 1. Annotations GENBANK."},
        {"curves only",
         0,
         1,
         2,
         1,
         {{cfg::dessinPl, 0}},
         0,
         1,
         "Probabilites des 2 regimes caches. Algorithme MCEM-1, modele M1-M1, type 0. "},
        {"ranges only",
         3,
         0,
         10,
         2,
         {{cfg::dessinPr, 0}},
         0,
         1,
         "Plages homogenes des 10 regimes caches. Algorithme MCEM-2, modele M1-M0, type 3. "},
        {"GIBBS",
         1,
         2,
         3,
         3,
         {},
         0,
         1,
         "Probabilites et plages homogenes des 3 regimes caches. Algorithme GIBBS, modele M1-M2, "
         "type 1. "},
        {"BAYES-COND",
         1,
         2,
         3,
         4,
         {},
         0,
         1,
         "Probabilites et plages homogenes des 3 regimes caches. Algorithme BAYES-COND, modele "
         "M1-M2, type 1. "},
        {"BAYES-CONJ, negative numbers",
         -1,
         -2,
         -3,
         5,
         {},
         0,
         1,
         "Probabilites et plages homogenes des -3 regimes caches. Algorithme BAYES-CONJ, modele "
         "M1-M-2, type -1. "},
        {"annotation only", 1, 2, 3, 0, {}, 1, 0, "Annotations GENBANK."},
        {"one annotation flag is enough",
         1,
         2,
         3,
         0,
         {{cfg::dessinF, 0},
          {cfg::dessinCDS, 0},
          {cfg::dessinmRNA, 0},
          {cfg::dessintRNA, 0},
          {cfg::dessinR, 0}},
         1,
         0,
         "Annotations GENBANK."},
        {"nothing of the GenBank file drawn", 1, 2, 3, 0, NoAnnotation, 1, 0, ""},
        {"no panel of the results file",
         1,
         2,
         3,
         0,
         {{cfg::dessinPr, 0}, {cfg::dessinPl, 0}},
         0,
         1,
         ""},
        // The panels' flags are on by default; without a results file they
        // do not count.
        {"panels on, no results file", 1, 2, 3, 0, NoAnnotation, 0, 0, ""},
    };
    // As in the layout test, the name in SCOPED_TRACE identifies which row failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(titreC(c.type, c.order, c.nStates, c.algo, c.changes, c.seqFlag, c.zorvFlag),
                  c.expected);
    }
}

// The algorithm code is only validated when the title includes the results part. Code 9 passes
// because zorvFlag is 0, and code -1 passes because both results panels are off.
TEST(GetTitreC, AlgorithmCodeOnlyCheckedWhenUsed)
{
    EXPECT_EQ(titreC(1, 2, 3, 9, {}, 1, 0), "Annotations GENBANK.");
    EXPECT_EQ(titreC(1, 2, 3, -1, {{cfg::dessinPr, 0}, {cfg::dessinPl, 0}}, 0, 1), "");
}

// An unknown code that reaches the title ends the process with status 1. Its message must match
// stderr in full, from ^ to $.
TEST(GetTitreCDeathTest, UnknownAlgorithmEndsTheRun)
{
    // Code 6 is the first code past the six known ones, 0 to 5.
    EXPECT_EXIT(titreC(1, 2, 3, 6, {}, 1, 1), ::testing::ExitedWithCode(1),
                "^L'algorithme 6 lu sur le fichier est incorrect!\n$");
    EXPECT_EXIT(titreC(1, 2, 3, -1, {}, 0, 1), ::testing::ExitedWithCode(1),
                "^L'algorithme -1 lu sur le fichier est incorrect!\n$");
}

namespace {

// One row for VerifConfig: the settings changed on top of Valid, the title flag passed in, the
// expected return, and the exact text expected on the error stream.
struct CheckCase {
    const char* name;
    std::map<int, int> changes;
    int titleFlag;
    int result;
    std::string err;
};

// A valid set: 1000 bases on two lines of 500.
const std::map<int, int> Valid = {
    {cfg::start, 1}, {cfg::stop, 1000}, {cfg::bpl, 500}, {cfg::nlig, 2}, {cfg::grad, 50}};

// Each case starts from Valid and applies its own changes with operator[], so a case value
// replaces the valid one. VerifConfig is then run while cerr is captured. The checks cover the
// return value, the full message text, and that the settings array is left unchanged.
void runChecks(const std::vector<CheckCase>& cases)
{
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, int> changes = Valid;
        for (const auto& kv : c.changes)
            changes[kv.first] = kv.second;
        std::vector<int> config = configWith(changes);
        const std::vector<int> before = config;
        // This title text is echoed back in the notitle remark, so the expected message depends on
        // it.
        char title[TitleLength + 1] = "Carte de test";
        CerrCapture capture;
        int r = VerifConfig(config.data(), c.titleFlag, title);
        std::string err = capture.str();
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(err, c.err);
        // A copy taken before the call shows VerifConfig only reads the settings.
        EXPECT_EQ(config, before);
    }
}

}   // namespace

// Each bound is tried on both sides. The "start + 2 beyond int" row shows the limit is printed as
// 2147483649, which could not be printed if start + 2 were computed in int. When notitle is 1, ut
// is not checked. The lowest width is 200 without a title line, or with notitle set, and 12 with a
// title line. When grad reaches or exceeds bpl, only a remark is printed and the return is still
// 0.
TEST(VerifConfig, EachCheckAtItsBounds)
{
    // This shared tail completes the width-above-1200 message after its " width (N)" head, which
    // varies per case.
    const std::string widthMax =
        " doit \xeatre inf\xe9rieur \xe0 1200.\n"
        "(Pour cr\xe9"
        "er des images plus larges, modifiez dans le fichier 'Text' la taille de la variable "
        "'text' : taille max = (width max) / 6 )\n";
    runChecks({
        {"valid", {}, 0, 0, ""},
        {"start 0",
         {{cfg::start, 0}},
         0,
         1,
         E + " start doit \xeatre sup\xe9rieur ou \xe9gal \xe0 0 \n"},
        {"stop = start + 1",
         {{cfg::start, 5}, {cfg::stop, 6}},
         0,
         1,
         E + " stop (6) doit \xeatre sup\xe9rieur ou \xe9gal \xe0 (start+2), ( 7)\n"},
        {"stop = start + 2", {{cfg::start, 5}, {cfg::stop, 7}}, 0, 0, ""},
        {"start + 2 beyond int",
         {{cfg::start, INT_MAX}, {cfg::stop, INT_MAX}},
         0,
         1,
         E + " stop (2147483647) doit \xeatre sup\xe9rieur ou \xe9gal \xe0 (start+2), ( "
             "2147483649)\n"},
        {"bpl 150", {{cfg::bpl, 150}}, 0, 1, E + " bpl (150) doit etre multiple de 100 \n"},
        {"bpl 0",
         {{cfg::bpl, 0}, {cfg::grad, 0}},
         0,
         1,
         E + " bpl (0) doit \xeatre sup\xe9rieur \xe0 0\n"},
        {"bpl -100",
         {{cfg::bpl, -100}},
         0,
         1,
         E + " bpl (-100) doit \xeatre sup\xe9rieur \xe0 0\n"},
        {"bpl 100", {{cfg::bpl, 100}}, 0, 0, ""},
        {"nlig 0",
         {{cfg::nlig, 0}},
         0,
         1,
         E + " nlig (0) doit \xeatre sup\xe9rieur \xe0 0 et inf\xe9rieur \xe0 10\n"},
        {"nlig 1", {{cfg::nlig, 1}}, 0, 0, ""},
        {"nlig 10", {{cfg::nlig, 10}}, 0, 0, ""},
        {"nlig 11",
         {{cfg::nlig, 11}},
         0,
         1,
         E + " nlig (11) doit \xeatre sup\xe9rieur \xe0 0 et inf\xe9rieur \xe0 10\n"},
        {"notitle 2", {{cfg::notitle, 2}}, 0, 1, "\n notitle doit \xeatre  0 ou 1 \n"},
        {"notitle -1", {{cfg::notitle, -1}}, 0, 1, "\n notitle doit \xeatre  0 ou 1 \n"},
        {"ut 5",
         {{cfg::ut, 5}},
         0,
         1,
         E + " ut (5) doit \xeatre sup\xe9rieur \xe0  20 et inf\xe9rieur \xe0 500\n"},
        {"ut 19",
         {{cfg::ut, 19}},
         0,
         1,
         E + " ut (19) doit \xeatre sup\xe9rieur \xe0  20 et inf\xe9rieur \xe0 500\n"},
        {"ut 20", {{cfg::ut, 20}}, 0, 0, ""},
        {"ut 500", {{cfg::ut, 500}}, 0, 0, ""},
        {"ut 501",
         {{cfg::ut, 501}},
         0,
         1,
         E + " ut (501) doit \xeatre sup\xe9rieur \xe0  20 et inf\xe9rieur \xe0 500\n"},
        {"ut -1",
         {{cfg::ut, -1}},
         0,
         1,
         E + " ut (-1) doit \xeatre sup\xe9rieur \xe0  20 et inf\xe9rieur \xe0 500\n"},
        {"notitle 1 with ut 5: ut not checked", {{cfg::notitle, 1}, {cfg::ut, 5}}, 0, 0, ""},
        {"mx 12",
         {{cfg::mx, 12}},
         0,
         1,
         E + " mx (12) doit \xeatre sup\xe9rieur \xe0 12 et inf\xe9rieur \xe0 500\n"},
        {"mx 13", {{cfg::mx, 13}}, 0, 0, ""},
        {"mx 500", {{cfg::mx, 500}}, 0, 0, ""},
        {"mx 501",
         {{cfg::mx, 501}},
         0,
         1,
         E + " mx (501) doit \xeatre sup\xe9rieur \xe0 12 et inf\xe9rieur \xe0 500\n"},
        {"my 0",
         {{cfg::my, 0}},
         0,
         1,
         E + " my (0) doit \xeatre sup\xe9rieur \xe0 0 et inf\xe9rieur \xe0 500\n"},
        {"my 1", {{cfg::my, 1}}, 0, 0, ""},
        {"my 500", {{cfg::my, 500}}, 0, 0, ""},
        {"my 501",
         {{cfg::my, 501}},
         0,
         1,
         E + " my (501) doit \xeatre sup\xe9rieur \xe0 0 et inf\xe9rieur \xe0 500\n"},
        {"width 1200", {{cfg::width, 1200}}, 0, 0, ""},
        {"width 1201", {{cfg::width, 1201}}, 0, 1, E + " width (1201)" + widthMax},
        {"grad -5",
         {{cfg::grad, -5}},
         0,
         1,
         E + " grad (-5) doit \xeatre sup\xe9rieur ou \xe9gal \xe0 0\n"},
        {"grad 0", {{cfg::grad, 0}}, 0, 0, ""},
        {"grad = bpl: remark only",
         {{cfg::grad, 500}},
         0,
         0,
         "\nRemarque:  grad (500) est sup\xe9rieur \xe0 bpl (500\n"},
        {"grad > bpl: remark only",
         {{cfg::grad, 501}},
         0,
         0,
         "\nRemarque:  grad (501) est sup\xe9rieur \xe0 bpl (500\n"},
        {"grad just below bpl", {{cfg::grad, 499}}, 0, 0, ""},
        {"no title line, width 199",
         {{cfg::width, 199}},
         0,
         1,
         E + " width (199) ne peut \xeatre inf\xe9rieure \xe0 200 quand aucun titre n'est donn\xe9.\n"},
        {"no title line, width 200", {{cfg::width, 200}}, 0, 0, ""},
        {"no title line, width 0",
         {{cfg::width, 0}},
         0,
         1,
         E + " width (0) ne peut \xeatre inf\xe9rieure \xe0 200 quand aucun titre n'est donn\xe9.\n"},
        {"title line, width 150", {{cfg::width, 150}}, 1, 0, ""},
        {"notitle 1 and width 150",
         {{cfg::notitle, 1}, {cfg::width, 150}},
         0,
         1,
         E + " width (150) ne peut \xeatre inf\xe9rieure \xe0 200 quand aucun titre n'est donn\xe9.\n"},
        // With a title line the width still has to hold two characters.
        {"title line, width 12", {{cfg::width, 12}}, 1, 0, ""},
        {"title line, width 11",
         {{cfg::width, 11}},
         1,
         1,
         E + " width (11) doit \xeatre sup\xe9rieur ou \xe9gal \xe0 12\n"},
        {"title line, width 0",
         {{cfg::width, 0}},
         1,
         1,
         E + " width (0) doit \xeatre sup\xe9rieur ou \xe9gal \xe0 12\n"},
        {"title line, width -400",
         {{cfg::width, -400}},
         1,
         1,
         E + " width (-400) doit \xeatre sup\xe9rieur ou \xe9gal \xe0 12\n"},
        {"ys -1",
         {{cfg::ys, -1}},
         0,
         1,
         E + "  ys (-1) doit \xeatre sup\xe9rieur ou \xe9gal \xe0 0 et inf\xe9rieur \xe0 2000\n"},
        {"ys 0", {{cfg::ys, 0}}, 0, 0, ""},
        {"ys 2000", {{cfg::ys, 2000}}, 0, 0, ""},
        {"ys 2001",
         {{cfg::ys, 2001}},
         0,
         1,
         E + "  ys (2001) doit \xeatre sup\xe9rieur ou \xe9gal \xe0 0 et inf\xe9rieur \xe0 2000\n"},
        {"notitle 1 with a title line: remark",
         {{cfg::notitle, 1}},
         1,
         0,
         "\nRemarque: notitle \xe9tant fix\xe9 \xe0 1, le titre:\nCarte de test\n est ignor\xe9. \n"},
    });
}

// Only the first error is reported, and the order in which checks run decides which one that is. A
// remark printed by an earlier check stays on the stream before a later error. Two remarks
// together still return 0.
TEST(VerifConfig, FirstFailureOnlyAndRemarksBeforeIt)
{
    runChecks({
        {"start and mx both wrong",
         {{cfg::start, 0}, {cfg::mx, 12}},
         0,
         1,
         E + " start doit \xeatre sup\xe9rieur ou \xe9gal \xe0 0 \n"},
        {"bpl not a multiple of 100 comes before nlig",
         {{cfg::bpl, 150}, {cfg::nlig, 0}},
         0,
         1,
         E + " bpl (150) doit etre multiple de 100 \n"},
        {"width 1201 comes before the grad remark",
         {{cfg::width, 1201}, {cfg::grad, 500}},
         0,
         1,
         E + " width (1201) doit \xeatre inf\xe9rieur \xe0 1200.\n"
             "(Pour cr\xe9"
             "er des images plus larges, modifiez dans le fichier 'Text' la taille de la "
             "variable 'text' : taille max = (width max) / 6 )\n"},
        {"grad remark then ys error",
         {{cfg::grad, 500}, {cfg::ys, -1}},
         0,
         1,
         "\nRemarque:  grad (500) est sup\xe9rieur \xe0 bpl (500\n" + E +
             "  ys (-1) doit \xeatre sup\xe9rieur ou \xe9gal \xe0 0 et inf\xe9rieur \xe0 2000\n"},
        {"both remarks",
         {{cfg::grad, 500}, {cfg::notitle, 1}},
         1,
         0,
         "\nRemarque:  grad (500) est sup\xe9rieur \xe0 bpl (500\n"
         "\nRemarque: notitle \xe9tant fix\xe9 \xe0 1, le titre:\nCarte de test\n est ignor\xe9. \n"},
    });
}
