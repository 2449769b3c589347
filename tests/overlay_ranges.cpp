// Homogeneous ranges: the most probable regime of each record, the ranges
// it makes, their listing, the range file, their bars (tagged with the
// range's number) and the regime legend.
#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "GraphicUnit.h"
#include "Image.h"
#include "Plage.h"
#include "SequenceGFX.h"
#include "capture.h"
#include "image.h"
#include "panels.h"
#include "results.h"
#include "shapes.h"

using support::drawn;
using Map = support::MapLines;

namespace {

// A bar, filled in its colour, drawn under the tag in force ("Range/2",
// "None/0"), as support::drawn writes it.
std::string box(int x1, int y1, int x2, int y2, const char* colour,
                const std::string& tag = "None/0")
{
    std::ostringstream s;
    s << "Box n=4 pts=(" << x1 << "," << y1 << ")(" << x2 << "," << y1 << ")(" << x2 << "," << y2
      << ")(" << x1 << "," << y2 << ") pen=" << colour << " fill=" << colour
      << " filled=1 size=1 dash=0 tag=" << tag;
    return s.str();
}

// Records of two regimes whose most probable one (counted from 1) is given
// per base; the winner has 0.6 + k/100 so that pmin and pmax show.
std::string twoRegimes(const std::vector<int>& winners)
{
    std::ostringstream s;
    int k = 0;
    for (int w : winners) {
        double p = 0.6 + (k++ % 3) / 10.0;
        if (w == 1)
            s << p << " " << 1 - p << "\n";
        else
            s << 1 - p << " " << p << "\n";
    }
    return s.str();
}

const char* const* Colours = RegimeColours;

// Header of the listing on standard output and of the range file.
const std::string OutHeader = std::string("\n") + "Debut  " + " " + "    Fin" + "   " + "Regime" +
                              " " + "Couleur  " + " " + "Petat_min  " + " " + "Petat_max  " +
                              "\n\n";
const std::string FileHeader = std::string("Debut  ") + " " + "    Fin" + "   " + "Regime" + " " +
                               "       " + " " + "Petat_min  " + " " + "Petat_max  " + "\n\n";

}   // namespace

TEST(PlageLitEtats, MostProbableRegime)
{
    struct Case {
        const char* records;
        int n;
        int result, best;
        double pbest;
        std::string err;
    } cases[] = {
        {"0.2 0.5 0.3\n", 3, 0, 1, 0.5, ""},
        {"0.4 0.4 0.2\n", 3, 0, 0, 0.4, ""},   // a tie goes to the lower regime
        {"0.1 0.45 0.45 ", 3, 0, 1, 0.45, ""},
        {"-0.5 -2 -1 ", 3, 0, 0, -0.5, ""},
        {"1.5e-1\t8.5E-1\r\n", 2, 0, 1, 0.85, ""},
        {"0.2 0.8", 2, 1, 0, 0,
         "Plage::LitEtats: Fin du fichier\n"},   // the last value ends the file
        {"0.2 ", 2, 1, 0, 0, "Plage::LitEtats: Fin du fichier\n"},
        {"0.2 abc\n", 2, 1, 0, 0,
         "Plage::LitEtats: Valeur non num\xe9rique pour la base 7 sur le fichier des sorties de ZORV\n"},
        {"-1 -1 -3\n", 3, 1, 0, 0,
         "Plage::LitEtats: Aucun r\xe9gime n'a de probabilit\xe9 sup\xe9rieure \xe0 -1 pour la base 7 "
         "sur le fichier des sorties de ZORV\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        Plage plage(7, 0, 20, 10);
        plage.base = 7;
        std::istringstream in(c.records);
        int best = -9;
        double pbest = -9;
        OutErrCapture cap;
        EXPECT_EQ(c.result, plage.LitEtats(in, c.n, best, pbest));
        EXPECT_EQ(c.err, cap.err());
        if (c.result == 0) {
            EXPECT_EQ(c.best, best);
            EXPECT_DOUBLE_EQ(c.pbest, pbest);
        }
    }
}

TEST(PlagePrint, ColumnsAndNumbers)
{
    Plage plage(7, 0, 20, 10);
    std::ostringstream out;
    plage.print(out, 1, 3, 0, "Red", 0.6, 0.8);
    plage.print(out, 12345678, 2, 9, "LightSlateGrey", 1, 0.123456789);
    plage.print(out, 4, 5, 1, " ", 0.5, 1);
    EXPECT_EQ(std::string("1      -      3        1 Red       0.6         0.8        \n") +
                  "12345678-      2       10 LightSlateGrey 1           0.123457   \n" +
                  "4      -      5        2           0.5         1          \n",
              out.str());
    // The stream keeps its own adjustment.
    out.str("");
    out << std::setw(4) << 7;
    EXPECT_EQ("   7", out.str());
}

TEST(PlageDraw, TenBasesListedAndWritten)
{
    // Most probable regimes 1 1 1 2 2 1 1 1 1 1: three ranges.
    const std::string records = twoRegimes({1, 1, 1, 2, 2, 1, 1, 1, 1, 1});
    for (int printP : {0, 1}) {
        SCOPED_TRACE(printP);
        Map map(1, 10, 10000);
        Plage plage(7, 0, 20, 10);
        std::istringstream in(records);
        std::ostringstream file;
        OutErrCapture cap;
        ASSERT_EQ(
            0, plage.Draw(map.image, map.graph, 1, 10, &map.axe, in, printP, 0, file, 2, Colours));
        const std::string r1 = "1      -      3        1 ", r2 = "4      -      5        2 ",
                          r3 = "6      -     10        1 ";
        const std::string p1 = "0.6         0.8        \n", p2 = "0.6         0.7        \n",
                          p3 = "0.6         0.8        \n";
        std::string listing = OutHeader + r1 + "Red      " + " " + p1 + r2 + "Blue2    " + " " +
                              p2 + r3 + "Red      " + " " + p3 + "\n\nNombre de plages: 3\n";
        std::string count = "\n\nNombre de plages: 3\n";
        EXPECT_EQ(printP ? listing : count, cap.out());
        EXPECT_EQ(FileHeader + r1 + "          " + p1 + r2 + "          " + p2 + r3 + "          " +
                      p3 + count,
                  file.str());
        EXPECT_EQ("", cap.err());
        EXPECT_EQ(0, map.image->objectCount);   // dessinPl 0 draws nothing
    }
}

TEST(PlageDraw, RangesAndTheirEnds)
{
    struct Case {
        const char* name;
        std::vector<int> winners;
        int start;
        std::string ranges;   // first-last:regime ...
    } cases[] = {
        {"one range", {2, 2, 2, 2}, 1, "1-4:2"},
        {"last base alone", {1, 1, 1, 1, 2}, 1, "1-4:1 5-5:2"},
        {"first base alone", {2, 1, 1, 1, 1}, 1, "1-1:2 2-5:1"},
        {"every base its own", {1, 2, 1, 2}, 1, "1-1:1 2-2:2 3-3:1 4-4:2"},
        {"window not at 1", {1, 1, 2, 2}, 101, "101-102:1 103-104:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int stop = c.start + static_cast<int>(c.winners.size()) - 1;
        Map map(c.start, stop, 10000);
        Plage plage(7, 0, 20, 10);
        std::istringstream in(twoRegimes(c.winners) + "0.9 0.1\n");   // one record more than needed
        std::ostringstream file;
        OutErrCapture cap;
        ASSERT_EQ(0, plage.Draw(map.image, map.graph, c.start, stop, &map.axe, in, 0, 0, file, 2,
                                Colours));
        std::istringstream listed(file.str());
        std::string line, got;
        std::getline(listed, line);
        std::getline(listed, line);
        while (std::getline(listed, line) && !line.empty()) {
            int f = 0, l = 0, r = 0;
            char dash = 0;
            std::istringstream fields(line);
            fields >> f >> dash >> l >> r;
            got += (got.empty() ? "" : " ") + std::to_string(f) + "-" + std::to_string(l) + ":" +
                   std::to_string(r);
        }
        EXPECT_EQ(c.ranges, got);
        // The record after stop is left unread.
        double next = 0;
        in >> next;
        EXPECT_EQ(0.9, next);
    }
}

TEST(PlageDraw, FileEndingEarly)
{
    struct Case {
        const char* name;
        std::string records;
        std::string err;
        std::string fileBody;   // what the range file holds after its header
    } cases[] = {
        {"no record at all", "",
         "Plage::LitEtats: Fin du fichier\n"
         "Plage::Draw: Erreur en lisant les 1iers petats sur le fichier des sorties de ZORV \n",
         ""},
        {"first record cut", "0.5",
         "Plage::LitEtats: Fin du fichier\n"
         "Plage::Draw: Erreur en lisant les 1iers petats sur le fichier des sorties de ZORV \n",
         ""},
        {"one record short", twoRegimes({1, 2, 2, 2}),
         "Plage::LitEtats: Fin du fichier\n"
         "Plage::Draw: Erreur en lisant les 5i\xe8mes petats sur le fichier des sorties de ZORV \n",
         "1      -      1        1           0.6         0.6        \n"},
        {"last value ends the file", twoRegimes({1, 2, 2, 2}) + "0.5 0.5",
         "Plage::LitEtats: Fin du fichier\n"
         "Plage::Draw: Erreur en lisant les 5i\xe8mes petats sur le fichier des sorties de ZORV \n",
         "1      -      1        1           0.6         0.6        \n"},
        {"a value that is not a number", twoRegimes({2, 2}) + "0.5 1e\n0.5 0.5\n",
         "Plage::LitEtats: Valeur non num\xe9rique pour la base 3 sur le fichier des sorties de ZORV\n"
         "Plage::Draw: Erreur en lisant les 3i\xe8mes petats sur le fichier des sorties de ZORV \n",
         ""},
        {"no most probable regime", twoRegimes({1}) + "-1 -1\n0.5 0.5\n",
         "Plage::LitEtats: Aucun r\xe9gime n'a de probabilit\xe9 sup\xe9rieure \xe0 -1 pour la base 2 "
         "sur le fichier des sorties de ZORV\n"
         "Plage::Draw: Erreur en lisant les 2i\xe8mes petats sur le fichier des sorties de ZORV \n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map map(1, 5, 10000);
        Plage plage(7, 0, 20, 10);
        std::istringstream in(c.records);
        std::ostringstream file;
        OutErrCapture cap;
        EXPECT_EQ(1, plage.Draw(map.image, map.graph, 1, 5, &map.axe, in, 0, 1, file, 2, Colours));
        EXPECT_EQ(c.err, cap.err());
        // What was found before stays written; there is no count line.
        bool headed = c.err.find("1iers") == std::string::npos;
        EXPECT_EQ(headed ? FileHeader + c.fileBody : "", file.str());
        EXPECT_EQ("", cap.out());
    }
}

TEST(PlageDraw1Plage, BarsOverALineBreak)
{
    // Range 9990..10020 of regime 1 with 10000 bases per line: a bar at the
    // end of line 0 and one at the start of line 1, in its row and in the
    // combined row. Axes at y 100 and 300; combined row 20 above the axis,
    // regime rows 17 + 7r above that.
    Map map(1, 25000, 10000);
    Plage plage(7, 0, 20, 10);
    plage.rowOffset = {0, 7};
    std::vector<int> left(2, 0), right(2, 0), y(2, 0);
    int cl = 0, cr = 0, cy = 0;
    plage.Draw1Plage(map.image, map.graph, 1, 25000, &map.axe, 9990, 10020, 1, Colours, left, right,
                     y, cl, cr, cy);
    std::vector<std::string> want = {
        box(429, 56, 429, 50, "Blue2"),
        box(429, 80, 429, 74, "Blue2"),
        box(30, 256, 30, 250, "Blue2"),
        box(30, 280, 30, 274, "Blue2"),
    };
    EXPECT_EQ(want, drawn(*map.image));
    EXPECT_EQ(30, left[1]);
    EXPECT_EQ(30, right[1]);
    EXPECT_EQ(256, y[1]);
    EXPECT_EQ(280, cy);
    EXPECT_EQ(0, left[0]);
}

TEST(PlageDraw1Plage, WindowEndingOnePastTheLastFullLine)
{
    // Window 1..20001: two lines; base 20001 is shown at the right end of
    // line 1.
    Map map(1, 20001, 10000);
    Plage plage(7, 0, 20, 10);
    plage.rowOffset = {0, 7};
    std::vector<int> left(2, 0), right(2, 0), y(2, 0);
    int cl = 0, cr = 0, cy = 0;
    plage.Draw1Plage(map.image, map.graph, 1, 20001, &map.axe, 15000, 20001, 0, Colours, left,
                     right, y, cl, cr, cy);
    // A range made of base 20001 alone: a one-pixel bar at that right end.
    plage.Draw1Plage(map.image, map.graph, 1, 20001, &map.axe, 20001, 20001, 1, Colours, left,
                     right, y, cl, cr, cy);
    std::vector<std::string> want = {
        box(229, 263, 430, 257, "Red"),
        box(229, 280, 430, 274, "Red"),
        box(430, 256, 430, 250, "Blue2"),
        box(430, 280, 430, 274, "Blue2"),
    };
    EXPECT_EQ(want, drawn(*map.image));
}

TEST(PlageDraw, BarsAlreadyThereAreNotDrawnAgain)
{
    // The ten bases all fall in the first pixel column: the first range
    // draws its two bars, the second only its own row (the combined row
    // keeps the first colour), the third nothing.
    Map map(1, 10, 10000);
    Plage plage(7, 0, 20, 10);
    std::istringstream in(twoRegimes({1, 1, 1, 2, 2, 1, 1, 1, 1, 1}));
    std::ostringstream file;
    file.setstate(std::ios::badbit);   // not usable: nothing written
    OutErrCapture cap;
    ASSERT_EQ(0, plage.Draw(map.image, map.graph, 1, 10, &map.axe, in, 0, 1, file, 2, Colours));
    std::vector<std::string> want = {
        box(30, 63, 30, 57, "Red", "Range/1"),
        box(30, 80, 30, 74, "Red", "Range/1"),
        box(30, 56, 30, 50, "Blue2", "Range/2"),
    };
    EXPECT_EQ(want, drawn(*map.image));
    EXPECT_EQ("", file.str());
    EXPECT_EQ((std::vector<int>{0, 7}), plage.rowOffset);
}

namespace {

// Five ranges of three regimes over lines of 100 bases (four pixels a
// base): 1-30, 31-80, 81-150 and 151-210 across the line ends, 211-250.
const std::string FiveRanges =
    support::Results(3).run(30, 0).run(50, 1).run(70, 2).run(60, 0).run(40, 1).records();

}   // namespace

// Each bar carries the range layer and the number of its range, counted
// from 1 in the order of the listing; a range across a line end has its
// bars on both lines under the same number.
TEST(PlageDraw, BarsCarryTheNumberOfTheirRange)
{
    Map map(1, 250, 100);
    Plage plage(7, 0, 20, 10);
    std::istringstream in(FiveRanges);
    std::ostringstream file;
    OutErrCapture cap;
    ASSERT_EQ(0, plage.Draw(map.image, map.graph, 1, 250, &map.axe, in, 0, 1, file, 3, Colours));
    EXPECT_NE(std::string::npos, file.str().find("Nombre de plages: 5\n"));
    std::vector<int> bars(6, 0);
    int last = 1;
    map.image->forEachUnit([&](GraphicUnit& u) {
        SCOPED_TRACE(support::describe(u));
        EXPECT_EQ(Layer::Range, u.tag.layer);
        ASSERT_GE(u.tag.item, 1);
        ASSERT_LE(u.tag.item, 5);
        EXPECT_GE(u.tag.item, last);
        last = u.tag.item;
        ++bars[static_cast<std::size_t>(u.tag.item)];
    });
    // Two bars a line: the regime's row and the combined row.
    EXPECT_EQ((std::vector<int>{0, 2, 2, 4, 4, 2}), bars);
    // The bars of range 3, regime 3, on lines 0 and 1.
    EXPECT_EQ((std::vector<std::string>{box(350, 49, 426, 43, "Green4", "Range/3"),
                                        box(350, 80, 426, 74, "Green4", "Range/3"),
                                        box(30, 249, 226, 243, "Green4", "Range/3"),
                                        box(30, 280, 226, 274, "Green4", "Range/3")}),
              support::having(drawn(*map.image), " tag=Range/3"));
}

TEST(PlageDraw, FiveRangesAsAWhole)
{
    Map map(1, 250, 100);
    Plage plage(7, 0, 20, 10);
    std::istringstream in(FiveRanges);
    std::ostringstream file;
    OutErrCapture cap;
    ASSERT_EQ(0, plage.Draw(map.image, map.graph, 1, 250, &map.axe, in, 0, 1, file, 3, Colours));
    support::expectGolden("overlay_ranges_five_ranges", support::dumpText(*map.image));
}

TEST(PlageDraw, UnopenedRangeFileIsNotUsed)
{
    Map map(1, 3, 10000);
    Plage plage(7, 0, 20, 10);
    std::istringstream in(twoRegimes({1, 1, 2}));
    std::ofstream never;
    OutErrCapture cap;
    ASSERT_EQ(0, plage.Draw(map.image, map.graph, 1, 3, &map.axe, in, 0, 0, never, 2, Colours));
    EXPECT_FALSE(never.fail());
    EXPECT_EQ("\n\nNombre de plages: 2\n", cap.out());
}

namespace {

std::vector<std::string> legend(int nStates, int nAutocompl, int dessinPl, int dessinPr, int& y)
{
    support::Canvas canvas;
    Plage::Legend(canvas.image, 30, y, nAutocompl, nStates, Colours, 7, dessinPl, dessinPr, 400);
    return drawn(*canvas.image);
}

std::string text(int x, int y, const std::string& t)
{
    return "Text \"" + t + "\" pts=(" + std::to_string(x) + "," + std::to_string(y) +
           ") pen=Black fill=Black filled=0 size=10 dash=0 tag=None/0";
}

std::vector<std::string> swatches(int x, int y, int n)
{
    std::vector<std::string> s;
    for (int k = 1; k <= n; ++k, x += 30) {
        s.push_back(text(x, y, std::to_string(k) + " "));
        s.push_back(box(x + 12, y + 1, x + 18, y - 6, Colours[k - 1]));
    }
    return s;
}

}   // namespace

TEST(PlageLegend, FourRegimesTwoAutocomplementary)
{
    int y = 500;
    std::vector<std::string> want = {text(30, 500, "Plages : regimes ")};
    for (const std::string& s : swatches(132, 500, 4))
        want.push_back(s);
    want.push_back(text(257, 500, "(1 et 2 sont autocomplementaires)"));
    EXPECT_EQ(want, legend(4, 2, 1, 1, y));
    EXPECT_EQ(515, y);
}

TEST(PlageLegend, SixRegimesMoveTheTextToANewRow)
{
    int y = 500;
    std::vector<std::string> want = {text(30, 500, "Plages : regimes ")};
    for (const std::string& s : swatches(132, 500, 6))
        want.push_back(s);
    want.push_back(text(35, 515, "(1 et 2 sont autocomplementaires)"));
    EXPECT_EQ(want, legend(6, 2, 1, 0, y));
    EXPECT_EQ(530, y);
}

TEST(PlageLegend, AutocomplementaryTexts)
{
    struct Case {
        int n;
        const char* text;
    } cases[] = {
        {1, "(1 est autocomplementaire)"},
        {2, "(1 et 2 sont autocomplementaires)"},
        {3, "(1, 2 et 3 sont autocomplementaires)"},
        {5, "(1, 2, 3, 4 et 5 sont autocomplementaires)"},
    };
    for (const Case& c : cases) {
        int y = 100;
        std::vector<std::string> s = legend(5, c.n, 1, 0, y);
        ASSERT_FALSE(s.empty());
        EXPECT_NE(std::string::npos, s.back().find(std::string("\"") + c.text + "\"")) << s.back();
    }
    int y = 100;
    std::vector<std::string> none = legend(3, 0, 1, 0, y);
    EXPECT_EQ(7u, none.size());   // the title and three swatches, no text
    EXPECT_EQ(115, y);
}

TEST(PlageLegend, CurvesOnlyAndNeither)
{
    int y = 40;
    std::vector<std::string> want = {text(30, 40, "Probabilites : regimes ")};
    for (const std::string& s : swatches(168, 40, 2))
        want.push_back(s);
    EXPECT_EQ(want, legend(2, 0, 0, 1, y));
    y = 40;
    EXPECT_EQ(swatches(30, 40, 2), legend(2, 0, 0, 0, y));
}

TEST(PlageLegendDeathTest, MoreAutocomplementaryThanRegimes)
{
    int y = 0;
    EXPECT_EXIT(legend(3, 4, 1, 0, y), testing::ExitedWithCode(1),
                "^\\(Plage::Legend\\) Erreur sur le fichier de configuration :\n"
                "le nombre de regimes autocomplementaires \\(4\\) doit etre inferieur ou egal au "
                "nombre de regimes total \\(3\\)\\.\n$");
}
