// Title lines above the map and the line breaker behind them.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Image.h"
#include "SequenceGFX.h"
#include "SequenceGraph.h"
#include "capture.h"
#include "image.h"
#include "shapes.h"

namespace {

using Strings = std::vector<std::string>;

struct BreakCase {
    const char* text;
    int maxLen;
    Strings lines;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.maxLen << " '" << c.text << "'"; }

class Breaker : public ::testing::TestWithParam<BreakCase> {};

TEST_P(Breaker, Lines)
{
    const BreakCase& c = GetParam();
    std::string text = c.text;
    Strings lines{"left over"};
    int count = -1;
    SequenceGFX::decoupeChaine(&text[0], c.maxLen, lines, count);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(count, static_cast<int>(c.lines.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Breaker,
    ::testing::Values(
        BreakCase{"Carte du locus ABC : 1000 bases, 3 lignes",
                  20,
                  {"Carte du locus", "ABC : 1000 bases, 3", "lignes"}},
        BreakCase{"abcdefghijklmnopqrstuvwxy", 10, {"abcdefghi-", "jklmnopqr-", "stuvwxy"}},
        BreakCase{"mot : valeur longue ici", 12, {"", "mot :", "valeur", "longue ici"}},
        // A word of exactly maxLen characters is cut too; the last piece may
        // fill the whole line.
        BreakCase{"abcdefghij", 10, {"abcdefghi-", "j"}},
        BreakCase{"abcdefghijklmnopqrs", 10, {"abcdefghi-", "jklmnopqrs"}},
        // A long word after a first line: the current line is closed first.
        BreakCase{"ab abcdefghijklmnopqrstu", 10, {"ab", "abcdefghi-", "jklmnopqr-", "stu"}},
        // Runs of blanks, tabs and line ends separate words like one blank.
        BreakCase{"  un\t\tdeux\r\n trois  ", 40, {"un deux trois"}}, BreakCase{"", 10, {""}},
        BreakCase{" \t ", 10, {""}},
        // Line capacities too small to make progress are raised to two.
        BreakCase{"abc", 1, {"a-", "bc"}}, BreakCase{"ab c", 0, {"a-", "b", "c"}},
        BreakCase{"ab", -7, {"a-", "b"}}));

TEST(Breaker, ManyLines)
{
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "mot ";
    Strings lines;
    int count = 0;
    SequenceGFX::decoupeChaine(&text[0], 5, lines, count);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(lines.back(), "mot");
}

struct Titled {
    support::Canvas canvas;
    IMAGE*& image = canvas.image;
    SequenceGFX gfx;
    int y = 10;
    void draw(std::string title, int width, int size, int centred, const char* color = "Black")
    {
        gfx.DrawTitre(image, y, &title[0], width, 30, color, size, centred);
    }
    // Every unit a text, as "text@x,y".
    Strings texts() const
    {
        Strings out;
        for (const std::string& l : support::dump(*image)) {
            EXPECT_EQ(l.rfind("Text \"", 0), 0u) << l;
            const size_t close = l.find("\" pts=(");
            const size_t end = l.find(")", close);
            out.push_back(l.substr(6, close - 6) + "@" + l.substr(close + 7, end - close - 7));
        }
        return out;
    }
    // The texts of the units, in order.
    Strings words() const
    {
        Strings out;
        image->forEachUnit([&](GraphicUnit& u) {
            auto* t = dynamic_cast<Text*>(&u);
            EXPECT_NE(t, nullptr) << support::describe(u);
            if (t)
                out.push_back(t->text);
        });
        return out;
    }
};

TEST(Title, FitsOnOneCentredLine)
{
    Titled t;
    const std::string title(66, 'x');
    t.draw(title, 400, 10, 0);
    EXPECT_EQ(t.texts(), (Strings{title + "@32,10"}));   // 30 + 200 - 198
    EXPECT_EQ(t.y, 23);
    const Strings lines = support::dump(*t.image);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" pen=Black fill=Black filled=0 size=10 "), std::string::npos)
        << lines[0];
}

TEST(Title, ColourAndSizeAsGiven)
{
    Titled t;
    t.draw("Carte", 400, 12, 1, "Blue3");
    const Strings lines = support::dump(*t.image);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Text \"Carte\" pts=(210,10) pen=Blue3 ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" size=12 "), std::string::npos) << lines[0];
    EXPECT_EQ(t.y, 25);
}

TEST(Title, LargeTextHasFewerCharactersALine)
{
    // Size 12: 8 pixels a character, 50 a line.
    Titled t;
    std::string title = "Carte physique du plasmide pBR322 avec ses genes et ses promoteurs";
    ASSERT_EQ(title.size(), 66u);
    t.draw(title, 400, 12, 1);
    EXPECT_EQ(t.texts(), (Strings{"Carte physique du plasmide pBR322 avec ses genes@38,10",
                                  "et ses promoteurs@162,25"}));
    EXPECT_EQ(t.y, 40);
}

TEST(Title, BrokenTitleAtTheMarginWhenNotCentred)
{
    Titled t;
    t.draw("Probabilites des 3 regimes caches. Algorithme EM, modele M1-M2, type 1. "
           "Annotations GENBANK.",
           200, 10, 0);
    EXPECT_EQ(t.texts(),
              (Strings{"Probabilites des 3 regimes@30,10", "caches. Algorithme EM, modele@30,23",
                       "M1-M2, type 1. Annotations@30,36", "GENBANK.@30,49"}));
    EXPECT_EQ(t.y, 62);
}

TEST(Title, EmptySecondLine)
{
    Titled t;
    t.draw("", 400, 10, 0);
    EXPECT_EQ(t.texts(), (Strings{"@230,10"}));
    EXPECT_EQ(t.y, 23);
}

TEST(Title, NoLineLongerThanATextHolds)
{
    // 1200 pixels hold 200 characters of the small font, one more than a
    // text shape keeps: the title is broken instead of losing a character.
    Titled t;
    std::string title;
    for (int i = 0; i < 40; ++i)
        title += "abcd ";
    title.pop_back();   // 199 characters
    title += "z";       // 200
    ASSERT_EQ(title.size(), 200u);
    t.draw(title, 1200, 10, 1);
    Strings got = t.texts();
    ASSERT_EQ(got.size(), 2u);
    std::string all;
    for (const std::string& w : t.words())
        all += (all.empty() ? "" : " ") + w;
    EXPECT_EQ(all, title);
}

TEST(Title, NarrowDrawingStillEnds)
{
    Titled t;
    t.draw("un titre", 5, 10, 1);   // no character fits a line
    EXPECT_GE(t.texts().size(), 4u);
}

// The title lines as the map draws them: the first centred, the second
// at the left margin, each broken to the drawing's width.
struct MapTitles {
    support::Canvas canvas;
    SequenceGFX seq;
    std::string title, second;
    std::unique_ptr<SequenceGraph> graph;
    int layout[12] = {50, 30, 0, 50, 20, 0, 0, 0, 0, 100, 50, 0};
    Strings lines;   // the units tagged as title lines
    int axisY = 0;   // where the first axis went
    MapTitles(std::string t, std::string s, int width = 400, int seqFlag = 1)
        : title(std::move(t)), second(std::move(s))
    {
        seq.setAttributes(1, 25000);
        graph.reset(
            new SequenceGraph(30, 10, width, 10000, 0, 0, 1000, 150, &title[0], &second[0]));
        SequenceGraph* g = graph.get();
        std::istringstream results;
        std::ostringstream ranges;
        results.setstate(std::ios::failbit);
        ranges.setstate(std::ios::failbit);
        OutErrCapture quiet;
        seq.Draw(canvas.image, g, 0, seqFlag, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0.0,
                 results, ranges, layout, 0, 0, 0);
        for (const std::string& l : support::dump(*canvas.image))
            if (l.find(" tag=Title/") != std::string::npos)
                lines.push_back(l);
        int mx, w, bpl;
        graph->getAttributes(mx, axisY, w, bpl);
    }
};

TEST(TitleLines, LongTitleBrokenAboveTheMap)
{
    MapTitles t("Carte physique du plasmide pXO1 de Bacillus anthracis, souche Sterne, "
                "avec ses genes de virulence",
                "Probabilites et plages homogenes des 3 regimes caches. Algorithme EM, modele "
                "M1-M2, type 1. Annotations GENBANK.");
    // 400 pixels hold 66 characters: two lines for each title.
    ASSERT_EQ(t.lines.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(t.lines[i].find(i < 2 ? " tag=Title/1" : " tag=Title/2"), std::string::npos)
            << t.lines[i];
    // The titles come first, before the axes.
    const Strings all = support::dump(*t.canvas.image);
    EXPECT_EQ(Strings(all.begin(), all.begin() + 4), t.lines);
    EXPECT_EQ(t.axisY, 10 + 4 * 13 + 50 + 50 + 20);
    std::string text;
    for (const std::string& l : t.lines)
        text += l + "\n";
    support::expectGolden("map_title_long_two_lines", text);
}

TEST(TitleLines, SecondLineOnlyWithAnInput)
{
    // Without the GenBank file (and no results file) the second line is left out.
    MapTitles with("Titre", "Annotations GENBANK."),
        without("Titre", "Annotations GENBANK.", 400, 0);
    ASSERT_EQ(with.lines.size(), 2u);
    ASSERT_EQ(without.lines.size(), 1u);
    EXPECT_EQ(without.lines[0], with.lines[0]);
    EXPECT_EQ(with.axisY - without.axisY, 13);
}

TEST(TitleDeathTest, MissingTitle)
{
    support::Canvas canvas;
    SequenceGFX gfx;
    int y = 10;
    EXPECT_EXIT(gfx.DrawTitre(canvas.image, y, nullptr, 400, 30, "Black", 10, 1),
                ::testing::ExitedWithCode(1),
                "^ Probleme dans SEQUENCE::Draw: pas de titre!!! \n$");
}

}   // namespace
