// Probability curves: the frame of each panel, the merging of the moves of
// a curve into few segments, and the records they read.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Etat.h"
#include "GraphicUnit.h"
#include "Image.h"
#include "Line.h"
#include "Point.h"
#include "SequenceGFX.h"
#include "Text.h"

namespace {

// The shapes of an image in one colour, one line of text each.
std::vector<std::string> shapes(IMAGE* image, const std::string& colour = "")
{
    std::vector<std::string> all;
    for (GraphicUnit* u = image->firstObject; u; u = u->next) {
        if (!colour.empty() && colour != u->penColor)
            continue;
        std::ostringstream s;
        if (auto* t = dynamic_cast<Text*>(u)) {
            s << "Text " << u->firstPoint->x << "," << u->firstPoint->y << " " << t->text;
        } else {
            s << "Line";
            for (Point* p = u->firstPoint; p; p = p->next)
                s << " " << p->x << "," << p->y;
        }
        all.push_back(s.str());
    }
    return all;
}

std::string line(int x1, int y1, int x2, int y2)
{
    return "Line " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) + "," +
           std::to_string(y2);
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

}   // namespace

TEST(EtatDraw, ConstantProbabilitiesCostTwoLinesPerRegime)
{
    // 0.25 and 0.75 over a full line of 10000 bases: the first 24 bases
    // share the first column, so each curve is a single-point line there
    // and one horizontal line across.
    IMAGE* image = new IMAGE();
    Etat etat = makeEtat(1, 10000, 10000, 2);
    std::istringstream in(constant(10000, "0.25 0.75"));
    etat.Draw(image, in);
    const int yBase = 250;
    EXPECT_EQ((std::vector<std::string>{line(30, yBase - 15, 30, yBase - 15), line(30, yBase - 15, 430, yBase - 15)}),
              shapes(image, "Red"));
    EXPECT_EQ((std::vector<std::string>{line(30, yBase - 40, 30, yBase - 40), line(30, yBase - 40, 430, yBase - 40)}),
              shapes(image, "Blue2"));
    EXPECT_FLOAT_EQ(25.0f, etat.scale);
    delete image;
}

TEST(EtatDraw, RiseThenFallInOneColumnMakesTwoSegments)
{
    IMAGE* image = new IMAGE();
    Etat etat = makeEtat(1, 10000, 10000, 1);
    std::string records = "0.5\n0.6\n0.8\n0.6\n0.5\n" + constant(9995, "0.5");
    std::istringstream in(records);
    etat.Draw(image, in);
    const int y5 = 250 - 28, y8 = 250 - 43;
    EXPECT_EQ((std::vector<std::string>{
                  line(30, y5, 30, y5),     // the first, single-point line
                  line(30, y5, 30, y8),     // up
                  line(30, y8, 30, y5),     // down
                  line(30, y5, 430, y5),    // across
              }),
              shapes(image, "Red"));
    delete image;
}

TEST(EtatDraw, SlopesMergeAndSplit)
{
    // 100 bases on 400 pixels (base k at x 30 + 4k) and a panel 64 high:
    // probabilities k/64 rise one pixel per base, a straight ramp that is
    // one segment; the flat part after it is another.
    IMAGE* image = new IMAGE();
    Etat etat = makeEtat(1, 100, 100, 1, 400, 64);
    std::string records;
    for (int k = 1; k <= 100; ++k)
        records += std::to_string((k <= 32 ? k : 32) / 64.0) + "\n";
    std::istringstream in(records);
    etat.Draw(image, in);
    EXPECT_EQ((std::vector<std::string>{
                  line(34, 250 - 4, 34, 250 - 4),
                  line(34, 250 - 4, 158, 250 - 35),
                  line(158, 250 - 35, 430, 250 - 35),
              }),
              shapes(image, "Red"));
    delete image;
}

TEST(EtatDraw, FrameOfOnePanel)
{
    IMAGE* image = new IMAGE();
    Etat etat = makeEtat(1, 10000, 10000, 1);
    std::istringstream in(constant(10000, "0.5"));
    etat.Draw(image, in);
    std::vector<std::string> all = shapes(image, "Black");
    const int yb = 250;
    std::vector<std::string> want = {
        line(27, yb, 27, yb - 53), line(433, yb, 433, yb - 53), "Text 7,247 0.0", "Text 7,197 1.0",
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
    want.push_back("Text 417,258 10000");   // right label centred on the last base
    want.push_back("Text 30,258 1");        // left label
    EXPECT_EQ(want, all);
    delete image;
}

TEST(EtatDraw, ShortLastLine)
{
    // 14999 bases: line 1 holds 4999 bases and ends at x 229.
    IMAGE* image = new IMAGE();
    Etat etat = makeEtat(1, 14999, 10000, 1);
    std::istringstream in(constant(14999, "0.5"));
    etat.Draw(image, in);
    EXPECT_EQ(229, etat.xEnd);
    std::vector<std::string> red = shapes(image, "Red");
    ASSERT_EQ(4u, red.size());
    EXPECT_EQ(line(30, 450 - 28, 229, 450 - 28), red.back());   // last base at x0 + 199
    std::vector<std::string> all = shapes(image);
    bool right = false, left = false;
    for (const std::string& s : all) {
        right |= s == "Text 217,458 14999";
        left |= s == "Text 18,458 10001";
    }
    EXPECT_TRUE(right);
    EXPECT_TRUE(left);
    delete image;
}

TEST(EtatDraw, LeftLabelGivesWayOnAVeryShortLastLine)
{
    IMAGE* image = new IMAGE();
    Etat etat = makeEtat(1, 10100, 10000, 1);
    std::istringstream in(constant(10100, "0.5"));
    etat.Draw(image, in);
    int labels = 0;
    for (const std::string& s : shapes(image)) {
        if (s.find(" 10001") != std::string::npos)
            ADD_FAILURE() << "left label drawn: " << s;
        if (s == "Text 21,458 10100")
            ++labels;
    }
    EXPECT_EQ(1, labels);
    delete image;
}

TEST(EtatDraw, RecordOfStopIsNotReadOnAnExactMultiple)
{
    // Window 1..20001 with 10000 bases per line: two lines, 20000 records;
    // the stream is left just after the last one drawn.
    IMAGE* image = new IMAGE();
    Etat etat = makeEtat(1, 20001, 10000, 2);
    std::string records = constant(20000, "0.5 0.5");
    std::istringstream in(records + "9 9");
    etat.Draw(image, in);
    EXPECT_EQ(static_cast<long long>(records.size() - 1), static_cast<long long>(in.tellg()));
    delete image;
}

TEST(EtatDraw, WidePositionsDoNotOverflow)
{
    // 30000 bases on 100000 pixels: k * width passes 2^31.
    IMAGE* image = new IMAGE();
    Etat etat = makeEtat(1, 30000, 30000, 1, 100000);
    std::istringstream in(constant(30000, "0.5"));
    etat.Draw(image, in);
    std::vector<std::string> red = shapes(image, "Red");
    ASSERT_FALSE(red.empty());
    EXPECT_EQ(line(33, 222, 100030, 222), red.back());
    delete image;
}

TEST(EtatDraw, ValuesOutsideZeroToOneArePlottedAsTheyAre)
{
    IMAGE* image = new IMAGE();
    Etat etat = makeEtat(1, 100, 100, 1);
    std::istringstream in("2\n" + constant(98, "2") + "-1e30\n");
    etat.Draw(image, in);
    std::vector<std::string> red = shapes(image, "Red");
    ASSERT_GE(red.size(), 2u);
    EXPECT_EQ(line(34, 250 - 100 - 3, 426, 147), red[1]);
    EXPECT_EQ(line(426, 147, 430, 250 + 1000000000 - 3), red.back());
    delete image;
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
    EXPECT_EXIT(run(constant(6, "0.5 0.5") + "0.5 x\n" + constant(13, "0.5 0.5")),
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
