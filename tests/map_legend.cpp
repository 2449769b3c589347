// The feature legend: captions and sample glyphs in rows that wrap at the
// drawing width.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Circle.h"
#include "Image.h"
#include "Point.h"
#include "PolyLine.h"
#include "SequenceGFX.h"
#include "Text.h"
#include "Xaxe.h"

namespace {

struct Legended {
    std::unique_ptr<IMAGE> owner{new IMAGE};
    IMAGE* image = owner.get();
    SequenceGFX gfx;
    int layout[12] = {50, 30, 0, 50, 20, 0, 0, 0, 0, 100, 50, 0};
    int legendX = -1, legendY = -1;
    Legended(int width, int flags = 1, int lastLine = 0, int y = 200)
    {
        gfx.axe = new Xaxe(30, y, width, 1, 1000, lastLine, 100, 10, 150);
        gfx.Legend(image, lastLine, 30, y, flags, flags, flags, flags, flags, flags, legendX,
                   legendY, layout, width);
    }
    // Captions as "text@x,y".
    std::vector<std::string> captions() const
    {
        std::vector<std::string> out;
        for (GraphicUnit* u = image->firstObject; u; u = u->next)
            if (auto* t = dynamic_cast<Text*>(u)) {
                EXPECT_STREQ(t->penColor, "Black");
                EXPECT_EQ(t->size, 10);
                out.push_back(std::string(t->text) + "@" + std::to_string(t->firstPoint->x) +
                              "," + std::to_string(t->firstPoint->y));
            }
        return out;
    }
    // First points of the sample glyphs (everything but the captions and
    // the second shape of a terminator), as "x,y".
    std::vector<std::string> anchors(const char* color) const
    {
        std::vector<std::string> out;
        for (GraphicUnit* u = image->firstObject; u; u = u->next)
            if (!dynamic_cast<Text*>(u) && std::strcmp(u->penColor, color) == 0 &&
                !dynamic_cast<Circle*>(u) && !dynamic_cast<PolyLine*>(u))
                out.push_back(std::to_string(u->firstPoint->x) + "," +
                              std::to_string(u->firstPoint->y));
        return out;
    }
    std::vector<std::string> polylineStarts(const char* color) const
    {
        std::vector<std::string> out;
        for (GraphicUnit* u = image->firstObject; u; u = u->next)
            if (dynamic_cast<PolyLine*>(u) && std::strcmp(u->penColor, color) == 0)
                out.push_back(std::to_string(u->firstPoint->x) + "," +
                              std::to_string(u->firstPoint->y));
        return out;
    }
};

using Strings = std::vector<std::string>;

TEST(Legend, WidthFourHundred)
{
    Legended l(400);
    EXPECT_EQ(l.captions(),
              (Strings{"Promoteur : @30,300", "(5'->3')@108,300", "(3'->5')@174,300",
                       "Terminateur : @234,300", "(5'->3')@324,300", "(3'->5')@390,300",
                       "CDS : @30,315", "ARNm : @102,315", "ARNt : @174,315", "ARNr : @246,315",
                       "Repetitions : @318,315", "Fonction : inconnue @30,330",
                       "connue @174,330", "Genes avec introns : @240,330"}));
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
    EXPECT_EQ(l.polylineStarts("DimGrey"),
              (Strings{"150,332", "216,332", "366,330", "382,332"}));
    EXPECT_EQ(l.legendX, 396);
    EXPECT_EQ(l.legendY, 345);
}

TEST(Legend, SamplesAreFilledByFunction)
{
    Legended l(400);
    std::vector<int> dimFilled;
    for (GraphicUnit* u = l.image->firstObject; u; u = u->next)
        if (dynamic_cast<PolyLine*>(u) && std::strcmp(u->penColor, "DimGrey") == 0)
            dimFilled.push_back(u->filled);
    EXPECT_EQ(dimFilled, (std::vector<int>{0, 1, 1, 1}));
    int solid = 0, hollow = 0;
    for (GraphicUnit* u = l.image->firstObject; u; u = u->next)
        if (dynamic_cast<Circle*>(u))
            (u->filled ? solid : hollow)++;
    EXPECT_EQ(solid, 1);
    EXPECT_EQ(hollow, 1);
}

TEST(Legend, WidthThreeHundredFiftyWraps)
{
    Legended l(350);
    EXPECT_EQ(l.captions(),
              (Strings{"Promoteur : @30,300", "(5'->3')@108,300", "(3'->5')@174,300",
                       "Terminateur : @30,315", "(5'->3')@120,315", "(3'->5')@186,315",
                       "CDS : @30,330", "ARNm : @102,330", "ARNt : @174,330", "ARNr : @246,330",
                       "Repetitions : @30,345", "Fonction : inconnue @30,360",
                       "connue @174,360", "Genes avec introns : @240,360"}));
    EXPECT_EQ(l.anchors("Brown2"), (Strings{"114,311", "180,311"}));
    EXPECT_EQ(l.legendY, 375);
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

TEST(Legend, NothingWhenNoKindIsDrawn)
{
    Legended l(400, 0, 2, 200);
    EXPECT_EQ(l.image->firstObject, nullptr);
    EXPECT_EQ(l.legendX, 30);
    EXPECT_EQ(l.legendY, 2 * 150 + 200 + 100);
}

TEST(Legend, OneFlagDrawsTheWholeLegend)
{
    std::unique_ptr<IMAGE> owner(new IMAGE);
    IMAGE* image = owner.get();
    SequenceGFX gfx;
    gfx.axe = new Xaxe(30, 200, 400, 1, 1000, 0, 100, 10, 150);
    int layout[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 50, 0};
    int x, y;
    gfx.Legend(image, 0, 30, 200, 0, 0, 0, 0, 0, 1, x, y, layout, 400);
    EXPECT_EQ(image->objectCount, 14 + 2 + 4 + 5 * 2 + 2 * 2 + 4);
    EXPECT_EQ(y, 295);
}

TEST(Legend, SampleColoursOutliveTheCall)
{
    // The shapes name the samples' colours: the samples must stay with the
    // object until the image is written.
    std::unique_ptr<IMAGE> owner(new IMAGE);
    IMAGE* image = owner.get();
    {
        SequenceGFX gfx;
        gfx.axe = new Xaxe(30, 200, 400, 1, 1000, 0, 100, 10, 150);
        int layout[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 50, 0};
        int x, y;
        gfx.Legend(image, 0, 30, 200, 1, 1, 1, 1, 1, 1, x, y, layout, 400);
        EXPECT_EQ(gfx.legendSamples.size(), 12u);
        char name[] = "/tmp/varnel-legend-XXXXXX";
        int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        image->Gif(name);
        std::FILE* f = std::fopen(name, "rb");
        ASSERT_NE(f, nullptr);
        char head[6] = {0};
        EXPECT_EQ(std::fread(head, 1, 6, f), 6u);
        std::fclose(f);
        std::remove(name);
        EXPECT_EQ(std::string(head, 3), "GIF");
    }
}

} // namespace
