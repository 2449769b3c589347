// The map drawing driver: title and first line placement, features listed,
// clipped and drawn by their flags, panels, legends and the scale bar.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CDS.h"
#include "Image.h"
#include "Line.h"
#include "Point.h"
#include "PolyLine.h"
#include "Promoter.h"
#include "SequenceGFX.h"
#include "SequenceGraph.h"
#include "Terminator.h"
#include "Text.h"
#include "Xaxe.h"
#include "capture.h"
#include "cli.h"
#include "tRNA.h"

namespace {

struct Flags {
    int print[6] = {0, 0, 0, 0, 0, 0};   // F, CDS, mRNA, tRNA, rRNA, R
    int draw[6] = {1, 1, 1, 1, 1, 1};
    int printP = 0, dessinPl = 0, dessinPr = 0;
};

struct MapRun {
    std::unique_ptr<IMAGE> owner{new IMAGE};
    IMAGE* image = owner.get();
    SequenceGFX seq;
    char title[40] = "LOCUS1 Physical Map.";
    char second[40] = "Annotations GENBANK.";
    std::unique_ptr<SequenceGraph> geometry;
    SequenceGraph* graph = nullptr;
    // Annotation band and probability panel, as the run lays them out.
    int layout[12] = {50, 30, 0, 50, 20, 0, 0, 0, 0, 100, 50, 0};
    std::istringstream results;
    std::ostringstream rangeFile;
    Flags flags;
    std::string out, err;

    MapRun(int start, int stop, int bpl = 10000, int grad = 1000, int notitle = 0, int ut = 0,
           int width = 400)
    {
        seq.setAttributes(start, stop);
        geometry.reset(new SequenceGraph(30, 10, width, bpl, notitle, ut, grad, 150, title,
                                         second));
        graph = geometry.get();
        results.setstate(std::ios::failbit);     // no results file
        rangeFile.setstate(std::ios::failbit);   // no range file
    }
    void draw(int zorvFlag = 0, int seqFlag = 1, int nStates = 0, int nAutocompl = 0)
    {
        StreamCapture o(std::cout), e(std::cerr);
        const Flags& f = flags;
        seq.Draw(image, graph, zorvFlag, seqFlag, f.print[0], f.print[1], f.print[2], f.print[3],
                 f.print[4], f.print[5], f.printP, f.draw[0], f.draw[1], f.draw[2], f.draw[3],
                 f.draw[4], f.draw[5], f.dessinPl, f.dessinPr, 0.0, results, rangeFile, layout,
                 0, nStates, nAutocompl);
        out = o.str();
        err = e.str();
    }
    std::vector<GraphicUnit*> units() const
    {
        std::vector<GraphicUnit*> all;
        for (GraphicUnit* u = image->firstObject; u; u = u->next)
            all.push_back(u);
        return all;
    }
    std::vector<Text*> texts() const
    {
        std::vector<Text*> all;
        for (GraphicUnit* u : units())
            if (auto* t = dynamic_cast<Text*>(u))
                all.push_back(t);
        return all;
    }
    Text* text(const std::string& s) const
    {
        for (Text* t : texts())
            if (s == t->text)
                return t;
        return nullptr;
    }
    size_t count(const char* color) const
    {
        size_t n = 0;
        for (GraphicUnit* u : units())
            if (std::strcmp(u->penColor, color) == 0 && !dynamic_cast<Text*>(u))
                ++n;
        return n;
    }
    int yStart() const
    {
        int mx, y, w, b;
        graph->getAttributes(mx, y, w, b);
        return y;
    }
};

int pointsOf(GraphicUnit* u, int i, bool wantX)
{
    Point* p = u->firstPoint;
    while (i-- > 0)
        p = p->next;
    return wantX ? p->x : p->y;
}

TEST(MapDriver, TitleLinesThenTheFirstAxis)
{
    MapRun run(1, 25000);
    run.draw();
    std::vector<Text*> t = run.texts();
    ASSERT_GE(t.size(), 2u);
    EXPECT_STREQ(t[0]->text, "LOCUS1 Physical Map.");
    EXPECT_EQ(t[0]->firstPoint->x, 30 + 200 - 60);
    EXPECT_EQ(t[0]->firstPoint->y, 10);
    EXPECT_STREQ(t[1]->text, "Annotations GENBANK.");
    EXPECT_EQ(t[1]->firstPoint->y, 23);
    // 36 below the titles, then Y10 + Y3 + Y4 + Y5 + Y6.
    EXPECT_EQ(run.yStart(), 36 + 50 + 50 + 20);
    GraphicUnit* tick = run.units()[2];
    EXPECT_EQ(pointsOf(tick, 0, true), 30);
    EXPECT_EQ(pointsOf(tick, 0, false), 153);
    ASSERT_NE(run.seq.getAxe(), nullptr);
    EXPECT_EQ(run.seq.getAxe()->lastLine, 2);
    EXPECT_EQ(run.seq.getAxe()->lineHeight, 150);
}

struct TitleCase {
    int notitle, ut, zorvFlag, seqFlag;
    int axisY;
    size_t titleTexts;
};

void PrintTo(const TitleCase& c, std::ostream* os)
{
    *os << "notitle " << c.notitle << " ut " << c.ut << " flags " << c.zorvFlag << c.seqFlag;
}

class MapTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(MapTitle, PlacesTheFirstAxis)
{
    const TitleCase& c = GetParam();
    MapRun run(1, 25000, 10000, 1000, c.notitle, c.ut);
    run.draw(c.zorvFlag, c.seqFlag);
    EXPECT_EQ(run.yStart(), c.axisY);
    size_t above = 0;
    for (Text* t : run.texts())
        if (t->firstPoint->y < c.axisY)
            ++above;
    EXPECT_EQ(above, c.titleTexts);
}

INSTANTIATE_TEST_SUITE_P(Cases, MapTitle,
                         ::testing::Values(TitleCase{0, 0, 0, 1, 156, 2},
                                           TitleCase{0, 50, 0, 1, 206, 2},
                                           TitleCase{0, 0, 0, 0, 143, 1},
                                           TitleCase{1, 0, 0, 1, 130, 0},
                                           TitleCase{1, 50, 1, 1, 130, 0}));

TEST(MapDriver, ListsBeforeClippingAndDrawsTheClippedFeature)
{
    MapRun run(101, 5000);
    run.flags.print[1] = 1;
    std::vector<int> s{50}, e{200};
    CDS* f = new CDS("geneA", s.data(), e.data(), 0, 1, 0);
    run.seq.addFeature(f);
    run.draw();
    EXPECT_EQ(run.out, "        Cds: geneA                 50-    200  sens  1 fonction 0\n");
    EXPECT_EQ(f->start, 101);
    EXPECT_EQ(f->stop, 200);
    EXPECT_EQ(f->length, 99);
    // Drawn from the window's first base: its bar at the left margin.
    bool bar = false;
    for (GraphicUnit* u : run.units())
        if (dynamic_cast<Line*>(u) && std::strcmp(u->penColor, "Magenta3") == 0)
            bar = bar || (pointsOf(u, 0, true) == 30 && pointsOf(u, 1, true) == 30 &&
                         pointsOf(u, 0, false) < 300);
    EXPECT_TRUE(bar);
}

TEST(MapDriver, FeaturesOutsideTheWindowAreSkippedSilently)
{
    MapRun run(101, 5000);
    run.flags.print[1] = 1;
    run.flags.print[0] = 1;
    run.seq.addFeature(new CDS("after", 5000, 6000, 1, 0));
    run.seq.addFeature(new CDS("before", 10, 101, 1, 0));
    run.seq.addFeature(new Promoter("p", 5000, 5020, 1));
    run.draw();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.count("Blue3"), 2u);      // the legend's samples only
    EXPECT_EQ(run.count("Magenta3"), 2u);   // the legend's CDS sample only
}

TEST(MapDriver, ListingAndDrawingFollowTheirFlags)
{
    MapRun run(1, 25000);
    run.flags.print[0] = 1;   // promoters and terminators
    run.flags.print[3] = 1;   // tRNA
    run.flags.draw[0] = 0;
    std::vector<int> s{300}, e{380};
    run.seq.addFeature(new Promoter("p1", 100, 130, 1));
    run.seq.addFeature(new CDS("c1", 200, 900, 1, 0));
    run.seq.addFeature(new tRNA("t1", s.data(), e.data(), 0, -1, 0));
    run.seq.addFeature(new Terminator("r1", 1000, 1040, -1));
    run.draw();
    EXPECT_EQ(run.out,
              "   Promoter: p1                   100-    130  sens  1\n"
              "       tRNA: t1                   300-    380  sens -1 fonction 0\n"
              " Terminator: r1                  1000-   1040  sens -1\n");
    EXPECT_EQ(run.count("Blue3"), 2u);    // promoters not drawn: legend only
    EXPECT_EQ(run.count("Brown2"), 4u);   // terminators not drawn: legend only
    EXPECT_EQ(run.count("Magenta3"), 2u + 2u);
    EXPECT_EQ(run.count("Green2"), 2u + 2u);
    EXPECT_NE(run.text("c1"), nullptr);
    EXPECT_NE(run.text(".."), nullptr);   // 80 bases: 3 pixels for the label
}

TEST(MapDriver, FeatureReducedToNothingIsReported)
{
    // A window of one base: a feature across it clips to no length.
    MapRun run(100, 100);
    run.seq.addFeature(new CDS("g", 50, 150, 1, 0));
    run.draw();
    EXPECT_EQ(run.err, "\n Feature non representable:\n");
    EXPECT_EQ(run.out, "        Cds: g                    100-    100  sens  1 fonction 0\n");
    EXPECT_EQ(run.text("g"), nullptr);
}

TEST(MapDriver, NoFlagMeansTheListIsNotWalked)
{
    MapRun run(100, 100);
    for (int i = 0; i < 6; ++i)
        run.flags.draw[i] = 0;
    CDS* f = new CDS("g", 50, 150, 1, 0);
    run.seq.addFeature(f);
    run.draw();
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(f->start, 50);
}

TEST(MapDriver, WholeLinesWindow)
{
    MapRun run(1, 30001);
    run.draw();
    EXPECT_EQ(run.seq.getAxe()->lastLine, 2);
    ASSERT_NE(run.text("30001"), nullptr);
    EXPECT_EQ(run.text("30001")->firstPoint->y, 156 + 2 * 150 + 8);
}

struct BarCase {
    int bpl, grad, width;
    int length;
    const char* label;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.bpl << " " << c.grad << " " << c.width; }

class ScaleBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(ScaleBar, LengthAndLabel)
{
    const BarCase& c = GetParam();
    MapRun run(1, 3 * c.bpl, c.bpl, c.grad, 1, 0, c.width);
    run.draw();
    std::vector<GraphicUnit*> u = run.units();
    ASSERT_GE(u.size(), 6u);
    // The bar, its two end ticks, its label, then the closing blank text.
    const size_t n = u.size();
    GraphicUnit* bar = u[n - 5];
    const int y = pointsOf(bar, 0, false);
    EXPECT_EQ(pointsOf(bar, 0, true), 30);
    EXPECT_EQ(pointsOf(bar, 1, true), 30 + c.length);
    EXPECT_EQ(pointsOf(u[n - 4], 0, true), 30);
    EXPECT_EQ(pointsOf(u[n - 4], 0, false), y - 1);
    EXPECT_EQ(pointsOf(u[n - 3], 0, true), 30 + c.length);
    auto* label = dynamic_cast<Text*>(u[n - 2]);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->text, c.label);
    EXPECT_EQ(label->firstPoint->x, 30 + c.length + 15);
    auto* end = dynamic_cast<Text*>(u[n - 1]);
    ASSERT_NE(end, nullptr);
    EXPECT_STREQ(end->text, " ");
    EXPECT_STREQ(end->penColor, "White");
    EXPECT_EQ(end->size, 12);
    EXPECT_EQ(end->firstPoint->y, y + 15);
    // Legend after the last line: three rows of 15.
    EXPECT_EQ(y, 130 + 2 * 150 + 100 + 45);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleBar,
                         ::testing::Values(BarCase{10000, 1000, 400, 40, "1000 bases"},
                                           BarCase{10000, 10000, 400, 40, "1000 bases"},
                                           BarCase{10000, 30000, 400, 40, "1000 bases"},
                                           BarCase{10000, 3000, 1200, 360, "3000 bases"},
                                           BarCase{5000000, 3000000, 1200, 720, "3000000 bases"}));

TEST(MapDriver, CurvesAndRegimeLegendFromTheResults)
{
    // Three regimes over two lines of 100 bases; curves only.
    MapRun run(1, 200, 100, 10, 1);
    run.layout[2] = 0;
    std::string records;
    for (int p = 1; p <= 200; ++p)
        records += p <= 100 ? "0.2 0.3 0.5\n" : "0.6 0.3 0.1\n";
    run.results.clear();
    run.results.str(records);
    run.flags.dessinPr = 1;
    run.draw(1, 1, 3, 0);
    EXPECT_EQ(run.err, "");
    for (const char* c : {"Red", "Blue2", "Green4"})
        EXPECT_GT(run.count(c), 0u) << c;
    EXPECT_EQ(run.count("Magenta4"), 0u);
    Text* legend = run.text("Probabilites : regimes ");
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->firstPoint->x, 30);
    EXPECT_EQ(legend->firstPoint->y, 130 + 150 + 100 + 45);
    EXPECT_EQ(run.text("Plages : regimes "), nullptr);
}

TEST(MapDriver, RangesDrawnAndWrittenWhenAsked)
{
    MapRun run(1, 200, 100, 10, 1);
    std::string records;
    for (int p = 1; p <= 200; ++p)
        records += p <= 120 ? "0.9 0.1\n" : "0.2 0.8\n";
    run.results.clear();
    run.results.str(records);
    run.rangeFile.clear();
    run.flags.dessinPl = 1;
    run.layout[5] = 31;
    run.layout[6] = 20;
    run.layout[7] = 7;
    run.layout[11] = 10;
    run.draw(1, 1, 2, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.rangeFile.str(), "");
    EXPECT_GT(run.count("Red"), 0u);
    EXPECT_GT(run.count("Blue2"), 0u);
    EXPECT_NE(run.text("Plages : regimes "), nullptr);
}

TEST(MapDriver, NoResultsNoPanelsNoRegimeLegend)
{
    MapRun run(1, 25000);
    run.flags.dessinPl = 1;
    run.flags.printP = 1;
    run.draw(0, 1, 0, 0);
    EXPECT_EQ(run.count("Red"), 0u);
    EXPECT_EQ(run.text("Plages : regimes "), nullptr);
    EXPECT_EQ(run.out, "");
}

TEST(MapDriver, DestroyedWithoutDrawing)
{
    std::unique_ptr<SequenceGFX> seq(new SequenceGFX);
    seq->addFeature(new CDS("g", 1, 10, 1, 0));
    EXPECT_EQ(seq->getAxe(), nullptr);
    seq.reset();
}

TEST(MapDriver, TheDrawnMapIsWritten)
{
    MapRun run(1, 25000);
    std::vector<int> s{100, 9000}, e{5000, 12000};
    run.seq.addFeature(new CDS("split", s.data(), e.data(), 1, -1, 1));
    run.seq.addFeature(new Terminator("t", 15000, 15040, -1));
    run.draw();
    ScratchDir dir;
    run.image->Gif(dir.file("map.gif").c_str());
    const std::string gif = readFile(dir.file("map.gif"));
    ASSERT_GE(gif.size(), 10u);
    EXPECT_EQ(gif.substr(0, 3), "GIF");
    const int w = static_cast<unsigned char>(gif[6]) | static_cast<unsigned char>(gif[7]) << 8;
    const int h = static_cast<unsigned char>(gif[8]) | static_cast<unsigned char>(gif[9]) << 8;
    EXPECT_EQ(w, 448);   // the right label of a full line, 10000 centred on 430
    EXPECT_EQ(h, 156 + 2 * 150 + 100 + 45 + 15 + 1);   // the closing blank text
}

TEST(MapRun, GenBankFixturesDrawn)
{
    for (const char* name : {"NC_005816.gb", "pBAD30.gb", "BG_plasmid.gbk", "NC_000932.gb"}) {
        ScratchDir dir;
        RunResult r = runVarnel({"-gif", dir.file("m.gif"), "-seq", dataFile(name)});
        EXPECT_EQ(r.status, 0) << name << r.err;
        EXPECT_EQ(readFile(dir.file("m.gif")).substr(0, 3), "GIF") << name;
    }
}

TEST(MapRun, SmallPlasmidImageSize)
{
    ScratchDir dir;
    RunResult r = runVarnel({"-gif", dir.file("m.gif"), "-seq", dataFile("NC_005816.gb")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string gif = readFile(dir.file("m.gif"));
    ASSERT_GE(gif.size(), 10u);
    EXPECT_EQ(static_cast<unsigned char>(gif[6]) | static_cast<unsigned char>(gif[7]) << 8, 438);
    EXPECT_EQ(static_cast<unsigned char>(gif[8]) | static_cast<unsigned char>(gif[9]) << 8, 317);
}

} // namespace
