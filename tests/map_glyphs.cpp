// Feature glyphs on the map: gene bands with exons, introns, end bars,
// arrowheads and labels; promoter arrows and terminator balls.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CDS.h"
#include "Image.h"
#include "Promoter.h"
#include "Repet.h"
#include "SequenceGraph.h"
#include "Terminator.h"
#include "Xaxe.h"
#include "image.h"
#include "mRNA.h"
#include "rRNA.h"
#include "shapes.h"
#include "tRNA.h"

namespace {

using Strings = std::vector<std::string>;

// The tag the map gives a feature's glyph; a glyph never changes it.
const UnitTag GlyphTag{Layer::Feature, 7};

// mx 30, yStart 10, width 400, bpl 100, line height 100, window from 1:
// base p on line L is at 30 + 4 (p - 1 - 100 L).
struct Map {
    // Owns the image the glyphs draw into; image below is a reference to the canvas's pointer, so
    // it always names the canvas's current image.
    support::Canvas canvas;
    IMAGE*& image = canvas.image;
    // The default map's geometry gives 400 pixels for 100 bases, so 4 pixels a base, as the
    // formula above traces.
    SequenceGraph geometry{30, 10, 400, 100, 0, 0, 10, 100, nullptr, nullptr};
    SequenceGraph* graph = &geometry;
    // The axis covers the window 1 to 1000; init sets its scale, so these arguments do not decide
    // it.
    Xaxe axe{30, 10, 400, 1, 1000, 9, 100, 10, 100};
    // The window handed to Draw; tests may change it after construction, and the axis is not
    // rebuilt when they do.
    int first = 1, last = 1000;
    Map() { init(); }
    // Builds a map of any geometry and window; the axis gets the same margin, start, width, bases
    // per line and line height as the graph.
    Map(int mx, int yStart, int width, int bpl, int lineHeight, int f, int l)
        : geometry{mx, yStart, width, bpl, 0, 0, 10, lineHeight, nullptr, nullptr},
          axe{mx, yStart, width, f, l, 0, bpl, 10, lineHeight}, first(f), last(l)
    {
        init();
        // This runs after init, so it replaces the default 0.25 with bases per pixel; for 10000
        // bases over 400 pixels the scale is 25.
        axe.scale = static_cast<float>(bpl) / static_cast<float>(width);
    }
    void init()
    {
        // 0.25 is 100 bases over 400 pixels, the default map's bases per pixel.
        axe.scale = 0.25f;
        // Every shape drawn after this is expected to carry this tag, and the dumped lines end
        // with it as Feature/7.
        image->setTag(GlyphTag);
    }
    Strings draw(Feature& f)
    {
        // The dump lists every shape on the image, so a second draw on the same map also returns
        // the shapes of the first feature.
        f.Draw(image, graph, first, last, &axe);
        return support::dump(*image);
    }
};

// A sample drawn at explicit pixel positions, as the legend does.
struct Sample {
    // No graph is attached and no tag is set here, so shapes drawn on a sample carry the tag
    // None/0.
    support::Canvas canvas;
    IMAGE*& image = canvas.image;
    Strings shapes() { return support::dump(*image); }
};

// A CDS named geneA from exon arrays, clipped to the window as the map does.
std::unique_ptr<CDS> gene(std::vector<int> starts, std::vector<int> stops, int strand,
                          int function = 0, const char* name = "geneA", int first = 1,
                          int last = 1000)
{
    // The count passed is one less than the number of exons, so a single exon gives 0, the value
    // the other constructors in these tests pass for one exon.
    std::unique_ptr<CDS> f(new CDS(name, starts.data(), stops.data(),
                                   static_cast<int>(starts.size()) - 1, strand, function));
    // Clips the feature to the window before drawing; an exon from 1 to 60 with a window from 21
    // gets a start of 21, and a stop past last is cut to last.
    if (f->start < first)
        f->start = first;
    if (f->stop > last)
        f->stop = last;
    return f;
}

// Each case's shapes are kept in tests/golden/<golden>.shapes.
struct GeneCase {
    const char* what;
    std::vector<int> starts, stops;
    int strand;
    int first, last;
    const char* golden;
};

// Lets gtest name each parameterised case by its description rather than by the struct's raw
// bytes.
void PrintTo(const GeneCase& c, std::ostream* os) { *os << c.what; }

class GeneGlyph : public ::testing::TestWithParam<GeneCase> {};

TEST_P(GeneGlyph, Shapes)
{
    const GeneCase& c = GetParam();
    // The window is set after construction, so it reaches Draw while the axis keeps its default
    // window.
    Map map;
    map.first = c.first;
    map.last = c.last;
    // Passes the case's window so that the feature is clipped to the same bounds that Draw is
    // given.
    auto f = gene(c.starts, c.stops, c.strand, 0, "geneA", c.first, c.last);
    map.draw(*f);
    // Compares the whole textual dump with the stored golden shapes named by the case.
    support::expectGolden(c.golden, support::dumpText(*map.image));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneGlyph,
    ::testing::Values(
        GeneCase{"one exon on line 1, direct strand",
                 {101},
                 {200},
                 1,
                 1,
                 1000,
                 "map_gene_one_line_direct"},
        GeneCase{"one exon on line 1, complementary strand",
                 {101},
                 {200},
                 -1,
                 1,
                 1000,
                 "map_gene_one_line_complementary"},
        GeneCase{
            "one exon over three lines", {150}, {350}, 1, 1, 1000, "map_gene_three_lines_direct"},
        GeneCase{"one exon over three lines, complementary strand",
                 {150},
                 {350},
                 -1,
                 1,
                 1000,
                 "map_gene_three_lines_complementary"},
        GeneCase{"three exons: introns first",
                 {101, 131, 171},
                 {120, 150, 190},
                 1,
                 1,
                 1000,
                 "map_gene_three_exons_introns_first"},
        GeneCase{"an exon ending on the first base of the next line",
                 {150},
                 {201},
                 1,
                 1,
                 1000,
                 "map_gene_ends_on_first_base_of_next_line"},
        GeneCase{"cut by the window's start, direct strand",
                 {1},
                 {60},
                 1,
                 21,
                 1000,
                 "map_gene_cut_by_window_start_direct"},
        GeneCase{"cut by the window's start, complementary strand",
                 {1},
                 {60},
                 -1,
                 21,
                 1000,
                 "map_gene_cut_by_window_start_complementary"},
        GeneCase{"window starting inside an intron, complementary strand",
                 {1, 80},
                 {10, 120},
                 -1,
                 21,
                 1000,
                 "map_gene_window_starts_in_intron_complementary"},
        GeneCase{"window starting inside an intron, direct strand",
                 {1, 80},
                 {10, 120},
                 1,
                 21,
                 1000,
                 "map_gene_window_starts_in_intron_direct"},
        GeneCase{"window ending inside an intron over three lines",
                 {650, 1500},
                 {700, 1600},
                 1,
                 1,
                 1000,
                 "map_gene_window_ends_in_intron_direct"},
        GeneCase{"window ending inside an intron, complementary strand",
                 {650, 1500},
                 {700, 1600},
                 -1,
                 1,
                 1000,
                 "map_gene_window_ends_in_intron_complementary"},
        GeneCase{"last line of two bases holds nothing",
                 {150},
                 {302},
                 1,
                 1,
                 302,
                 "map_gene_last_line_of_two_bases"},
        GeneCase{"the base one past the last full line ends that line",
                 {150, 301},
                 {250, 301},
                 1,
                 1,
                 301,
                 "map_gene_base_past_last_full_line"}));

TEST(GeneGlyph, KnownFunctionFillsEveryOutline)
{
    Map map;
    auto f = gene({150}, {350}, 1, 1);
    const Strings got = map.draw(*f);
    int outlines = 0;
    for (const std::string& l : got) {
        // rfind at position 0 is a prefix test, so a PolyLine is never counted by the Line test
        // below.
        if (l.rfind("PolyLine", 0) == 0 || l.rfind("Box", 0) == 0) {
            ++outlines;
            EXPECT_NE(l.find(" pen=Magenta3 fill=Magenta3 filled=1 "), std::string::npos) << l;
        }
        // End bars are Line shapes and stay hollow even when the band is filled.
        if (l.rfind("Line", 0) == 0) {
            EXPECT_NE(l.find(" filled=0 "), std::string::npos) << l;
        }
    }
    EXPECT_EQ(outlines, 3);
}

TEST(GeneGlyph, KindsKeepTheirBandAndColour)
{
    Map map;
    std::vector<int> s{101}, e{200};
    mRNA f("m1", s.data(), e.data(), 0, 1, 0);
    const Strings got = map.draw(f);
    // An mRNA draws a bar, a band and a label, in that order.
    ASSERT_EQ(got.size(), 3u);
    // The bar runs from 5 pixels over the band's top to 7 under it: a band top of 145 gives 140 to
    // 152.
    EXPECT_EQ(got[0], "Line pts=(30,140)(30,152) pen=LightBlue fill=Black filled=0 size=1 dash=0 "
                      "ext=30,140-31,153 tag=Feature/7");
    // The label is centred on the band: the band runs from 30 to 426 with its middle at 228, and
    // "m1" is 2 characters of 6 pixels, 12 wide, so it starts at 222; its y is the band top plus
    // 9.
    EXPECT_EQ(got[2], "Text \"m1\" pts=(222,154) pen=LightBlue fill=Black filled=0 size=10 dash=0 "
                      "ext=222,154-234,155 tag=Feature/7");
}

struct KindCase {
    const char* kind;
    // A factory, so that each kind is built from the same one-exon arrays.
    std::unique_ptr<Feature> (*make)(const int* starts, const int* stops);
    int top;   // the band's top on line 1
    const char* colour;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.kind; }

class GeneKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(GeneKinds, SameGlyphInTheirOwnBandAndColour)
{
    // One exon on line 1, direct strand: the bar, the arrowed band, the label.
    const KindCase& c = GetParam();
    const int s[] = {101}, e[] = {200};
    std::unique_ptr<Feature> f = c.make(s, e);
    Map map;
    const Strings got = map.draw(*f);
    ASSERT_GE(got.size(), 2u);
    // The spaces around the colour make it match the whole pen token, so every shape must be drawn
    // in the kind's colour.
    const std::string pen = std::string(" pen=") + c.colour + " ";
    for (const std::string& l : got)
        EXPECT_NE(l.find(pen), std::string::npos) << l;
    char bar[80], band[160];
    // The bar stands at base 101's column, x 30, from top − 5 to top + 7.
    std::snprintf(bar, sizeof bar, "Line pts=(30,%d)(30,%d) ", c.top - 5, c.top + 7);
    // The band is 2 pixels thick from x 30 to 421, then an arrowhead from 421 to its tip at 426
    // (base 200: 30 + 4 × 99), one pixel under the top.
    std::snprintf(band, sizeof band,
                  "PolyLine n=7 pts=(30,%d)(421,%d)(421,%d)(426,%d)(421,%d)(421,%d)(30,%d) ", c.top,
                  c.top, c.top - 2, c.top + 1, c.top + 4, c.top + 2, c.top + 2);
    EXPECT_EQ(got[0].rfind(bar, 0), 0u) << got[0];
    EXPECT_EQ(got[1].rfind(band, 0), 0u) << got[1];
}

template <class K>
std::unique_ptr<Feature> makeKind(const int* starts, const int* stops)
{
    // One exon (count 0), direct strand, function 0, which gives the hollow glyph.
    return std::unique_ptr<Feature>(new K("k", starts, stops, 0, 1, 0));
}

INSTANTIATE_TEST_SUITE_P(Kinds, GeneKinds,
                         ::testing::Values(KindCase{"CDS", makeKind<CDS>, 130, "Magenta3"},
                                           KindCase{"mRNA", makeKind<mRNA>, 145, "LightBlue"},
                                           KindCase{"tRNA", makeKind<tRNA>, 155, "Green2"},
                                           KindCase{"rRNA", makeKind<rRNA>, 150, "Gold"},
                                           KindCase{"repeat", makeKind<Repet>, 160, "Pink2"}));

TEST(GeneGlyph, RepeatHasNoLabel)
{
    Map map;
    std::vector<int> s{101}, e{200};
    Repet f("rep", s.data(), e.data(), 0, 1, 0);
    const Strings got = map.draw(f);
    EXPECT_EQ(got,
              (Strings{"Line pts=(30,155)(30,167) pen=Pink2 fill=Black filled=0 size=1 dash=0 "
                       "ext=30,155-31,168 tag=Feature/7",
                       "PolyLine n=7 pts=(30,160)(421,160)(421,158)(426,161)(421,164)(421,162)"
                       "(30,162) pen=Pink2 fill=Black filled=0 size=1 dash=0 ext=30,158-427,165 "
                       "tag=Feature/7"}));
    // No Text shape at all, so a repeat's name is never drawn.
    EXPECT_TRUE(support::only(got, "Text").empty());
}

TEST(GeneGlyph, AFeatureInOnePieceWithoutExonList)
{
    Map map;
    // A feature built from start and stop alone draws the same bar and band as a one-exon gene;
    // "solo" is 24 pixels wide, centred on 228, so it starts at 216.
    CDS f("solo", 101, 200, 1, 0);
    EXPECT_EQ(
        map.draw(f),
        (Strings{"Line pts=(30,125)(30,137) pen=Magenta3 fill=Black filled=0 size=1 dash=0 "
                 "ext=30,125-31,138 tag=Feature/7",
                 "PolyLine n=7 pts=(30,130)(421,130)(421,128)(426,131)(421,134)(421,132)"
                 "(30,132) pen=Magenta3 fill=Black filled=0 size=1 dash=0 ext=30,128-427,135 "
                 "tag=Feature/7",
                 "Text \"solo\" pts=(216,139) pen=Magenta3 fill=Black filled=0 size=10 dash=0 "
                 "ext=216,139-240,140 tag=Feature/7"}));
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
    const Strings got = map.draw(*f);
    ASSERT_FALSE(got.empty());
    // The label is the glyph's last shape.
    const std::string want =
        "Text \"" + std::string(c.label) + "\" pts=(" + std::to_string(c.x) + ",";
    // Only the prefix up to the label's x is fixed; its y is left to the other tests.
    EXPECT_EQ(got.back().rfind(want, 0), 0u) << got.back();
    // Exactly one Text shape, so a cut name is drawn once and not beside its whole form.
    EXPECT_EQ(support::only(got, "Text").size(), 1u);
    EXPECT_STREQ(f->name, c.label);   // the name itself is cut
}

// Exon 101 to 110 spans x 30 to 66: "abcdef" fits whole, while a longer name keeps four letters
// and two dots, six characters in all; a 3-base exon keeps no letter of "longname", only the two
// dots.
INSTANTIATE_TEST_SUITE_P(Cases, GeneLabel,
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
    const Strings got = map.draw(f);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().rfind("Text \"big\"", 0), 0u) << got.back();
    // Every point must stay between 0 and 1235, the margin 30 plus the width 1200 plus the 5-pixel
    // arrowhead.
    map.image->forEachUnit([](GraphicUnit& u) {
        for (Point* p = u.firstPoint; p; p = p->next) {
            EXPECT_GE(p->x, 0) << support::describe(u);
            EXPECT_LE(p->x, 1235) << support::describe(u);
        }
    });
}

TEST(GeneGlyph, EveryShapeCarriesTheTagInForce)
{
    // Bars, bands, introns, lone arrowheads and the label alike.
    struct Drawn {
        const char* what;
        std::unique_ptr<Feature> f;
        int first;
    };
    std::vector<Drawn> all;
    // The cases are a split gene with introns over several lines, a window starting in an intron,
    // a promoter and a terminator.
    all.push_back({"split gene over lines", gene({150, 420, 700}, {300, 500, 1600}, 1, 1), 1});
    all.push_back({"window inside an intron", gene({1, 80}, {10, 120}, -1, 0, "g", 21), 21});
    all.push_back({"promoter", std::unique_ptr<Feature>(new Promoter("p", 250, 260, -1)), 1});
    all.push_back({"terminator", std::unique_ptr<Feature>(new Terminator("t", 250, 260, 1)), 1});
    for (Drawn& d : all) {
        for (const UnitTag tag :
             {UnitTag{Layer::Feature, 1}, UnitTag{Layer::Feature, 2147483647}}) {
            // A fresh map for each tag, so only this drawing's shapes are counted; its constructor
            // sets GlyphTag, which the next line overrides.
            Map map;
            map.first = d.first;
            map.image->setTag(tag);
            d.f->Draw(map.image, map.graph, map.first, map.last, &map.axe);
            int units = 0;
            map.image->forEachUnit([&](GraphicUnit& u) {
                ++units;
                EXPECT_EQ(u.tag.layer, tag.layer) << d.what << ": " << support::describe(u);
                EXPECT_EQ(u.tag.item, tag.item) << d.what << ": " << support::describe(u);
            });
            EXPECT_GT(units, 0) << d.what;
            // Drawing must leave in force the same tag it found.
            EXPECT_EQ(map.image->tag().item, tag.item) << d.what;
        }
    }
}

TEST(GeneSample, SimpleDrawDirectStrand)
{
    Sample s;
    CDS f("", 1, 2, 1, 0);
    // The point 100,50 is where the band starts and 106 is where it ends: the bar runs from 45 to
    // 57, the band from 50 to 52, and the arrowhead tip is 5 pixels past 106.
    f.simpleDraw(s.image, 100, 50, 106);
    EXPECT_EQ(
        s.shapes(),
        (Strings{"Line pts=(100,45)(100,57) pen=Magenta3 fill=Black filled=0 size=1 dash=0 "
                 "ext=100,45-101,58 tag=None/0",
                 "PolyLine n=7 pts=(100,52)(106,52)(106,54)(111,51)(106,48)(106,50)(100,50) "
                 "pen=Magenta3 fill=Black filled=0 size=1 dash=0 ext=100,48-112,55 tag=None/0"}));
}

TEST(GeneSample, SimpleDrawComplementaryFilled)
{
    Sample s;
    // Function 1 with an explicit colour gives a DimGrey pen and a filled band; on the
    // complementary strand the arrowhead points back, to 101.
    CDS f("", 1, 2, -1, 1, "DimGrey");
    f.simpleDraw(s.image, 100, 50, 106);
    EXPECT_EQ(
        s.shapes(),
        (Strings{"Line pts=(100,45)(100,57) pen=DimGrey fill=Black filled=0 size=1 dash=0 "
                 "ext=100,45-101,58 tag=None/0",
                 "PolyLine n=7 pts=(100,52)(106,52)(106,54)(101,51)(106,48)(106,50)(100,50) "
                 "pen=DimGrey fill=DimGrey filled=1 size=1 dash=0 ext=100,48-107,55 tag=None/0"}));
}

TEST(GeneSample, SimpleDrawIntronIsAlwaysFilled)
{
    Sample s;
    CDS f("", 1, 2, 1, 0);
    const int starts[] = {100, 130}, stops[] = {110, 140};
    // The arrays hold pixel columns: a box from 100 to 110, an intron line from 111 to 129 on the
    // band's middle row 51, then the last exon from 130 to 140 with its arrowhead to 145, all
    // filled although the function is 0.
    f.simpleDrawIntron(s.image, starts, 50, stops, 1);
    EXPECT_EQ(s.shapes(),
              (Strings{"Line pts=(100,45)(100,57) pen=Magenta3 fill=Black filled=0 size=1 dash=0 "
                       "ext=100,45-101,58 tag=None/0",
                       "Box n=4 pts=(100,50)(110,50)(110,52)(100,52) pen=Magenta3 fill=Magenta3 "
                       "filled=1 size=1 dash=0 ext=100,50-111,53 tag=None/0",
                       "Line pts=(111,51)(129,51) pen=Magenta3 fill=Black filled=0 size=1 dash=0 "
                       "ext=111,51-130,52 tag=None/0",
                       "PolyLine n=7 pts=(130,52)(140,52)(140,54)(145,51)(140,48)(140,50)(130,50) "
                       "pen=Magenta3 fill=Magenta3 filled=1 size=1 dash=0 ext=130,48-146,55 "
                       "tag=None/0"}));
}

struct SmallCase {
    const char* what;
    bool promoter;
    int strand;
    int x, y;
    Strings expected;
};

void PrintTo(const SmallCase& c, std::ostream* os) { *os << c.what; }

class SmallGlyph : public ::testing::TestWithParam<SmallCase> {};

TEST_P(SmallGlyph, SimpleDraw)
{
    const SmallCase& c = GetParam();
    Sample s;
    {
        // The shapes hold colour ids: the sample need not outlive them.
        Promoter p("p", 1, 2, c.strand);
        // Both glyphs are built with the same strand, and only the one the case names is drawn.
        Terminator t("t", 1, 2, c.strand);
        if (c.promoter)
            p.simpleDraw(s.image, c.x, c.y);
        else
            t.simpleDraw(s.image, c.x, c.y);
    }
    EXPECT_EQ(s.shapes(), c.expected) << c.what;
}

// A promoter is a stem 10 pixels down from the point, then 5 along and an arrowhead 2 further, to
// the right on the direct strand (107) and to the left on the complementary strand (93); a
// terminator is a 5-pixel stem and a ball of radius 4 centred 8 below the point.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmallGlyph,
    ::testing::Values(
        SmallCase{"promoter, direct",
                  true,
                  1,
                  100,
                  50,
                  {"PolyLine n=9 pts=(100,50)(100,60)(105,60)(105,58)(107,60)(105,62)(105,60)"
                   "(100,60)(100,50) pen=Blue3 fill=Black filled=0 size=1 dash=0 ext=100,50-108,63 "
                   "tag=None/0"}},
        SmallCase{"promoter, complementary",
                  true,
                  -1,
                  100,
                  50,
                  {"PolyLine n=9 pts=(100,50)(100,60)(95,60)(95,58)(93,60)(95,62)(95,60)(100,60)"
                   "(100,50) pen=Blue3 fill=Black filled=0 size=1 dash=0 ext=93,50-101,63 "
                   "tag=None/0"}},
        SmallCase{"terminator, direct: hollow ball",
                  false,
                  1,
                  200,
                  80,
                  {"Line pts=(200,80)(200,85) pen=Brown2 fill=Black filled=0 size=1 dash=0 "
                   "ext=200,80-201,86 tag=None/0",
                   "Circle r=4 a=0-360 pts=(200,88) pen=Brown2 fill=Black filled=0 size=1 dash=0 "
                   "ext=195,83-205,93 tag=None/0"}},
        SmallCase{"terminator, complementary: solid ball",
                  false,
                  -1,
                  200,
                  80,
                  {"Line pts=(200,80)(200,85) pen=Brown2 fill=Black filled=0 size=1 dash=0 "
                   "ext=200,80-201,86 tag=None/0",
                   "Circle r=4 a=0-360 pts=(200,88) pen=Brown2 fill=Brown2 filled=1 size=1 dash=0 "
                   "ext=195,83-205,93 tag=None/0"}}));

TEST(SmallGlyph, PlacedAtTheFirstBaseOnItsLine)
{
    // yStart 120, line height 150, 10000 bases a line over 400 pixels.
    Map map(30, 120, 400, 10000, 150, 1, 30000);
    Promoter p("p", 15001, 15100, 1);
    Strings got = map.draw(p);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].rfind("PolyLine n=9 pts=(230,270)(230,280)", 0), 0u) << got[0];

    Promoter back("q", 5000, 5200, -1);
    Terminator t("t", 5000, 5200, 1);
    // The result is dropped because the next dump returns every shape drawn so far, this
    // promoter's included.
    map.draw(back);
    got = map.draw(t);
    EXPECT_EQ(got,
              (Strings{got[0],   // checked above
                       "PolyLine n=9 pts=(229,120)(229,130)(224,130)(224,128)(222,130)"
                       "(224,132)(224,130)(229,130)(229,120) pen=Blue3 fill=Black filled=0 "
                       "size=1 dash=0 ext=222,120-230,133 tag=Feature/7",
                       "Line pts=(229,120)(229,125) pen=Brown2 fill=Black filled=0 size=1 "
                       "dash=0 ext=229,120-230,126 tag=Feature/7",
                       "Circle r=4 a=0-360 pts=(229,128) pen=Brown2 fill=Black filled=0 size=1 "
                       "dash=0 ext=224,123-234,133 tag=Feature/7"}));
}

}   // namespace
