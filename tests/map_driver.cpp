// The map drawing driver: title and first line placement, features listed,
// clipped and drawn by their flags, panels, legends and the scale bar; the
// parts of the map in order, each unit tagged with the part it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CDS.h"
#include "FeatureKinds.h"
#include "Image.h"
#include "Promoter.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "SequenceGraph.h"
#include "Terminator.h"
#include "Xaxe.h"
#include "capture.h"
#include "cli.h"
#include "image.h"
#include "results.h"
#include "shapes.h"
#include "tRNA.h"

// The whole program without its main(), so that a run is drawn in-process
// and its picture looked at unit by unit instead of as pixels.
#define VARNEL_EMBEDDED
#include "varnel.cpp"

namespace {

using Strings = std::vector<std::string>;

// ---- reading dump lines ---------------------------------------------------

using Points = std::vector<std::pair<int, int>>;

Points pointsOf(const std::string& line)
{
    Points out;
    size_t at = line.find(" pts=") + 5;
    int x, y, n;
    while (at < line.size() && line[at] == '(' &&
           std::sscanf(line.c_str() + at, "(%d,%d)%n", &x, &y, &n) == 2) {
        out.emplace_back(x, y);
        at += static_cast<size_t>(n);
    }
    return out;
}

// The text of a Text line; empty for any other kind.
std::string textOf(const std::string& line)
{
    if (line.rfind("Text \"", 0) != 0)
        return "";
    return line.substr(6, line.find("\" pts=(") - 6);
}

std::string penOf(const std::string& line)
{
    const size_t at = line.find(" pen=") + 5;
    return line.substr(at, line.find(' ', at) - at);
}

// "Layer/item" of a line.
std::string tagOf(const std::string& line) { return line.substr(line.rfind(" tag=") + 5); }

std::string layerOf(const std::string& line)
{
    const std::string t = tagOf(line);
    return t.substr(0, t.find('/'));
}

int itemOf(const std::string& line)
{
    const std::string t = tagOf(line);
    return std::stoi(t.substr(t.find('/') + 1));
}

// ---- the driver called directly ----------------------------------------

struct Flags {
    int print[6] = {0, 0, 0, 0, 0, 0};   // F, CDS, mRNA, tRNA, rRNA, R
    int draw[6] = {1, 1, 1, 1, 1, 1};
    int printP = 0, dessinPl = 0, dessinPr = 0;
};

struct MapRun {
    support::Canvas canvas;
    IMAGE*& image = canvas.image;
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
    Strings lines;   // the picture, once drawn

    MapRun(int start, int stop, int bpl = 10000, int grad = 1000, int notitle = 0, int ut = 0,
           int width = 400)
    {
        seq.setAttributes(start, stop);
        geometry.reset(
            new SequenceGraph(30, 10, width, bpl, notitle, ut, grad, 150, title, second));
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
                 f.draw[4], f.draw[5], f.dessinPl, f.dessinPr, 0.0, results, rangeFile, layout, 0,
                 nStates, nAutocompl);
        out = o.str();
        err = e.str();
        lines = support::dump(*image);
    }
    Strings texts() const { return support::only(lines, "Text "); }
    // The first Text line of that text; empty when there is none.
    std::string text(const std::string& s) const
    {
        for (const std::string& l : texts())
            if (textOf(l) == s)
                return l;
        return "";
    }
    // Shapes other than texts drawn in a colour.
    size_t count(const char* color) const
    {
        size_t n = 0;
        for (const std::string& l : lines)
            if (penOf(l) == color && textOf(l).empty() && l.rfind("Text ", 0) != 0)
                ++n;
        return n;
    }
    Strings tagged(const std::string& layer) const
    {
        Strings out;
        for (const std::string& l : lines)
            if (layerOf(l) == layer)
                out.push_back(l);
        return out;
    }
    int yStart() const
    {
        int mx, y, w, b;
        graph->getAttributes(mx, y, w, b);
        return y;
    }
};

TEST(MapDriver, TitleLinesThenTheFirstAxis)
{
    MapRun run(1, 25000);
    run.draw();
    const Strings t = run.texts();
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(textOf(t[0]), "LOCUS1 Physical Map.");
    EXPECT_EQ(pointsOf(t[0]), (Points{{30 + 200 - 60, 10}}));
    EXPECT_EQ(textOf(t[1]), "Annotations GENBANK.");
    EXPECT_EQ(pointsOf(t[1])[0].second, 23);
    // 36 below the titles, then Y10 + Y3 + Y4 + Y5 + Y6.
    EXPECT_EQ(run.yStart(), 36 + 50 + 50 + 20);
    ASSERT_GE(run.lines.size(), 3u);
    EXPECT_EQ(pointsOf(run.lines[2]), (Points{{30, 153}, {30, 159}})) << run.lines[2];
    EXPECT_EQ(tagOf(run.lines[2]), "Axis/0");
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
    for (const std::string& t : run.texts())
        if (pointsOf(t)[0].second < c.axisY)
            ++above;
    EXPECT_EQ(above, c.titleTexts);
    EXPECT_EQ(run.tagged("Title").size(), c.titleTexts);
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
    for (const std::string& l : support::only(run.tagged("Feature"), "Line ")) {
        const Points p = pointsOf(l);
        bar = bar ||
              (penOf(l) == "Magenta3" && p[0].first == 30 && p[1].first == 30 && p[0].second < 300);
    }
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
    EXPECT_TRUE(run.tagged("Feature").empty());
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
    EXPECT_EQ(run.out, "   Promoter: p1                   100-    130  sens  1\n"
                       "       tRNA: t1                   300-    380  sens -1 fonction 0\n"
                       " Terminator: r1                  1000-   1040  sens -1\n");
    EXPECT_EQ(run.count("Blue3"), 2u);    // promoters not drawn: legend only
    EXPECT_EQ(run.count("Brown2"), 4u);   // terminators not drawn: legend only
    EXPECT_EQ(run.count("Magenta3"), 2u + 2u);
    EXPECT_EQ(run.count("Green2"), 2u + 2u);
    EXPECT_NE(run.text("c1"), "");
    EXPECT_NE(run.text(".."), "");   // 80 bases: 3 pixels for the label
    // Only the CDS (second in the list) and the tRNA (third) are drawn.
    std::set<int> drawn;
    for (const std::string& l : run.tagged("Feature"))
        drawn.insert(itemOf(l));
    EXPECT_EQ(drawn, (std::set<int>{2, 3}));
}

TEST(MapDriver, FeatureReducedToNothingIsReported)
{
    // A window of one base: a feature across it clips to no length.
    MapRun run(100, 100);
    run.seq.addFeature(new CDS("g", 50, 150, 1, 0));
    run.draw();
    EXPECT_EQ(run.err, "\n Feature non representable:\n");
    EXPECT_EQ(run.out, "        Cds: g                    100-    100  sens  1 fonction 0\n");
    EXPECT_EQ(run.text("g"), "");
    EXPECT_TRUE(run.tagged("Feature").empty());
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
    ASSERT_NE(run.text("30001"), "");
    EXPECT_EQ(pointsOf(run.text("30001"))[0].second, 156 + 2 * 150 + 8);
}

struct BarCase {
    int bpl, grad, width;
    int length;
    const char* label;
};

void PrintTo(const BarCase& c, std::ostream* os)
{
    *os << c.bpl << " " << c.grad << " " << c.width;
}

class ScaleBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(ScaleBar, LengthAndLabel)
{
    const BarCase& c = GetParam();
    MapRun run(1, 3 * c.bpl, c.bpl, c.grad, 1, 0, c.width);
    run.draw();
    const Strings& u = run.lines;
    ASSERT_GE(u.size(), 6u);
    // The bar, its two end ticks, its label, then the closing blank text.
    const Strings bar(u.end() - 5, u.end());
    EXPECT_EQ(run.tagged("ScaleBar"), bar);
    const int y = pointsOf(bar[0])[0].second;
    EXPECT_EQ(bar[0].rfind("Line ", 0), 0u) << bar[0];
    EXPECT_EQ(pointsOf(bar[0]), (Points{{30, y}, {30 + c.length, y}}));
    EXPECT_EQ(pointsOf(bar[1]), (Points{{30, y - 1}, {30, y + 1}}));
    EXPECT_EQ(pointsOf(bar[2]), (Points{{30 + c.length, y - 1}, {30 + c.length, y + 1}}));
    EXPECT_EQ(textOf(bar[3]), c.label);
    EXPECT_EQ(pointsOf(bar[3]), (Points{{30 + c.length + 15, y}}));
    EXPECT_EQ(bar[4].rfind("Text \" \" pts=(30,", 0), 0u) << bar[4];
    EXPECT_EQ(penOf(bar[4]), "White");
    EXPECT_NE(bar[4].find(" size=12 "), std::string::npos) << bar[4];
    EXPECT_EQ(pointsOf(bar[4])[0].second, y + 15);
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
    run.results.clear();
    support::Results records(3);
    for (int p = 1; p <= 200; ++p)
        records.record(p <= 100 ? std::vector<double>{0.2, 0.3, 0.5}
                                : std::vector<double>{0.6, 0.3, 0.1});
    run.results.str(records.records());
    run.flags.dessinPr = 1;
    run.draw(1, 1, 3, 0);
    EXPECT_EQ(run.err, "");
    for (const char* c : {"Red", "Blue2", "Green4"})
        EXPECT_GT(run.count(c), 0u) << c;
    EXPECT_EQ(run.count("Magenta4"), 0u);
    const std::string legend = run.text("Probabilites : regimes ");
    ASSERT_NE(legend, "");
    EXPECT_EQ(pointsOf(legend), (Points{{30, 130 + 150 + 100 + 45}}));
    EXPECT_EQ(tagOf(legend), "RegimeLegend/0");
    EXPECT_EQ(run.text("Plages : regimes "), "");
    EXPECT_TRUE(run.tagged("Range").empty());
    // The curves' panel: its frames and curves on each of the two lines.
    std::set<int> lines;
    for (const std::string& l : run.tagged("Curve"))
        lines.insert(itemOf(l));
    EXPECT_EQ(lines, (std::set<int>{0, 1}));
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
    EXPECT_NE(run.text("Plages : regimes "), "");
    // Two ranges, numbered from 1, the first red, the second blue.
    std::set<std::string> ranges;
    for (const std::string& l : run.tagged("Range"))
        ranges.insert(tagOf(l) + " " + penOf(l));
    EXPECT_EQ(ranges, (std::set<std::string>{"Range/1 Red", "Range/2 Blue2"}));
}

TEST(MapDriver, NoResultsNoPanelsNoRegimeLegend)
{
    MapRun run(1, 25000);
    run.flags.dessinPl = 1;
    run.flags.printP = 1;
    run.draw(0, 1, 0, 0);
    EXPECT_EQ(run.count("Red"), 0u);
    EXPECT_EQ(run.text("Plages : regimes "), "");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.tagged("Range").empty());
    EXPECT_TRUE(run.tagged("Curve").empty());
    EXPECT_TRUE(run.tagged("RegimeLegend").empty());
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

// ---- the parts of the map, in order ---------------------------------------

// The layers in the order the map draws them.
const Strings LayerOrder = {"Title", "Axis",          "Feature",      "Range",
                            "Curve", "FeatureLegend", "RegimeLegend", "ScaleBar"};

size_t rankOf(const std::string& layer)
{
    return static_cast<size_t>(std::find(LayerOrder.begin(), LayerOrder.end(), layer) -
                               LayerOrder.begin());
}

// Runs of units of one tag, in order: "Layer/item" once per run.
Strings tagRuns(const Strings& lines)
{
    Strings runs;
    for (const std::string& l : lines)
        if (runs.empty() || runs.back() != tagOf(l))
            runs.push_back(tagOf(l));
    return runs;
}

// Checks that the layers come in the map's order, each in one block, and
// that the items within a layer never go back.
void expectLayersInOrder(const Strings& lines)
{
    ASSERT_FALSE(lines.empty());
    size_t rank = 0;
    int item = 0;
    for (const std::string& l : lines) {
        const size_t r = rankOf(layerOf(l));
        ASSERT_LT(r, LayerOrder.size()) << "untagged unit: " << l;
        ASSERT_GE(r, rank) << "layer out of order: " << l;
        if (r > rank)
            item = itemOf(l);
        ASSERT_GE(itemOf(l), item) << "item out of order: " << l;
        rank = r;
        item = itemOf(l);
    }
}

// The features of a GenBank file in file order, as the map numbers them.
struct FileFeatures {
    SequenceGFX seq;
    explicit FileFeatures(const std::string& path)
    {
        SequenceGB gb;
        gb.setSequence(&seq);
        std::ifstream in(path);
        OutErrCapture quiet;
        EXPECT_EQ(gb.readSequence(in), 0) << path;
    }
};

// A map of a GenBank file drawn by the driver with the run's default bands:
// the window start..stop over lines of bpl bases.
struct FileMap : MapRun {
    // memoryFeatures and memoryUnits: how many features and units are kept
    // as objects (-1: as many as by default).
    FileMap(const std::string& path, int start, int stop, int bpl, int memoryFeatures = -1,
            int memoryUnits = -1)
        : MapRun(start, stop, bpl, bpl / 10)
    {
        if (memoryFeatures >= 0)
            seq.setMemoryFeatures(memoryFeatures);
        if (memoryUnits >= 0)
            image->setMemoryUnits(memoryUnits);
        SequenceGB gb;
        gb.setSequence(&seq);
        std::ifstream in(path);
        OutErrCapture quiet;
        EXPECT_EQ(gb.readSequence(in), 0) << path;
    }
};

TEST(MapLayers, TitleAxesFeaturesLegendAndBarInOrder)
{
    FileMap map(dataFile("NC_005816.gb"), 1, 9609, 5000);
    map.draw();
    expectLayersInOrder(map.lines);
    const Strings runs = tagRuns(map.lines);
    ASSERT_GE(runs.size(), 6u);
    EXPECT_EQ(Strings(runs.begin(), runs.begin() + 4),
              (Strings{"Title/1", "Title/2", "Axis/0", "Axis/1"}));
    EXPECT_EQ(Strings(runs.end() - 2, runs.end()), (Strings{"FeatureLegend/0", "ScaleBar/0"}));
    // Each part in one block, a feature's glyph too.
    std::set<std::string> seen;
    for (const std::string& r : runs) {
        EXPECT_TRUE(seen.insert(r).second) << r << " drawn in two pieces";
    }
}

TEST(MapLayers, FeaturesNumberedByTheirPlaceInTheFile)
{
    const int start = 1001, stop = 8000;
    FileMap map(dataFile("NC_005816.gb"), start, stop, 4000);
    map.draw();
    // What the numbers should be: every feature read counts, drawn or not.
    FileFeatures file(dataFile("NC_005816.gb"));
    std::vector<int> expected;
    int number = 0;
    for (Feature* f = file.seq.firstFeature(); f; f = file.seq.nextFeature()) {
        ++number;
        if (f->start < stop && f->stop > start && f->kindRow >= 0)
            expected.push_back(number);
    }
    ASSERT_GE(expected.size(), 3u);
    ASSERT_LT(expected.size(), static_cast<size_t>(number)) << "the window should leave some out";
    std::vector<int> drawn;
    for (const std::string& r : tagRuns(map.tagged("Feature")))
        drawn.push_back(std::stoi(r.substr(r.find('/') + 1)));
    EXPECT_EQ(drawn, expected);
}

TEST(MapLayers, EveryUnitOfAGlyphCarriesItsFeaturesNumber)
{
    // Each feature drawn alone, with the same geometry and clipped as the
    // driver clips it, gives exactly the map's units of its number.
    const int start = 1001, stop = 8000;
    FileMap map(dataFile("NC_005816.gb"), start, stop, 4000);
    map.draw();
    FileFeatures file(dataFile("NC_005816.gb"));
    int number = 0;
    int glyphs = 0;
    for (Feature* f = file.seq.firstFeature(); f; f = file.seq.nextFeature()) {
        ++number;
        Strings want;
        if (f->start < stop && f->stop > start && f->kindRow >= 0) {
            if (f->stop > stop)
                f->stop = stop;
            if (f->start < start)
                f->start = start;
            f->length = f->stop - f->start;
            support::Canvas alone;
            alone.image->setTag({Layer::Feature, number});
            f->Draw(alone.image, map.graph, start, stop, map.seq.getAxe());
            want = support::dump(*alone.image);
            ++glyphs;
        }
        Strings got;
        for (const std::string& l : map.tagged("Feature"))
            if (itemOf(l) == number)
                got.push_back(l);
        EXPECT_EQ(got, want) << "feature " << number << " " << f->name;
        for (const std::string& l : got)
            EXPECT_EQ(penOf(l), kinds::row(f->kindRow).colour) << l;
    }
    EXPECT_GE(glyphs, 3);
}

struct SpillCase {
    int memoryFeatures, memoryUnits;
};

void PrintTo(const SpillCase& c, std::ostream* os)
{
    *os << c.memoryFeatures << " features, " << c.memoryUnits << " units kept";
}

class MapSpilled : public ::testing::TestWithParam<SpillCase> {};

TEST_P(MapSpilled, SameUnitsAndTagsAsKeptInMemory)
{
    // Features read back from their records keep their numbers; units read
    // back from theirs keep their tags.
    const SpillCase& c = GetParam();
    FileMap kept(dataFile("NC_005816.gb"), 1001, 8000, 4000);
    kept.draw();
    FileMap spilled(dataFile("NC_005816.gb"), 1001, 8000, 4000, c.memoryFeatures, c.memoryUnits);
    spilled.draw();
    if (c.memoryFeatures >= 0) {
        EXPECT_GT(spilled.seq.storedFeatures(), 0);
    }
    if (c.memoryUnits >= 0) {
        EXPECT_GT(spilled.image->spilledUnits(), 0);
    }
    EXPECT_EQ(spilled.out, kept.out);
    EXPECT_EQ(spilled.err, kept.err);
    EXPECT_EQ(spilled.lines, kept.lines);
}

INSTANTIATE_TEST_SUITE_P(Stores, MapSpilled,
                         ::testing::Values(SpillCase{0, -1}, SpillCase{3, -1}, SpillCase{-1, 0},
                                           SpillCase{-1, 20}, SpillCase{2, 40}));

// ---- whole runs, drawn in-process ----------------------------------------

// What a whole run drew, kept by the writer the run is given instead of
// the GIF file.
struct Drawn {
    std::string shapes;
    int width = 0, height = 0;
};
Drawn* drawnNow = nullptr;

void keepShapes(IMAGE& image, const char*)
{
    drawnNow->shapes = support::dumpText(image);
    drawnNow->width = image.width;
    drawnNow->height = image.height;
}

struct WholeRun {
    int status = -1;
    std::string out, err;
    Drawn drawn;
    Strings lines;
    explicit WholeRun(std::vector<std::string> args)
    {
        args.insert(args.begin(), "varnel");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        drawnNow = &drawn;
        {
            OutErrCapture c;
            status = varnelRun(static_cast<int>(args.size()), argv.data(), keepShapes);
            out = c.out();
            err = c.err();
        }
        drawnNow = nullptr;
        std::istringstream in(drawn.shapes);
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
    }
};

// Results for NC_005816 (9609 bases) of a model of 3 regimes: within bases
// 1001 to 3000, five ranges led by regimes 1, 2, 3, 1 and 2.
std::string plasmidResults()
{
    return support::Results(3)
        .title("Segmentation de pPCP1")
        .length(9609)
        .run(1500, 0)
        .run(700, 1)
        .run(300, 2, 0.7)
        .run(300, 0, 0.6)
        .run(6809, 1)
        .text();
}

TEST(MapRun, PlasmidAloneWithDefaultSettings)
{
    ScratchDir dir;
    WholeRun run({"-gif", dir.file("m.gif"), "-seq", dataFile("NC_005816.gb")});
    ASSERT_EQ(run.status, 0) << run.err;
    // The same picture as the program writes: 438 x 317.
    EXPECT_EQ(run.drawn.width, 438);
    EXPECT_EQ(run.drawn.height, 317);
    expectLayersInOrder(run.lines);
    support::expectGolden("map_plasmid_default", run.drawn.shapes);
}

TEST(MapRun, PlasmidWithRangesAndCurvesOnTwoLines)
{
    ScratchDir dir;
    const std::string conf = dir.put("conf", "start 1001\nstop 3000\nnlig 2\n");
    const std::string zorv = dir.put("res.zorv", plasmidResults());
    WholeRun run({"-gif", dir.file("m.gif"), "-seq", dataFile("NC_005816.gb"), "-conf", conf,
                  "-zorv", zorv, "-plage", dir.file("ranges")});
    ASSERT_EQ(run.status, 0) << run.err;
    const Strings runs = tagRuns(run.lines);
    expectLayersInOrder(run.lines);
    // Every part of the map is there: two lines of axes and of curves, the
    // ranges one after the other, both legends.
    std::set<std::string> parts(runs.begin(), runs.end());
    for (const char* p :
         {"Title/1", "Title/2", "Axis/0", "Axis/1", "Range/1", "Range/2", "Range/3", "Range/4",
          "Range/5", "Curve/0", "Curve/1", "FeatureLegend/0", "RegimeLegend/0", "ScaleBar/0"})
        EXPECT_EQ(parts.count(p), 1u) << p;
    EXPECT_EQ(parts.count("Axis/2"), 0u);
    EXPECT_EQ(parts.count("Curve/2"), 0u);
    EXPECT_EQ(parts.count("Range/6"), 0u);
    // The ranges as written to the range file, in the regimes' colours.
    std::set<std::string> ranges;
    for (const std::string& l : run.lines)
        if (layerOf(l) == "Range")
            ranges.insert(tagOf(l) + " " + penOf(l));
    EXPECT_EQ(ranges, (std::set<std::string>{"Range/1 Red", "Range/2 Blue2", "Range/3 Green4",
                                             "Range/4 Red", "Range/5 Blue2"}));
    support::expectGolden("map_plasmid_ranges_curves_two_lines", run.drawn.shapes);
}

TEST(MapRun, InProcessRunDrawsWhatTheProgramWrites)
{
    // The picture kept by the in-process run, rendered, is the program's GIF.
    ScratchDir dir;
    const std::string conf = dir.put("conf", "start 1001\nstop 3000\nnlig 2\n");
    const std::string zorv = dir.put("res.zorv", plasmidResults());
    const std::vector<std::string> args = {
        "-seq",   dataFile("NC_005816.gb"), "-conf", conf, "-zorv", zorv,
        "-plage", dir.file("ranges")};
    std::vector<std::string> a1 = {"-gif", dir.file("program.gif")};
    a1.insert(a1.end(), args.begin(), args.end());
    RunResult program = runVarnel(a1);
    ASSERT_EQ(program.status, 0) << program.err;
    const std::string programRanges = readFile(dir.file("ranges"));
    std::vector<std::string> a2 = {"-gif", dir.file("inprocess.gif")};
    a2.insert(a2.end(), args.begin(), args.end());
    std::vector<char*> argv;
    a2.insert(a2.begin(), "varnel");
    for (std::string& a : a2)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    int status;
    std::string out, err;
    {
        OutErrCapture c;
        status = varnelRun(static_cast<int>(a2.size()), argv.data());
        out = c.out();
        err = c.err();
    }
    ASSERT_EQ(status, 0) << err;
    const std::string named = "inprocess.gif";
    ASSERT_NE(out.find(named), std::string::npos) << out;
    out.replace(out.find(named), named.size(), "program.gif");
    EXPECT_EQ(out, program.out);
    EXPECT_EQ(err, program.err);
    EXPECT_EQ(readFile(dir.file("ranges")), programRanges);
    EXPECT_EQ(readFile(dir.file("inprocess.gif")), readFile(dir.file("program.gif")));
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

}   // namespace
