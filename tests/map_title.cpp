// Title lines above the map and the line breaker behind them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Image.h"
#include "Point.h"
#include "SequenceGFX.h"
#include "Text.h"
#include "cli.h"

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
        BreakCase{"Carte du locus ABC : 1000 bases, 3 lignes", 20,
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
        BreakCase{"  un\t\tdeux\r\n trois  ", 40, {"un deux trois"}},
        BreakCase{"", 10, {""}},
        BreakCase{" \t ", 10, {""}},
        // Line capacities too small to make progress are raised to two.
        BreakCase{"abc", 1, {"a-", "bc"}},
        BreakCase{"ab c", 0, {"a-", "b", "c"}},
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
    std::unique_ptr<IMAGE> owner{new IMAGE};
    IMAGE* image = owner.get();
    SequenceGFX gfx;
    int y = 10;
    void draw(std::string title, int width, int size, int centred)
    {
        gfx.DrawTitre(image, y, &title[0], width, 30, "Black", size, centred);
    }
    Strings texts() const
    {
        Strings out;
        for (GraphicUnit* u = image->firstObject; u; u = u->next) {
            auto* t = dynamic_cast<Text*>(u);
            EXPECT_NE(t, nullptr);
            out.push_back(std::string(t->text) + "@" + std::to_string(t->firstPoint->x) + "," +
                          std::to_string(t->firstPoint->y));
        }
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
    EXPECT_STREQ(static_cast<Text*>(t.image->firstObject)->penColor, "Black");
    EXPECT_EQ(t.image->firstObject->size, 10);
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
    EXPECT_EQ(t.texts(), (Strings{"Probabilites des 3 regimes@30,10",
                                  "caches. Algorithme EM, modele@30,23",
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
    for (GraphicUnit* u = t.image->firstObject; u; u = u->next)
        all += (all.empty() ? "" : " ") + std::string(static_cast<Text*>(u)->text);
    EXPECT_EQ(all, title);
}

TEST(Title, NarrowDrawingStillEnds)
{
    Titled t;
    t.draw("un titre", 5, 10, 1);   // no character fits a line
    EXPECT_GE(t.texts().size(), 4u);
}

TEST(TitleDeathTest, MissingTitle)
{
    std::unique_ptr<IMAGE> owner(new IMAGE);
    IMAGE* image = owner.get();
    SequenceGFX gfx;
    int y = 10;
    EXPECT_EXIT(gfx.DrawTitre(image, y, nullptr, 400, 30, "Black", 10, 1),
                ::testing::ExitedWithCode(1),
                "^ Probleme dans SEQUENCE::Draw: pas de titre!!! \n$");
}

} // namespace
