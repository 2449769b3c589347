// Feature glyphs on the map: gene bands with exons, introns, end bars,
// arrowheads and labels; promoter arrows and terminator balls.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Box.h"
#include "CDS.h"
#include "Circle.h"
#include "Image.h"
#include "Line.h"
#include "Point.h"
#include "PolyLine.h"
#include "Promoter.h"
#include "Repet.h"
#include "SequenceGraph.h"
#include "Terminator.h"
#include "Text.h"
#include "Xaxe.h"
#include "mRNA.h"

namespace {

// One shape as a line of text: kind, points, pen, size, fill, text.
std::string describe(GraphicUnit* u)
{
    std::ostringstream out;
    if (auto* t = dynamic_cast<Text*>(u))
        out << "T '" << t->text << "'";
    else if (dynamic_cast<Box*>(u))
        out << "B";
    else if (dynamic_cast<PolyLine*>(u))
        out << "P";
    else if (auto* c = dynamic_cast<Circle*>(u))
        out << "C r" << c->radius;
    else if (dynamic_cast<Line*>(u))
        out << "L";
    for (Point* p = u->firstPoint; p; p = p->next)
        out << " " << p->x << "," << p->y;
    out << " " << u->penColor << " " << u->size;
    if (u->filled)
        out << " fill " << u->fillColor;
    return out.str();
}

std::vector<std::string> shapes(IMAGE* image)
{
    std::vector<std::string> all;
    for (GraphicUnit* u = image->firstObject; u; u = u->next)
        all.push_back(describe(u));
    return all;
}

std::string joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& x : v)
        s += x + "\n";
    return s;
}

// mx 30, yStart 10, width 400, bpl 100, line height 100, window from 1:
// base p on line L is at 30 + 4 (p - 1 - 100 L).
struct Map {
    std::unique_ptr<IMAGE> owner{new IMAGE};
    IMAGE* image = owner.get();
    SequenceGraph geometry{30, 10, 400, 100, 0, 0, 10, 100, nullptr, nullptr};
    SequenceGraph* graph = &geometry;
    Xaxe axe{30, 10, 400, 1, 1000, 9, 100, 10, 100};
    int first = 1, last = 1000;
    Map() { axe.scale = 0.25f; }
    Map(int mx, int yStart, int width, int bpl, int lineHeight, int f, int l)
        : geometry{mx, yStart, width, bpl, 0, 0, 10, lineHeight, nullptr, nullptr},
          axe{mx, yStart, width, f, l, 0, bpl, 10, lineHeight}, first(f), last(l)
    {
        axe.scale = static_cast<float>(bpl) / static_cast<float>(width);
    }
    std::string draw(Feature& f)
    {
        f.Draw(image, graph, first, last, &axe);
        return joined(shapes(image));
    }
};

// A CDS named geneA from exon arrays, clipped to the window as the map does.
std::unique_ptr<CDS> gene(std::vector<int> starts, std::vector<int> stops, int strand,
                          int function = 0, const char* name = "geneA", int first = 1,
                          int last = 1000)
{
    std::unique_ptr<CDS> f(new CDS(name, starts.data(), stops.data(),
                                   static_cast<int>(starts.size()) - 1, strand, function));
    if (f->start < first)
        f->start = first;
    if (f->stop > last)
        f->stop = last;
    return f;
}

struct GeneCase {
    const char* what;
    std::vector<int> starts, stops;
    int strand;
    int first, last;
    std::string expected;
};

void PrintTo(const GeneCase& c, std::ostream* os) { *os << c.what; }

class GeneGlyph : public ::testing::TestWithParam<GeneCase> {};

TEST_P(GeneGlyph, Shapes)
{
    const GeneCase& c = GetParam();
    Map map;
    map.first = c.first;
    map.last = c.last;
    auto f = gene(c.starts, c.stops, c.strand, 0, "geneA", c.first, c.last);
    EXPECT_EQ(map.draw(*f), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneGlyph,
    ::testing::Values(
        GeneCase{"one exon on line 1, direct strand",
                 {101}, {200}, 1, 1, 1000,
                 "L 30,125 30,137 Magenta3 1\n"
                 "P 30,130 421,130 421,128 426,131 421,134 421,132 30,132 Magenta3 1\n"
                 "T 'geneA' 213,139 Magenta3 10\n"},
        GeneCase{"one exon on line 1, complementary strand",
                 {101}, {200}, -1, 1, 1000,
                 "L 426,125 426,137 Magenta3 1\n"
                 "P 426,130 35,130 35,128 30,131 35,134 35,132 426,132 Magenta3 1\n"
                 "T 'geneA' 213,125 Magenta3 10\n"},
        GeneCase{"one exon over three lines",
                 {150}, {350}, 1, 1, 1000,
                 "L 226,125 226,137 Magenta3 1\n"
                 "P 226,130 430,130 430,132 226,132 Magenta3 1\n"
                 "B 30,230 430,230 430,232 30,232 Magenta3 1\n"
                 "P 30,330 221,330 221,328 226,331 221,334 221,332 30,332 Magenta3 1\n"
                 "T 'geneA' 113,339 Magenta3 10\n"},
        GeneCase{"one exon over three lines, complementary strand",
                 {150}, {350}, -1, 1, 1000,
                 "P 430,130 231,130 231,128 226,131 231,134 231,132 430,132 Magenta3 1\n"
                 "B 30,230 430,230 430,232 30,232 Magenta3 1\n"
                 "L 226,325 226,337 Magenta3 1\n"
                 "P 30,330 226,330 226,332 30,332 Magenta3 1\n"
                 "T 'geneA' 113,325 Magenta3 10\n"},
        GeneCase{"three exons: introns first",
                 {101, 131, 171}, {120, 150, 190}, 1, 1, 1000,
                 "L 106,131 150,131 Magenta3 1\n"
                 "L 226,131 310,131 Magenta3 1\n"
                 "L 30,125 30,137 Magenta3 1\n"
                 "P 30,130 106,130 106,132 30,132 Magenta3 1\n"
                 "P 150,130 226,130 226,132 150,132 Magenta3 1\n"
                 "P 310,130 381,130 381,128 386,131 381,134 381,132 310,132 Magenta3 1\n"
                 "T 'geneA' 193,139 Magenta3 10\n"},
        GeneCase{"an exon ending on the first base of the next line",
                 {150}, {201}, 1, 1, 1000,
                 "L 226,125 226,137 Magenta3 1\n"
                 "P 226,130 425,130 425,128 430,131 425,134 425,132 226,132 Magenta3 1\n"
                 "T 'geneA' 313,139 Magenta3 10\n"},
        GeneCase{"cut by the window's start, direct strand",
                 {1}, {60}, 1, 21, 1000,
                 "L 30,25 30,37 Magenta3 1\n"
                 "P 30,30 181,30 181,28 186,31 181,34 181,32 30,32 Magenta3 1\n"
                 "T 'geneA' 93,39 Magenta3 10\n"},
        GeneCase{"cut by the window's start, complementary strand",
                 {1}, {60}, -1, 21, 1000,
                 "L 186,25 186,37 Magenta3 1\n"
                 "P 186,30 35,30 35,28 30,31 35,34 35,32 186,32 Magenta3 1\n"
                 "T 'geneA' 93,25 Magenta3 10\n"},
        GeneCase{"window starting inside an intron, complementary strand",
                 {1, 80}, {10, 120}, -1, 21, 1000,
                 "P 35,28 30,31 35,34 Magenta3 1\n"
                 "L 35,31 266,31 Magenta3 1\n"
                 "L 426,25 426,37 Magenta3 1\n"
                 "P 266,30 426,30 426,32 266,32 Magenta3 1\n"
                 "T 'geneA' 213,25 Magenta3 10\n"},
        GeneCase{"window starting inside an intron, direct strand",
                 {1, 80}, {10, 120}, 1, 21, 1000,
                 "L 30,25 30,37 Magenta3 1\n"
                 "L 30,31 266,31 Magenta3 1\n"
                 "P 266,30 421,30 421,28 426,31 421,34 421,32 266,32 Magenta3 1\n"
                 "T 'geneA' 213,39 Magenta3 10\n"},
        GeneCase{"window ending inside an intron over three lines",
                 {650, 1500}, {700, 1600}, 1, 1, 1000,
                 "L 30,731 430,731 Magenta3 1\n"
                 "L 30,831 430,831 Magenta3 1\n"
                 "P 421,928 426,931 421,934 Magenta3 1\n"
                 "L 30,931 421,931 Magenta3 1\n"
                 "L 226,625 226,637 Magenta3 1\n"
                 "P 226,630 426,630 426,632 226,632 Magenta3 1\n"
                 "T 'geneA' 213,939 Magenta3 10\n"},
        GeneCase{"window ending inside an intron, complementary strand",
                 {650, 1500}, {700, 1600}, -1, 1, 1000,
                 "L 30,731 430,731 Magenta3 1\n"
                 "L 30,831 430,831 Magenta3 1\n"
                 "L 426,925 426,937 Magenta3 1\n"
                 "L 30,931 426,931 Magenta3 1\n"
                 "P 426,630 231,630 231,628 226,631 231,634 231,632 426,632 Magenta3 1\n"
                 "T 'geneA' 213,925 Magenta3 10\n"},
        GeneCase{"last line of two bases holds nothing",
                 {150}, {302}, 1, 1, 302,
                 "L 226,125 226,137 Magenta3 1\n"
                 "P 226,130 430,130 430,132 226,132 Magenta3 1\n"
                 "B 30,230 430,230 430,232 30,232 Magenta3 1\n"
                 "T 'geneA' 217,239 Magenta3 10\n"},
        GeneCase{"the base one past the last full line ends that line",
                 {150, 301}, {250, 301}, 1, 1, 301,
                 "L 226,231 430,231 Magenta3 1\n"
                 "L 226,125 226,137 Magenta3 1\n"
                 "P 226,130 430,130 430,132 226,132 Magenta3 1\n"
                 "P 30,230 226,230 226,232 30,232 Magenta3 1\n"
                 "P 430,230 425,230 425,228 430,231 425,234 425,232 430,232 Magenta3 1\n"
                 "T 'geneA' 215,239 Magenta3 10\n"}));

TEST(GeneGlyph, KnownFunctionFillsEveryOutline)
{
    Map map;
    auto f = gene({150}, {350}, 1, 1);
    map.draw(*f);
    int outlines = 0;
    for (GraphicUnit* u = map.image->firstObject; u; u = u->next) {
        if (dynamic_cast<PolyLine*>(u)) {
            ++outlines;
            EXPECT_EQ(u->filled, 1);
            EXPECT_STREQ(u->fillColor, "Magenta3");
        }
        if (dynamic_cast<Line*>(u)) {
            EXPECT_EQ(u->filled, 0);
        }
    }
    EXPECT_EQ(outlines, 3);
}

TEST(GeneGlyph, KindsKeepTheirBandAndColour)
{
    Map map;
    std::vector<int> s{101}, e{200};
    mRNA f("m1", s.data(), e.data(), 0, 1, 0);
    std::vector<std::string> got = shapes((map.draw(f), map.image));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], "L 30,140 30,152 LightBlue 1");
    EXPECT_EQ(got[2], "T 'm1' 222,154 LightBlue 10");
}

TEST(GeneGlyph, RepeatHasNoLabel)
{
    Map map;
    std::vector<int> s{101}, e{200};
    Repet f("rep", s.data(), e.data(), 0, 1, 0);
    std::vector<std::string> got = shapes((map.draw(f), map.image));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].substr(0, 2), "P ");
    EXPECT_NE(got[1].find("Pink2"), std::string::npos);
}

TEST(GeneGlyph, AFeatureInOnePieceWithoutExonList)
{
    Map map;
    CDS f("solo", 101, 200, 1, 0);
    EXPECT_EQ(map.draw(f), "L 30,125 30,137 Magenta3 1\n"
                           "P 30,130 421,130 421,128 426,131 421,134 421,132 30,132 Magenta3 1\n"
                           "T 'solo' 216,139 Magenta3 10\n");
}

struct LabelCase {
    const char* name;
    int exonStart, exonStop, strand;
    const char* label;
    int x;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name << " " << c.strand; }

class GeneLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(GeneLabel, CutToTheRoomAndPlaced)
{
    const LabelCase& c = GetParam();
    Map map;
    auto f = gene({c.exonStart}, {c.exonStop}, c.strand, 0, c.name);
    map.draw(*f);
    Text* t = dynamic_cast<Text*>(map.image->lastObject);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->text, c.label);
    EXPECT_STREQ(f->name, c.label);   // the name itself is cut
    EXPECT_EQ(t->firstPoint->x, c.x);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneLabel,
    ::testing::Values(LabelCase{"abcdefghijklmno", 101, 110, 1, "abcd..", 30},
                      LabelCase{"abcdef", 101, 110, 1, "abcdef", 30},
                      LabelCase{"abcdefg", 101, 110, -1, "abcd..", 30},
                      LabelCase{"longname", 101, 103, 1, "..", 28},
                      LabelCase{"longname", 101, 103, -1, "..", 30},
                      LabelCase{"x", 101, 103, -1, "x", 31}));

TEST(GeneGlyph, LongLinesStayInsideInt)
{
    // 5 000 000 bases a line over 1200 pixels: no product may overflow.
    Map map(30, 10, 1200, 5000000, 100, 1, 40000000);
    std::vector<int> s{4999001, 14000001}, e{5001000, 19999000};
    CDS f("big", s.data(), e.data(), 1, 1, 0);
    map.draw(f);
    std::vector<std::string> got = shapes(map.image);
    ASSERT_FALSE(got.empty());
    // The first exon crosses from line 0 to line 1: it ends at x 30 + 1000 / 4166.67.
    EXPECT_EQ(got[got.size() - 1].substr(0, 7), "T 'big'");
    for (GraphicUnit* u = map.image->firstObject; u; u = u->next)
        for (Point* p = u->firstPoint; p; p = p->next) {
            EXPECT_GE(p->x, 0);
            EXPECT_LE(p->x, 1235);
        }
}

TEST(GeneSample, SimpleDrawDirectStrand)
{
    std::unique_ptr<IMAGE> owner(new IMAGE);
    IMAGE* image = owner.get();
    CDS f("", 1, 2, 1, 0);
    f.simpleDraw(image, 100, 50, 106);
    EXPECT_EQ(joined(shapes(image)),
              "L 100,45 100,57 Magenta3 1\n"
              "P 100,52 106,52 106,54 111,51 106,48 106,50 100,50 Magenta3 1\n");
}

TEST(GeneSample, SimpleDrawComplementaryFilled)
{
    std::unique_ptr<IMAGE> owner(new IMAGE);
    IMAGE* image = owner.get();
    CDS f("", 1, 2, -1, 1, "DimGrey");
    f.simpleDraw(image, 100, 50, 106);
    EXPECT_EQ(joined(shapes(image)),
              "L 100,45 100,57 DimGrey 1\n"
              "P 100,52 106,52 106,54 101,51 106,48 106,50 100,50 DimGrey 1 fill DimGrey\n");
}

TEST(GeneSample, SimpleDrawIntronIsAlwaysFilled)
{
    std::unique_ptr<IMAGE> owner(new IMAGE);
    IMAGE* image = owner.get();
    CDS f("", 1, 2, 1, 0);
    const int starts[] = {100, 130}, stops[] = {110, 140};
    f.simpleDrawIntron(image, starts, 50, stops, 1);
    EXPECT_EQ(joined(shapes(image)),
              "L 100,45 100,57 Magenta3 1\n"
              "B 100,50 110,50 110,52 100,52 Magenta3 1 fill Magenta3\n"
              "L 111,51 129,51 Magenta3 1\n"
              "P 130,52 140,52 140,54 145,51 140,48 140,50 130,50 Magenta3 1 fill Magenta3\n");
}

struct SmallCase {
    const char* what;
    bool promoter;
    int strand;
    int x, y;
    std::string expected;
};

void PrintTo(const SmallCase& c, std::ostream* os) { *os << c.what; }

class SmallGlyph : public ::testing::TestWithParam<SmallCase> {};

TEST_P(SmallGlyph, SimpleDraw)
{
    const SmallCase& c = GetParam();
    std::unique_ptr<IMAGE> owner(new IMAGE);
    IMAGE* image = owner.get();
    // The shapes name the feature's colour: it must outlive them.
    Promoter p("p", 1, 2, c.strand);
    Terminator t("t", 1, 2, c.strand);
    if (c.promoter)
        p.simpleDraw(image, c.x, c.y);
    else
        t.simpleDraw(image, c.x, c.y);
    EXPECT_EQ(joined(shapes(image)), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmallGlyph,
    ::testing::Values(
        SmallCase{"promoter, direct", true, 1, 100, 50,
                  "P 100,50 100,60 105,60 105,58 107,60 105,62 105,60 100,60 100,50 Blue3 1\n"},
        SmallCase{"promoter, complementary", true, -1, 100, 50,
                  "P 100,50 100,60 95,60 95,58 93,60 95,62 95,60 100,60 100,50 Blue3 1\n"},
        SmallCase{"terminator, direct: hollow ball", false, 1, 200, 80,
                  "L 200,80 200,85 Brown2 1\nC r4 200,88 Brown2 1\n"},
        SmallCase{"terminator, complementary: solid ball", false, -1, 200, 80,
                  "L 200,80 200,85 Brown2 1\nC r4 200,88 Brown2 1 fill Brown2\n"}));

TEST(SmallGlyph, PlacedAtTheFirstBaseOnItsLine)
{
    // yStart 120, line height 150, 10000 bases a line over 400 pixels.
    Map map(30, 120, 400, 10000, 150, 1, 30000);
    Promoter p("p", 15001, 15100, 1);
    map.draw(p);
    ASSERT_NE(map.image->firstObject, nullptr);
    EXPECT_EQ(map.image->firstObject->firstPoint->x, 230);
    EXPECT_EQ(map.image->firstObject->firstPoint->y, 270);

    Promoter back("q", 5000, 5200, -1);
    Terminator t("t", 5000, 5200, 1);
    map.draw(back);
    map.draw(t);
    std::vector<std::string> got = shapes(map.image);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[1].substr(0, 12), "P 229,120 22");   // anchored at base 5000
    EXPECT_EQ(got[2], "L 229,120 229,125 Brown2 1");
    EXPECT_EQ(got[3], "C r4 229,128 Brown2 1");
}

} // namespace
