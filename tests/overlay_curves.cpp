// Probability curves: the frame of each panel, the merging of the moves of
// a curve into few segments, the records they read, and the tag of the
// map line on every unit they draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Etat.h"
#include "GraphicUnit.h"
#include "Image.h"
#include "SequenceGFX.h"
#include "image.h"
#include "panels.h"
#include "shapes.h"

using support::drawn;
using support::having;

namespace {

std::string points(std::initializer_list<std::pair<int, int>> pts)
{
    std::string s;
    for (const auto& p : pts)
        s += "(" + std::to_string(p.first) + "," + std::to_string(p.second) + ")";
    return s;
}

// A line of the curves of map line `item` (or of its frame, in black), as
// support::drawn writes it.
std::string line(int x1, int y1, int x2, int y2, const std::string& pen = "Black", int item = 0)
{
    return "Line pts=" + points({{x1, y1}, {x2, y2}}) + " pen=" + pen +
           " fill=Black filled=0 size=1 dash=0 tag=Curve/" + std::to_string(item);
}

// A label of the frame of map line `item`.
std::string text(int x, int y, const std::string& t, int item = 0)
{
    return "Text \"" + t + "\" pts=" + points({{x, y}}) +
           " pen=Black fill=Black filled=0 size=10 dash=0 tag=Curve/" + std::to_string(item);
}

std::vector<std::string> pen(IMAGE* image, const std::string& colour)
{
    return having(drawn(*image), " pen=" + colour + " ");
}

// Records of `count` bases, each the same values.
std::string constant(long count, const std::string& record)
{
    std::string s;
    s.reserve(count * (record.size() + 1));
    for (long k = 0; k < count; ++k)
        s += record + "\n";
    return s;
}

const char* const* Colours = RegimeColours;

// Panels above axes at y 300 + L * 200, 50 pixels up to the panel base,
// panels 50 high, mx 30, width 400.
Etat makeEtat(int start, int stop, int bpl, int nStates, int width = 400, int panelHeight = 50)
{
    int lastLine = (stop - start) / bpl;
    if ((stop - start) % bpl == 0)
        --lastLine;
    return Etat(30, 300, width, start, stop, lastLine, bpl, bpl / 10, 200, 50, panelHeight, Colours,
                nStates);
}

// The curves of a window drawn into a fresh picture from its records.
struct Drawn {
    support::Canvas canvas;
    IMAGE* image = canvas.image;
    Etat etat;
    Drawn(Etat e, const std::string& records) : etat(e)
    {
        std::istringstream in(records);
        etat.Draw(image, in);
    }
};

}   // namespace

TEST(EtatDraw, ConstantProbabilitiesCostTwoLinesPerRegime)
{
    // 0.25 and 0.75 over a full line of 10000 bases: the first 24 bases
    // share the first column, so each curve is a single-point line there
    // and one horizontal line across.
    Drawn d(makeEtat(1, 10000, 10000, 2), constant(10000, "0.25 0.75"));
    const int yBase = 250;
    EXPECT_EQ((std::vector<std::string>{line(30, yBase - 15, 30, yBase - 15, "Red"),
                                        line(30, yBase - 15, 430, yBase - 15, "Red")}),
              pen(d.image, "Red"));
    EXPECT_EQ((std::vector<std::string>{line(30, yBase - 40, 30, yBase - 40, "Blue2"),
                                        line(30, yBase - 40, 430, yBase - 40, "Blue2")}),
              pen(d.image, "Blue2"));
    EXPECT_FLOAT_EQ(25.0f, d.etat.scale);
}

TEST(EtatDraw, RiseThenFallInOneColumnMakesTwoSegments)
{
    Drawn d(makeEtat(1, 10000, 10000, 1), "0.5\n0.6\n0.8\n0.6\n0.5\n" + constant(9995, "0.5"));
    const int y5 = 250 - 28, y8 = 250 - 43;
    EXPECT_EQ((std::vector<std::string>{
                  line(30, y5, 30, y5, "Red"),    // the first, single-point line
                  line(30, y5, 30, y8, "Red"),    // up
                  line(30, y8, 30, y5, "Red"),    // down
                  line(30, y5, 430, y5, "Red"),   // across
              }),
              pen(d.image, "Red"));
}

TEST(EtatDraw, SlopesMergeAndSplit)
{
    // 100 bases on 400 pixels (base k at x 30 + 4k) and a panel 64 high:
    // probabilities k/64 rise one pixel per base, a straight ramp that is
    // one segment; the flat part after it is another.
    std::string records;
    for (int k = 1; k <= 100; ++k)
        records += std::to_string((k <= 32 ? k : 32) / 64.0) + "\n";
    Drawn d(makeEtat(1, 100, 100, 1, 400, 64), records);
    EXPECT_EQ((std::vector<std::string>{
                  line(34, 250 - 4, 34, 250 - 4, "Red"),
                  line(34, 250 - 4, 158, 250 - 35, "Red"),
                  line(158, 250 - 35, 430, 250 - 35, "Red"),
              }),
              pen(d.image, "Red"));
}

TEST(EtatDraw, FrameOfOnePanel)
{
    Drawn d(makeEtat(1, 10000, 10000, 1), constant(10000, "0.5"));
    const int yb = 250;
    std::vector<std::string> want = {
        line(27, yb, 27, yb - 53),
        line(433, yb, 433, yb - 53),
        text(7, 247, "0.0"),
        text(7, 197, "1.0"),
    };
    for (int k = 0; k <= 5; ++k) {
        int yk = yb - 10 * k - 3;
        want.push_back(line(26, yk, 28, yk));
        want.push_back(line(432, yk, 434, yk));
    }
    want.push_back(line(27, yb, 433, yb));
    for (int p = 1; p < 10001; p += 1000) {
        int xp = 30 + static_cast<int>(static_cast<float>(p - 1) / 25.0f);
        want.push_back(line(xp, yb - 1, xp, yb + 1));
    }
    want.push_back(line(430, yb - 1, 430, yb + 1));
    want.push_back(text(417, 258, "10000"));   // right label centred on the last base
    want.push_back(text(30, 258, "1"));        // left label
    EXPECT_EQ(want, pen(d.image, "Black"));
}

TEST(EtatDraw, ShortLastLine)
{
    // 14999 bases: line 1 holds 4999 bases and ends at x 229.
    Drawn d(makeEtat(1, 14999, 10000, 1), constant(14999, "0.5"));
    EXPECT_EQ(229, d.etat.xEnd);
    std::vector<std::string> red = pen(d.image, "Red");
    ASSERT_EQ(4u, red.size());
    EXPECT_EQ(line(30, 450 - 28, 229, 450 - 28, "Red", 1), red.back());   // last base at x0 + 199
    std::vector<std::string> all = drawn(*d.image);
    EXPECT_EQ(1, std::count(all.begin(), all.end(), text(217, 458, "14999", 1)));
    EXPECT_EQ(1, std::count(all.begin(), all.end(), text(18, 458, "10001", 1)));
}

TEST(EtatDraw, LeftLabelGivesWayOnAVeryShortLastLine)
{
    Drawn d(makeEtat(1, 10100, 10000, 1), constant(10100, "0.5"));
    std::vector<std::string> all = drawn(*d.image);
    EXPECT_EQ((std::vector<std::string>{}), having(all, "\"10001\""));   // the left label of line 1
    EXPECT_EQ(1, std::count(all.begin(), all.end(), text(21, 458, "10100", 1)));
}

TEST(EtatDraw, RecordOfStopIsNotReadOnAnExactMultiple)
{
    // Window 1..20001 with 10000 bases per line: two lines, 20000 records;
    // the stream is left just after the last one drawn.
    support::Canvas canvas;
    Etat etat = makeEtat(1, 20001, 10000, 2);
    std::string records = constant(20000, "0.5 0.5");
    std::istringstream in(records + "9 9");
    etat.Draw(canvas.image, in);
    EXPECT_EQ(static_cast<long long>(records.size() - 1), static_cast<long long>(in.tellg()));
}

TEST(EtatDraw, WidePositionsDoNotOverflow)
{
    // 30000 bases on 100000 pixels: k * width passes 2^31.
    Drawn d(makeEtat(1, 30000, 30000, 1, 100000), constant(30000, "0.5"));
    std::vector<std::string> red = pen(d.image, "Red");
    ASSERT_FALSE(red.empty());
    EXPECT_EQ(line(33, 222, 100030, 222, "Red"), red.back());
}

TEST(EtatDraw, ValuesOutsideZeroToOneArePlottedAsTheyAre)
{
    Drawn d(makeEtat(1, 100, 100, 1), "2\n" + constant(98, "2") + "-1e30\n");
    std::vector<std::string> red = pen(d.image, "Red");
    ASSERT_GE(red.size(), 2u);
    EXPECT_EQ(line(34, 250 - 100 - 3, 426, 147, "Red"), red[1]);
    EXPECT_EQ(line(426, 147, 430, 250 + 1000000000 - 3, "Red"), red.back());
}

namespace {

// Records of three regimes that move along the bases: the leader changes
// every `run` bases and climbs within its run.
std::string moving(int count, int run = 40)
{
    std::ostringstream s;
    for (int b = 0; b < count; ++b) {
        const int leader = (b / run) % 3;
        const double lead = 0.4 + 0.5 * (b % run) / run;
        for (int r = 0; r < 3; ++r)
            s << (r == leader ? lead : (1 - lead) / 2) << (r < 2 ? " " : "\n");
    }
    return s.str();
}

// A describe line less its tag.
std::string untagged(const std::string& line) { return line.substr(0, line.find(" tag=")); }

}   // namespace

// Every unit of a panel, frame and curves, carries the layer of the curves
// and the number of its map line (from 0), in the order of the lines.
TEST(EtatDraw, UnitsCarryTheirMapLine)
{
    // Three lines of 100 bases, the last one of 50; a panel line L spans
    // y 197 + 200 L (the frame's top) to 258 + 200 L (its labels).
    Drawn d(makeEtat(1, 250, 100, 3), moving(250));
    int units = 0, lastItem = 0;
    std::vector<int> perLine(3, 0);
    d.image->forEachUnit([&](GraphicUnit& u) {
        ++units;
        SCOPED_TRACE(support::describe(u));
        EXPECT_EQ(Layer::Curve, u.tag.layer);
        ASSERT_GE(u.tag.item, 0);
        ASSERT_LT(u.tag.item, 3);
        EXPECT_GE(u.tag.item, lastItem);
        lastItem = u.tag.item;
        ++perLine[static_cast<std::size_t>(u.tag.item)];
        for (const Point* p = u.firstPoint; p; p = p->next) {
            EXPECT_GE(p->y, 197 + 200 * u.tag.item);
            EXPECT_LE(p->y, 258 + 200 * u.tag.item);
        }
    });
    EXPECT_GT(units, 0);
    for (int n : perLine)
        EXPECT_GT(n, 20);   // a frame of 20 units and curves on every line
}

// The whole picture of three panels of 10 bases, the last one of 5:
// frames, labels, curves, extents and tags.
TEST(EtatDraw, ThreeLinesAsAWhole)
{
    Drawn d(makeEtat(1, 25, 10, 3), moving(25, 4));
    support::expectGolden("overlay_curves_three_lines", support::dumpText(*d.image));
}

// The curves of one line drawn by DrawPoints alone, from the stream where
// it stands: the segments that Draw draws for that line.
TEST(EtatDrawPoints, TheCurvesOfOneLine)
{
    const std::string records = moving(250);
    Drawn whole(makeEtat(1, 250, 100, 3), records);
    std::vector<std::string> want;
    for (const std::string& l : drawn(*whole.image))
        if (l.find(" pen=Black ") == std::string::npos &&
            l.find("tag=Curve/1") != std::string::npos)
            want.push_back(untagged(l));
    ASSERT_FALSE(want.empty());

    // Line 1: bases 101..200, its panel based at y 450.
    support::Canvas canvas;
    Etat etat = makeEtat(1, 250, 100, 3);
    std::istringstream in(records);
    for (int k = 0; k < 100 * 3; ++k) {
        double skip = 0;
        in >> skip;
    }
    etat.DrawPoints(canvas.image, 450, in, 101, 201, 3);
    std::vector<std::string> got;
    for (const std::string& l : drawn(*canvas.image))
        got.push_back(untagged(l));
    EXPECT_EQ(want, got);

    // It read the records of its bases and no more: the next value is the
    // first of base 201.
    double next = 0;
    in >> next;
    std::istringstream again(records);
    double want201 = 0;
    for (int k = 0; k <= 200 * 3; ++k)
        again >> want201;
    EXPECT_EQ(want201, next);
}

TEST(EtatDrawPoints, AnEmptyLineReadsAndDrawsNothing)
{
    for (int nextStart : {101, 100, 50}) {
        SCOPED_TRACE(nextStart);
        support::Canvas canvas;
        Etat etat = makeEtat(1, 250, 100, 3);
        std::istringstream in("0.1 0.2 0.7\n");
        etat.DrawPoints(canvas.image, 450, in, 101, nextStart, 3);
        EXPECT_EQ(0, canvas.image->objectCount);
        EXPECT_EQ(0, static_cast<long long>(in.tellg()));
    }
    // Nor does a panel of no regime.
    support::Canvas canvas;
    Etat none = makeEtat(1, 250, 100, 0);
    std::istringstream in("0.1 0.2 0.7\n");
    none.DrawPoints(canvas.image, 450, in, 101, 201, 3);
    EXPECT_EQ(0, canvas.image->objectCount);
}

TEST(EtatDrawPointsDeathTest, RecordsEndingEarlyOrNotNumbers)
{
    auto run = [](const std::string& records) {
        support::Canvas canvas;
        Etat etat = makeEtat(1, 250, 100, 2);
        std::istringstream in(records);
        etat.DrawPoints(canvas.image, 450, in, 101, 201, 3);
        std::exit(0);
    };
    EXPECT_EXIT(run(constant(100, "0.5 0.5")), testing::ExitedWithCode(0), "^$");
    EXPECT_EXIT(run(constant(99, "0.5 0.5")), testing::ExitedWithCode(1),
                "^Etat::Litpetat: Fin du fichier\n$");
    // the last value ends the file: missing
    EXPECT_EXIT(run(constant(99, "0.5 0.5") + "0.5 0.5"), testing::ExitedWithCode(1),
                "^Etat::Litpetat: Fin du fichier\n$");
    // the base is counted from the line's first, 101
    EXPECT_EXIT(
        run(constant(6, "0.5 0.5") + "0.5 x\n" + constant(93, "0.5 0.5")),
        testing::ExitedWithCode(1),
        "^Etat::Litpetat: Valeur non num.rique pour la base 107 sur le fichier des sorties de ZORV\n$");
}

// DessineAxes and DrawPoints called on their own draw parts of the curves
// of a map line too: their units carry that line, whatever tag the picture
// had in force before.
TEST(EtatDrawPoints, UnitsCarryTheirMapLine)
{
    support::Canvas canvas;
    canvas.image->setTag({Layer::Range, 4});
    Etat etat = makeEtat(1, 250, 100, 2);
    etat.scale = 0.25f;
    etat.DessineAxes(canvas.image, 450, 1, 101, 201, 10, 3, 3);
    std::istringstream in(constant(100, "0.25 0.75"));
    etat.DrawPoints(canvas.image, 450, in, 101, 201, 3);
    std::vector<std::string> all = drawn(*canvas.image);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all, having(all, " tag=Curve/1"));
}

TEST(EtatDrawDeathTest, FileEndingOneRecordEarly)
{
    auto run = [](const std::string& records) {
        IMAGE* image = new IMAGE();
        Etat etat = makeEtat(1, 20, 10, 2);
        std::istringstream in(records);
        etat.Draw(image, in);
        std::exit(0);
    };
    EXPECT_EXIT(run(constant(19, "0.5 0.5")), testing::ExitedWithCode(1),
                "^Etat::Litpetat: Fin du fichier\n$");
    // the last value of the last record ends the file: missing too
    EXPECT_EXIT(run(constant(19, "0.5 0.5") + "0.5 0.5"), testing::ExitedWithCode(1),
                "^Etat::Litpetat: Fin du fichier\n$");
    EXPECT_EXIT(run(constant(20, "0.5 0.5")), testing::ExitedWithCode(0), "^$");
    EXPECT_EXIT(
        run(constant(6, "0.5 0.5") + "0.5 x\n" + constant(13, "0.5 0.5")),
        testing::ExitedWithCode(1),
        "^Etat::Litpetat: Valeur non num.rique pour la base 7 sur le fichier des sorties de ZORV\n$");
}

TEST(EtatLitpetatDeathTest, OneValue)
{
    auto read = [](const char* text) {
        Etat etat = makeEtat(1, 20, 10, 2);
        std::istringstream in(text);
        float p = 0;
        etat.Litpetat(in, p);
        std::exit(p == 0.5f ? 0 : 2);
    };
    EXPECT_EXIT(read("0.5 "), testing::ExitedWithCode(0), "^$");
    EXPECT_EXIT(read("0.5"), testing::ExitedWithCode(1), "^Etat::Litpetat: Fin du fichier\n$");
    EXPECT_EXIT(read(" "), testing::ExitedWithCode(1), "^Etat::Litpetat: Fin du fichier\n$");
}

TEST(EtatGetSigne, SameSense)
{
    Etat etat = makeEtat(1, 20, 10, 1);
    EXPECT_EQ(1, etat.getSigne(0, 0));
    EXPECT_EQ(1, etat.getSigne(3, 5));
    EXPECT_EQ(1, etat.getSigne(-3, -5));
    EXPECT_EQ(0, etat.getSigne(0, -1));
    EXPECT_EQ(0, etat.getSigne(-1, 0));
}
