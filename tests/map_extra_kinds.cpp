// The kinds the configuration adds, on the map: the generic glyph as
// numbers (a box on its strand's side with its arrowhead, a marker for a
// feature too narrow for a box), its shapes, the legend's entries of the
// kinds list, of the kinds present (legend present) and in the colours of
// the colour lines, and the driver that lists, colours, draws and counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CDS.h"
#include "ExtraFeature.h"
#include "FeatureKinds.h"
#include "Image.h"
#include "MapExtras.h"
#include "Promoter.h"
#include "SequenceGFX.h"
#include "SequenceGraph.h"
#include "Xaxe.h"
#include "capture.h"
#include "image.h"
#include "shapes.h"

namespace {

using Strings = std::vector<std::string>;

// ---- the glyph as numbers --------------------------------------------------

// 400 pixels for 1000 bases a line, from x 30; axes at 100, 180, 260.
glyph::Frame frame() { return glyph::Frame{1, 3000, 30, 400, 1000, 100, 80, 2.5f}; }

// Builds a one-piece feature of kind "misc_feature" in "#8040c0" on the given strand; start and
// stop are handed over by address, each as a one-element range.
std::unique_ptr<ExtraFeature> extra(const char* name, int start, int stop, int strand)
{
    return std::unique_ptr<ExtraFeature>(
        new ExtraFeature(name, &start, &stop, 0, strand, "misc_feature", "#8040c0"));
}

// Gives each piece kind the word the expected strings use; LoneArrow is reported as "Marker", and
// any value outside the switch as "?".
const char* pieceName(glyph::PieceKind k)
{
    switch (k) {
    case glyph::PieceKind::EndBar: return "EndBar";
    case glyph::PieceKind::Intron: return "Intron";
    case glyph::PieceKind::Exon: return "Exon";
    case glyph::PieceKind::ArrowRight: return "ArrowRight";
    case glyph::PieceKind::ArrowLeft: return "ArrowLeft";
    case glyph::PieceKind::LoneArrow: return "Marker";
    case glyph::PieceKind::LineBox: return "LineBox";
    }
    return "?";
}

// Each piece as "Kind@line x0,y0 x1,y1 ...", then the label as
// "label x,y text" when it is shown.
Strings described(const ExtraFeature::Shape& s)
{
    // A piece's xy holds its points interleaved as x then y, p.points pairs in all, so point i
    // sits at 2*i and 2*i+1.
    Strings out;
    for (const glyph::Piece& p : s.geo.pieces) {
        std::string d = std::string(pieceName(p.kind)) + "@" + std::to_string(p.line);
        for (int i = 0; i < p.points; ++i)
            d += " " + std::to_string(p.xy[2 * i]) + "," + std::to_string(p.xy[2 * i + 1]);
        out.push_back(d);
    }
    if (s.geo.label.shown)
        out.push_back("label " + std::to_string(s.geo.label.x) + "," +
                      std::to_string(s.geo.label.y) + " " + s.geo.label.text);
    return out;
}

// ---- the legend --------------------------------------------------------

struct Legended {
    // The image reference below aliases the canvas's own pointer, so it stays valid only while the
    // canvas it was bound to lives.
    support::Canvas canvas;
    IMAGE*& image = canvas.image;
    SequenceGFX gfx;
    MapExtras extras;
    // The twelve layout values are handed unchanged to Legend.
    int layout[12] = {50, 30, 0, 50, 20, 0, 0, 0, 0, 100, 50, 0};
    // Legend writes the legend's end position through these; the tests read legendY after draw.
    int legendX = -1, legendY = -1;
    Strings lines;
    // gfx.extras points at this object's own copy, so a copied or moved Legended would keep a
    // pointer into its source.
    explicit Legended(const MapExtras& e) : extras(e) { gfx.extras = &extras; }
    void draw(int width)
    {
        gfx.axe = new Xaxe(30, 200, width, 1, 1000, 0, 100, 10, 150);
        // Everything Legend draws after this is tagged FeatureLegend/0, the tag Driven::captions
        // filters on.
        image->setTag({Layer::FeatureLegend, 0});
        gfx.Legend(image, 0, 30, 200, 1, 1, 1, 1, 1, 1, legendX, legendY, layout, width);
        lines = support::dump(*image);
    }
    // Captions as "text@x,y".
    Strings captions() const
    {
        Strings out;
        // A dump line reads `Text "caption" pts=(x,y) ...`: the 6 characters of `Text "` are
        // skipped, `" pts=(` is 7 characters long, and the first point runs up to the next ')', so
        // `Text "CDS : " pts=(30,300)` becomes "CDS : @30,300".
        for (const std::string& l : support::only(lines, "Text ")) {
            const size_t close = l.find("\" pts=(");
            const size_t open = close + 7;
            out.push_back(l.substr(6, close - 6) + "@" + l.substr(open, l.find(')', open) - open));
        }
        return out;
    }
    // The outlines and lines of a colour, as their kind and first point.
    Strings shapes(const std::string& colour) const
    {
        Strings out;
        for (const std::string& l : lines)
            if (l.find(" pen=" + colour + " ") != std::string::npos && l.rfind("Text ", 0) != 0) {
                const size_t open = l.find(" pts=(") + 6;
                out.push_back(l.substr(0, l.find(' ')) + "@" +
                              l.substr(open, l.find(')', open) - open));
            }
        return out;
    }
};

// With present left false, the legend lists every kind of the list, whatever was drawn.
MapExtras withKinds(const Strings& kinds, bool present = false)
{
    MapExtras e;
    e.kinds = kinds;
    e.legendPresent = present;
    return e;
}

// ---- the driver ----------------------------------------------------------

std::string penOf(const std::string& line)
{
    // Reads the token after " pen=" up to the next space.
    const size_t at = line.find(" pen=") + 5;
    return line.substr(at, line.find(' ', at) - at);
}

// The tag is the last field of a dump line, so it is everything after the last " tag=".
std::string tagOf(const std::string& line) { return line.substr(line.rfind(" tag=") + 5); }

// Members are built in declaration order, so title and second exist before graph is built from
// them.
struct Driven {
    support::Canvas canvas;
    IMAGE*& image = canvas.image;
    SequenceGFX seq;
    MapExtras extras;
    char title[8] = "T";
    char second[8] = "";
    std::unique_ptr<SequenceGraph> graph{
        new SequenceGraph(30, 10, 400, 2000, 1, 0, 200, 150, title, second)};
    int layout[12] = {50, 30, 0, 50, 20, 0, 0, 0, 0, 100, 50, 0};
    std::string out;
    Strings lines;

    // The six features are added in order and numbered 1 to 6 in their units' tags: the two CDS,
    // the promoter, then the origin, the primer and the misc_feature.
    Driven()
    {
        seq.setSize(2000);
        seq.setAttributes(1, 2000);
        seq.extras = &extras;
        auto add = [&](Feature* f) { seq.addFeature(f); };
        CDS* own = new CDS("abc", 100, 400, 1, 1);
        // The first CDS gets a colour of its own, which outranks the colour lines' "#123456" for
        // CDS; the second CDS takes that one.
        copyName(own->colour, sizeof own->colour, "#abcdef");
        add(own);
        add(new CDS("def", 500, 700, 1, 1));
        add(new Promoter("p", 50, 60, 1));
        // Each extra feature receives a pointer to one element of these arrays: 800-900, 1000-1019
        // and 1200-1300.
        const int s[] = {800, 1000, 1200}, e[] = {900, 1019, 1300};
        add(new ExtraFeature("ori", &s[0], &e[0], 0, -1, "rep_origin", "#f08000"));
        add(new ExtraFeature("p1", &s[1], &e[1], 0, 1, "primer_bind", "#008080"));
        add(new ExtraFeature("x", &s[2], &e[2], 0, 1, "misc_feature", "#8040c0"));
        // protein_bind is in the list but no feature has it; misc_feature has a feature but is not
        // in the list, so it gets no key counter.
        extras.kinds = {"rep_origin", "primer_bind", "protein_bind"};
        // The rep_origin line outranks the origin's own "#f08000", which the tests treat as its
        // reader's colour, while the primer and misc_feature keep theirs.
        extras.kindColours = {{"CDS", "#123456"}, {"promoter", "Gold"}, {"rep_origin", "Pink4"}};
    }
    void draw(int printF, int dessinF)
    {
        // Both streams start in the fail state, so whatever Draw reads from results fails and
        // whatever it writes to ranges has no effect.
        std::istringstream results;
        results.setstate(std::ios::failbit);
        std::ostringstream ranges;
        ranges.setstate(std::ios::failbit);
        SequenceGraph* g = graph.get();
        // The listing Draw prints under printF is collected here and kept in out.
        CoutCapture o;
        seq.Draw(image, g, 0, 1, printF, 0, 0, 0, 0, 0, 0, dessinF, 1, 1, 1, 1, 1, 0, 0, 0.0,
                 results, ranges, layout, 0, 0, 0);
        out = o.str();
        lines = support::dump(*image);
    }
    // The pens of the units of feature number n.
    Strings pens(int n) const
    {
        // Collects the pen of every unit tagged Feature/n, n counted from 1 in the order the
        // features were added.
        Strings out;
        for (const std::string& l : lines)
            if (tagOf(l) == "Feature/" + std::to_string(n))
                out.push_back(penOf(l));
        return out;
    }
    Strings captions() const
    {
        Strings out;
        // Keeps only the caption text of the legend's units, without positions, so units drawn
        // under other tags are ignored.
        for (const std::string& l : support::only(lines, "Text "))
            if (tagOf(l) == "FeatureLegend/0")
                out.push_back(l.substr(6, l.find("\" pts=(") - 6));
        return out;
    }
};

}   // namespace

// With 2.5 bases a pixel from x 30, oriC at 101-300 spans 30+100/2.5=70 to 30+300/2.5=150; its box
// runs to 144 and the arrowhead to 149, between y 92 and 96, above the axis at 100.
TEST(ExtraGlyph, Geometry)
{
    struct Case {
        const char* what;
        std::unique_ptr<ExtraFeature> f;
        bool marker;
        Strings want;
    };
    std::vector<Case> cases;
    cases.push_back(
        {"direct: above the axis, the arrowhead to the right, the name above",
         extra("oriC", 101, 300, 1),
         false,
         {"ArrowRight@0 70,92 144,92 144,90 149,94 144,98 144,96 70,96", "label 97,87 oriC"}});
    cases.push_back(
        {"complementary: above the axis as the direct strand, the arrowhead to the left",
         extra("oriC", 101, 300, -1),
         false,
         {"ArrowLeft@0 149,92 75,92 75,90 70,94 75,98 75,96 149,96", "label 97,87 oriC"}});
    cases.push_back({"one base: a marker pointing right, on the direct side",
                     extra("site", 500, 500, 1),
                     true,
                     {"Marker@0 226,90 232,94 226,98"}});
    // Ten bases make 4 pixels and still draw a marker, twenty make 8 and draw a box, so the marker
    // threshold lies between 4 and 8 pixels.
    cases.push_back({"ten bases, 4 pixels: a marker pointing left, at the middle base",
                     extra("site", 500, 509, -1),
                     true,
                     {"Marker@0 234,90 228,94 234,98"}});
    cases.push_back(
        {"twenty bases, 8 pixels: a box; a name of which no character fits is not shown",
         extra("M13", 500, 519, 1),
         false,
         {"ArrowRight@0 229,92 232,92 232,90 237,94 232,98 232,96 229,96"}});
    // 901-1200 ends the first line at base 1000, x 430, where the piece is a plain Exon without an
    // arrowhead; the 200 bases on the second line outweigh the 100 on the first, so the label goes
    // there.
    cases.push_back({"over two lines: a box to the end of the first, the name on the second",
                     extra("tn", 901, 1200, 1),
                     false,
                     {"Exon@0 390,92 430,92 430,96 390,96",
                      "ArrowRight@1 30,172 104,172 104,170 109,174 104,178 104,176 30,176",
                      "label 63,167 tn"}});
    cases.push_back({"outside the window: nothing", extra("far", 3500, 3600, 1), false, {}});
    {
        // setPieces gives the two pieces of a feature across the origin, 2901-3000 on the third
        // line and 1-20 on the first; the label goes on the hundred-base piece.
        auto across = extra("across", 2901, 20, 1);
        across->setPieces({2901, 1}, {3000, 20}, {1, 1}, 2901, 20, true);
        cases.push_back(
            {"across the origin: its pieces without the end bar, the name on the "
             "larger",
             std::move(across),
             false,
             {"Exon@2 390,252 429,252 429,256 390,256",
              "ArrowRight@0 30,92 32,92 32,90 37,94 32,98 32,96 30,96", "label 391,247 across"}});
    }
    {
        auto tiny = extra("tiny", 2999, 2, 1);
        tiny->setPieces({2999, 1}, {3000, 2}, {1, 1}, 2999, 2, true);
        cases.push_back({"in pieces all too narrow: one marker, on the first of the widest",
                         std::move(tiny),
                         true,
                         {"Marker@2 426,250 432,254 426,258"}});
    }
    for (const Case& c : cases) {
        // Each case lays its feature out in the same 1-3000 frame of three 1000-base lines.
        const ExtraFeature::Shape s = c.f->shape(frame());
        EXPECT_EQ(s.marker, c.marker) << c.what;
        EXPECT_EQ(described(s), c.want) << c.what;
    }
}

// A marker whatever the scale: a feature of 20 bases is one on a line of
// 100000 bases, a box on a line of 1000.
TEST(ExtraGlyph, MarkerByPixelsNotBases)
{
    // Under the wide frame's 250 bases a pixel, 20 bases are 0.08 pixel and give a marker; under
    // the close frame's 2.5 they are 8 pixels, as in the twenty-base case, and give a box.
    auto f = extra("p", 40001, 40020, 1);
    glyph::Frame wide = frame();
    wide.last = 300000;
    wide.bpl = 100000;
    wide.scale = 250.0f;
    EXPECT_TRUE(f->shape(wide).marker);
    glyph::Frame close = frame();
    close.first = 40001;
    close.last = 41000;
    EXPECT_FALSE(f->shape(close).marker);
}

// The shapes: filled outlines and the name in the feature's colour; the
// marker a filled triangle.
TEST(ExtraGlyph, Shapes)
{
    support::Canvas canvas;
    SequenceGraph graph(30, 10, 400, 1000, 1, 0, 100, 80, nullptr, nullptr);
    graph.setYStart(100);
    Xaxe axe(30, 100, 400, 1, 3000, 2, 1000, 100, 80);
    // Drawing expects the axis's scale already set; 2.5 matches frame(), so the points equal the
    // Geometry case's.
    axe.scale = 2.5f;   // as drawing the axis sets it
    SequenceGraph* g = &graph;
    auto box = extra("oriC", 101, 300, 1);
    box->setColour("#85dae9");
    box->Draw(canvas.image, g, 1, 3000, &axe);
    // The uncoloured, complementary one-base feature draws its left-pointing marker in the default
    // "#8040c0", tip at 226.
    extra("site", 500, 500, -1)->Draw(canvas.image, g, 1, 3000, &axe);
    const Strings lines = support::dump(*canvas.image);
    ASSERT_EQ(lines.size(), 3u);
    // Each line is cut before " ext=", dropping the trailing fields.
    EXPECT_EQ(lines[0].substr(0, lines[0].find(" ext=")),
              "PolyLine n=7 pts=(70,92)(144,92)(144,90)(149,94)(144,98)(144,96)(70,96) "
              "pen=#85dae9 fill=#85dae9 filled=1 size=1 dash=0");
    EXPECT_EQ(lines[1].substr(0, lines[1].find(" ext=")),
              "Text \"oriC\" pts=(97,87) pen=#85dae9 fill=Black filled=0 size=10 dash=0");
    EXPECT_EQ(lines[2].substr(0, lines[2].find(" ext=")),
              "PolyLine n=3 pts=(232,90)(226,94)(232,98) pen=#8040c0 fill=#8040c0 filled=1 "
              "size=1 dash=0");
}

TEST(ExtraGlyph, ListedWithPromotersAndTerminators)
{
    auto f = extra("tag20", 60, 79, -1);
    std::ostringstream out;
    f->print(out);
    // Kind, name, start and stop in fixed columns, then the strand after "sens".
    EXPECT_EQ(out.str(), "misc_feature: tag20                 60-     79  sens -1\n");
}

// Every key of the kinds list after the gene-like kinds, each its key and
// a sample in its colour, the row wrapped at the drawing's width.
TEST(ExtraLegend, EntriesOfTheKinds)
{
    struct Case {
        int width;
        Strings keyCaptions;   // the captions after the gene-like kinds' row
        int legendY;
    };
    // At width 400 both keys share the row at y 330; at 200 primer_bind wraps to the next row,
    // every row 15 pixels lower, which moves legendY from 360 to 420.
    const std::vector<Case> cases = {
        {400,
         {"rep_origin : @30,330", "primer_bind : @132,330", "Fonction : inconnue @30,345",
          "connue @174,345", "Genes avec introns : @240,345"},
         360},
        {200,
         {"rep_origin : @30,360", "primer_bind : @30,375", "Fonction : inconnue @30,390",
          "connue @174,390", "Genes avec introns : @30,405"},
         420},
    };
    for (const Case& c : cases) {
        Legended l(withKinds({"rep_origin", "primer_bind"}));
        l.draw(c.width);
        const Strings all = l.captions();
        const auto first = std::find(all.begin(), all.end(), c.keyCaptions.front());
        ASSERT_NE(first, all.end()) << c.width;
        EXPECT_EQ(Strings(first, all.end()), c.keyCaptions) << c.width;
        EXPECT_EQ(l.legendY, c.legendY) << c.width;
    }
    Legended l(withKinds({"rep_origin", "primer_bind"}));
    l.draw(400);
    // Each key's sample sits right of its caption: 108 for the caption at 30, 216 for the one at
    // 132.
    EXPECT_EQ(l.shapes("#f08000"), Strings{"PolyLine@108,332"});
    EXPECT_EQ(l.shapes("#008080"), Strings{"PolyLine@216,332"});
}

// legend present: only the entries of the kinds drawn; the function row
// with a gene-like kind, the introns with a gene in pieces.
TEST(ExtraLegend, OnlyTheKindsPresent)
{
    struct Case {
        const char* what;
        std::vector<long> rows, keys;
        bool introns;
        Strings captions;
        int legendY;
    };
    const std::vector<long> none(7, 0);
    const std::vector<Case> cases = {
        {"nothing drawn: no entry", none, {0, 0}, false, {}, 300},
        {"a terminator and a primer",
         {0, 0, 0, 0, 0, 0, 3},
         {0, 1},
         false,
         {"Terminateur : ", "(5'->3')", "(3'->5')", "primer_bind : "},
         330},
        {"a CDS with introns and an origin",
         {2, 0, 0, 0, 0, 0, 0},
         {4, 0},
         true,
         {"CDS : ", "rep_origin : ", "Fonction : inconnue ", "connue ", "Genes avec introns : "},
         345},
        {"an RNA without introns",
         {0, 0, 1, 0, 0, 0, 0},
         {0, 0},
         false,
         {"ARNt : ", "Fonction : inconnue ", "connue "},
         330},
        {"every kind",
         {1, 1, 1, 1, 1, 1, 1},
         {1, 1},
         true,
         {"Promoteur : ", "(5'->3')", "(3'->5')", "Terminateur : ", "(5'->3')", "(3'->5')",
          "CDS : ", "ARNm : ", "ARNt : ", "ARNr : ", "Repetitions : ", "rep_origin : ",
          "primer_bind : ", "Fonction : inconnue ", "connue ", "Genes avec introns : "},
         360},
    };
    for (const Case& c : cases) {
        Legended l(withKinds({"rep_origin", "primer_bind"}, true));
        // rows holds seven kind counters and keys one per entry of the kinds list; as the cases
        // show, row 0 is CDS, row 2 ARNt and row 6 Terminateur.
        l.gfx.drawn.rows = c.rows;
        l.gfx.drawn.keys = c.keys;
        l.gfx.drawn.introns = c.introns;
        l.draw(400);
        Strings texts;
        for (const std::string& cap : l.captions())
            texts.push_back(cap.substr(0, cap.find('@')));
        EXPECT_EQ(texts, c.captions) << c.what;
        // Each row of entries adds 15 to legendY, from 300 with nothing drawn: 330 for two rows,
        // 345 for three.
        EXPECT_EQ(l.legendY, c.legendY) << c.what;
    }
    // Every kind present: the same legend as legend all.
    Legended all(withKinds({"rep_origin", "primer_bind"}));
    all.draw(400);
    Legended present(withKinds({"rep_origin", "primer_bind"}, true));
    present.gfx.drawn.rows.assign(7, 1);
    present.gfx.drawn.keys.assign(2, 1);
    present.gfx.drawn.introns = true;
    present.draw(400);
    EXPECT_EQ(present.lines, all.lines);
}

// The colour lines give the samples their colours.
TEST(ExtraLegend, SamplesInTheColoursOfTheColourLines)
{
    MapExtras e = withKinds({"rep_origin"});
    // CDS appears twice and the later "Red" is the one drawn; the rep_origin sample takes Pink4 in
    // place of "#f08000", which the last check finds unused.
    e.kindColours = {{"CDS", "#123456"},
                     {"promoter", "Blue4"},
                     {"terminator", "#00ab00"},
                     {"rep_origin", "Pink4"},
                     {"CDS", "Red"}};
    Legended l(e);
    l.draw(400);
    EXPECT_EQ(l.shapes("Red"), (Strings{"Line@78,310", "PolyLine@78,317"}));
    EXPECT_EQ(l.shapes("Magenta3"), Strings{});
    // The promoter sample is two outlines, the terminator's two lines each with a circle.
    EXPECT_EQ(l.shapes("Blue4"), (Strings{"PolyLine@102,296", "PolyLine@168,296"}));
    EXPECT_EQ(l.shapes("#00ab00"),
              (Strings{"Line@318,296", "Circle@318,304", "Line@384,296", "Circle@384,304"}));
    EXPECT_EQ(l.shapes("Pink4"), Strings{"PolyLine@108,332"});
    EXPECT_EQ(l.shapes("#f08000"), Strings{});
}

// Listed under printF, drawn under dessinF; each in its own colour, else
// its kind's from the colour lines, else its reader's; counted for the
// legend.
TEST(ExtraDriver, ListsColoursDrawsAndCounts)
{
    Driven d;
    d.draw(1, 1);
    // Only the promoter and the extra features are listed, not the CDS; the kind column is
    // right-aligned to 11 characters, so "misc_feature" pushes its line one character on.
    EXPECT_EQ(d.out, "   Promoter: p                     50-     60  sens  1\n"
                     " rep_origin: ori                  800-    900  sens -1\n"
                     "primer_bind: p1                  1000-   1019  sens  1\n"
                     "misc_feature: x                   1200-   1300  sens  1\n");
    const std::vector<std::pair<int, std::string>> colours = {
        {1, "#abcdef"}, {2, "#123456"}, {3, "Gold"}, {4, "Pink4"}, {5, "#008080"}, {6, "#8040c0"}};
    for (const auto& c : colours) {
        const Strings pens = d.pens(c.first);
        ASSERT_FALSE(pens.empty()) << c.first;
        for (const std::string& p : pens)
            EXPECT_EQ(p, c.second) << c.first;
    }
    // Both CDS count in row 0 and the promoter in row 5; keys count rep_origin and primer_bind
    // once each and protein_bind not at all, while the misc_feature, outside the list, counts
    // nowhere.
    EXPECT_EQ(d.seq.drawn.rows, (std::vector<long>{2, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(d.seq.drawn.keys, (std::vector<long>{1, 1, 0}));
    EXPECT_FALSE(d.seq.drawn.introns);
    // The legend of all the kinds names the key of the list not drawn.
    const Strings all = d.captions();
    EXPECT_NE(std::find(all.begin(), all.end(), "protein_bind : "), all.end());
}

TEST(ExtraDriver, LegendOfTheKindsPresent)
{
    Driven d;
    d.extras.legendPresent = true;
    // printF 0 lists nothing; with dessinF 1 the counts fill, so the legend has the promoter and
    // CDS rows, the two keys drawn and the function row, but neither protein_bind nor introns.
    d.draw(0, 1);
    EXPECT_EQ(d.out, "");
    EXPECT_EQ(d.captions(),
              (Strings{"Promoteur : ", "(5'->3')", "(3'->5')", "CDS : ", "rep_origin : ",
                       "primer_bind : ", "Fonction : inconnue ", "connue "}));
}

TEST(ExtraDriver, NotDrawnWithoutDessinF)
{
    Driven d;
    d.draw(0, 0);
    // Without dessinF the promoter and the extra features draw nothing and no key is counted,
    // while the first CDS still draws.
    for (int n = 3; n <= 6; ++n)
        EXPECT_EQ(d.pens(n), Strings{}) << n;
    EXPECT_FALSE(d.pens(1).empty());
    EXPECT_EQ(d.seq.drawn.keys, (std::vector<long>{0, 0, 0}));
}
