// The feature legend: captions and sample glyphs in rows that wrap at the
// drawing width.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Image.h"
#include "SequenceGFX.h"
#include "Xaxe.h"
#include "cli.h"
#include "gif.h"
#include "image.h"
#include "shapes.h"

namespace {

using Strings = std::vector<std::string>;

// The tag the map draws its feature legend under.
const UnitTag LegendTag{Layer::FeatureLegend, 0};

// The first point of a dump line, as "x,y".
std::string firstPoint(const std::string& line)
{
    const size_t open = line.find(" pts=(") + 6;
    return line.substr(open, line.find(')', open) - open);
}

bool hasPen(const std::string& line, const char* color)
{
    return line.find(std::string(" pen=") + color + " ") != std::string::npos;
}

struct Legended {
    support::Canvas canvas;
    IMAGE*& image = canvas.image;
    SequenceGFX gfx;
    int layout[12] = {50, 30, 0, 50, 20, 0, 0, 0, 0, 100, 50, 0};
    int legendX = -1, legendY = -1;
    Strings lines;
    Legended(int width, int flags = 1, int lastLine = 0, int y = 200)
    {
        gfx.axe = new Xaxe(30, y, width, 1, 1000, lastLine, 100, 10, 150);
        image->setTag(LegendTag);
        gfx.Legend(image, lastLine, 30, y, flags, flags, flags, flags, flags, flags, legendX,
                   legendY, layout, width);
        lines = support::dump(*image);
    }
    // Captions as "text@x,y", every one black in the small font.
    Strings captions() const
    {
        Strings out;
        for (const std::string& l : support::only(lines, "Text ")) {
            EXPECT_TRUE(hasPen(l, "Black")) << l;
            EXPECT_NE(l.find(" size=10 "), std::string::npos) << l;
            const size_t close = l.find("\" pts=(");
            out.push_back(l.substr(6, close - 6) + "@" + firstPoint(l));
        }
        return out;
    }
    // First points of the straight lines of a colour: the end bars of the
    // gene samples, the stems of the terminators.
    Strings anchors(const char* color) const
    {
        Strings out;
        for (const std::string& l : support::only(lines, "Line "))
            if (hasPen(l, color))
                out.push_back(firstPoint(l));
        return out;
    }
    // First points of the outlines (boxes too) of a colour.
    Strings polylineStarts(const char* color) const
    {
        Strings out;
        for (const std::string& l : lines)
            if ((l.rfind("PolyLine ", 0) == 0 || l.rfind("Box ", 0) == 0) && hasPen(l, color))
                out.push_back(firstPoint(l));
        return out;
    }
};

TEST(Legend, WidthFourHundred)
{
    Legended l(400);
    EXPECT_EQ(l.captions(),
              (Strings{"Promoteur : @30,300", "(5'->3')@108,300", "(3'->5')@174,300",
                       "Terminateur : @234,300", "(5'->3')@324,300", "(3'->5')@390,300",
                       "CDS : @30,315", "ARNm : @102,315", "ARNt : @174,315", "ARNr : @246,315",
                       "Repetitions : @318,315", "Fonction : inconnue @30,330", "connue @174,330",
                       "Genes avec introns : @240,330"}));
    EXPECT_EQ(l.polylineStarts("Blue3"), (Strings{"102,296", "168,296"}));
    EXPECT_EQ(l.anchors("Brown2"), (Strings{"318,296", "384,296"}));
    // Gene samples: the bar at each sample's x, the band from s to s + 6.
    EXPECT_EQ(l.anchors("Magenta3"), (Strings{"78,310"}));
    EXPECT_EQ(l.anchors("LightBlue"), (Strings{"150,310"}));
    EXPECT_EQ(l.anchors("Green2"), (Strings{"222,310"}));
    EXPECT_EQ(l.anchors("Gold"), (Strings{"294,310"}));
    EXPECT_EQ(l.anchors("Pink2"), (Strings{"402,310"}));
    EXPECT_EQ(l.polylineStarts("Pink2"), (Strings{"402,317"}));
    // DimGrey: unknown function, known function, then the split gene.
    EXPECT_EQ(l.anchors("DimGrey"), (Strings{"150,325", "216,325", "366,325", "373,331"}));
    EXPECT_EQ(l.polylineStarts("DimGrey"), (Strings{"150,332", "216,332", "366,330", "382,332"}));
    EXPECT_EQ(l.legendX, 396);
    EXPECT_EQ(l.legendY, 345);
    // Three rows, none wrapped.
    support::expectGolden("map_legend_width_400_unwrapped", support::dumpText(*l.image));
}

TEST(Legend, SamplesAreFilledByFunction)
{
    Legended l(400);
    Strings dimFilled;
    for (const std::string& s : l.lines)
        if ((s.rfind("PolyLine ", 0) == 0 || s.rfind("Box ", 0) == 0) && hasPen(s, "DimGrey"))
            dimFilled.push_back(s.substr(s.find(" fill="), s.find(" size=") - s.find(" fill=")));
    EXPECT_EQ(dimFilled, (Strings{" fill=Black filled=0", " fill=DimGrey filled=1",
                                  " fill=DimGrey filled=1", " fill=DimGrey filled=1"}));
    // Terminators: a hollow ball for the direct strand, a solid one for the other.
    const Strings balls = support::only(l.lines, "Circle ");
    ASSERT_EQ(balls.size(), 2u);
    EXPECT_NE(balls[0].find(" pen=Brown2 fill=Black filled=0 "), std::string::npos) << balls[0];
    EXPECT_NE(balls[1].find(" pen=Brown2 fill=Brown2 filled=1 "), std::string::npos) << balls[1];
}

TEST(Legend, WidthThreeHundredFiftyWraps)
{
    Legended l(350);
    EXPECT_EQ(l.captions(),
              (Strings{"Promoteur : @30,300", "(5'->3')@108,300", "(3'->5')@174,300",
                       "Terminateur : @30,315", "(5'->3')@120,315", "(3'->5')@186,315",
                       "CDS : @30,330", "ARNm : @102,330", "ARNt : @174,330", "ARNr : @246,330",
                       "Repetitions : @30,345", "Fonction : inconnue @30,360", "connue @174,360",
                       "Genes avec introns : @240,360"}));
    EXPECT_EQ(l.anchors("Brown2"), (Strings{"114,311", "180,311"}));
    EXPECT_EQ(l.legendY, 375);
    // The terminators and the repeats begin rows of their own.
    support::expectGolden("map_legend_width_350_wrapped", support::dumpText(*l.image));
}

TEST(Legend, NarrowDrawingWrapsEveryRow)
{
    Legended l(200);
    Strings got = l.captions();
    ASSERT_EQ(got.size(), 14u);
    EXPECT_EQ(got[3], "Terminateur : @30,315");
    EXPECT_EQ(got[9], "ARNr : @30,345");
    EXPECT_EQ(got[10], "Repetitions : @102,345");
    EXPECT_EQ(got[12], "connue @174,360");
    EXPECT_EQ(got[13], "Genes avec introns : @30,375");
    EXPECT_EQ(l.legendY, 390);
}

TEST(Legend, WrappingMovesRowsNotShapes)
{
    // Whatever the width, the legend is the same shapes: only where they go changes.
    auto kinds = [](const Strings& lines) {
        Strings out;
        for (const std::string& l : lines)
            out.push_back(l.substr(0, l.find(" pts=")) +
                          l.substr(l.find(" pen="), l.find(" ext=") - l.find(" pen=")));
        return out;
    };
    Legended wide(400), middle(350), narrow(200);
    EXPECT_EQ(kinds(middle.lines), kinds(wide.lines));
    EXPECT_EQ(kinds(narrow.lines), kinds(wide.lines));
}

TEST(Legend, EveryShapeCarriesTheLegendTag)
{
    Legended l(350);
    ASSERT_FALSE(l.lines.empty());
    for (const std::string& line : l.lines)
        EXPECT_EQ(line.substr(line.rfind(" tag=")), " tag=FeatureLegend/0") << line;
    EXPECT_EQ(l.image->tag().layer, Layer::FeatureLegend);
}

TEST(Legend, NothingWhenNoKindIsDrawn)
{
    Legended l(400, 0, 2, 200);
    EXPECT_TRUE(l.lines.empty());
    EXPECT_EQ(l.image->objectCount, 0);
    EXPECT_EQ(l.legendX, 30);
    EXPECT_EQ(l.legendY, 2 * 150 + 200 + 100);
}

TEST(Legend, OneFlagDrawsTheWholeLegend)
{
    support::Canvas canvas;
    SequenceGFX gfx;
    gfx.axe = new Xaxe(30, 200, 400, 1, 1000, 0, 100, 10, 150);
    int layout[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 50, 0};
    int x, y;
    gfx.Legend(canvas.image, 0, 30, 200, 0, 0, 0, 0, 0, 1, x, y, layout, 400);
    const int units = 14 + 2 + 4 + 5 * 2 + 2 * 2 + 4;
    EXPECT_EQ(canvas.image->objectCount, units);
    EXPECT_EQ(support::dump(*canvas.image).size(), static_cast<size_t>(units));
    EXPECT_EQ(y, 295);
    // The same legend as with every flag set.
    Legended all(400, 1, 0, 200);
    Strings got = support::dump(*canvas.image);
    for (std::string& l : got)   // drawn here without the map's tag
        l.replace(l.rfind(" tag="), std::string::npos, " tag=FeatureLegend/0");
    EXPECT_EQ(got.size(), all.lines.size());
    for (size_t i = 0; i < got.size() && i < all.lines.size(); ++i) {
        // layout[9] 50 instead of 100: every shape 50 pixels higher.
        int y1 = 0, y2 = 0;
        ASSERT_EQ(std::sscanf(firstPoint(got[i]).c_str(), "%*d,%d", &y1), 1);
        ASSERT_EQ(std::sscanf(firstPoint(all.lines[i]).c_str(), "%*d,%d", &y2), 1);
        EXPECT_EQ(y2 - y1, 50) << got[i];
    }
}

TEST(Legend, SamplesNeedNotOutliveTheCall)
{
    // The shapes hold colour ids, not the samples' names: once the map
    // object and its samples are gone, the legend still has its colours and
    // is written.
    support::Canvas canvas;
    {
        SequenceGFX gfx;
        gfx.axe = new Xaxe(30, 200, 400, 1, 1000, 0, 100, 10, 150);
        int layout[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 50, 0};
        int x, y;
        gfx.Legend(canvas.image, 0, 30, 200, 1, 1, 1, 1, 1, 1, x, y, layout, 400);
    }
    const Strings lines = support::dump(*canvas.image);
    std::multiset<std::string> samples;   // pens of the shapes that are not captions
    for (const std::string& l : lines)
        if (l.rfind("Text ", 0) != 0)
            samples.insert(l.substr(l.find(" pen=") + 5, l.find(" fill=") - l.find(" pen=") - 5));
    // Twelve samples: two promoters, two terminators (stem and ball), five
    // gene kinds, unknown and known function (bar and band each), the split
    // gene (bar, two exons, intron).
    EXPECT_EQ(samples,
              (std::multiset<std::string>{
                  "Blue3",    "Blue3",    "Brown2",    "Brown2",    "Brown2",  "Brown2",
                  "Magenta3", "Magenta3", "LightBlue", "LightBlue", "Green2",  "Green2",
                  "Gold",     "Gold",     "Pink2",     "Pink2",     "DimGrey", "DimGrey",
                  "DimGrey",  "DimGrey",  "DimGrey",   "DimGrey",   "DimGrey", "DimGrey"}));
    ScratchDir dir;
    const std::string name = dir.file("legend.gif");
    canvas.image->Gif(name.c_str());
    const std::string gif = readFile(name);
    ASSERT_GE(gif.size(), 6u);
    EXPECT_EQ(gif.substr(0, 3), "GIF");
    // The samples' colours reach the picture: the stem of the direct
    // promoter, the outline of the known-function band.
    GdImage im = readGif(name);
    ASSERT_NE(im, nullptr);
    auto rgb = [&](int x, int y) {
        const int c = gdImageGetPixel(im.get(), x, y);
        return std::to_string(gdImageRed(im.get(), c)) + "," +
               std::to_string(gdImageGreen(im.get(), c)) + "," +
               std::to_string(gdImageBlue(im.get(), c));
    };
    EXPECT_EQ(rgb(102, 250), "0,0,204");       // Blue3
    EXPECT_EQ(rgb(219, 280), "105,105,105");   // DimGrey
}

}   // namespace
