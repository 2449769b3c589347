// Filled upright rectangles are painted straight into the picture; the
// result must be that of the scratch-image way every other filled outline
// takes (outline, flood of the outside, copy): the same pixels and the same
// palette entries in the same order. The same outline given with its first
// corner repeated is not taken for a rectangle, so it shows what that way
// gives. Units rebuilt from their records paint the same.
#include <gtest/gtest.h>

#include <gd.h>

#include <string>
#include <vector>

#include "Box.h"
#include "Color.h"
#include "GifRenderer.h"
#include "Image.h"
#include "PolyLine.h"

namespace {

struct Raster {
    std::vector<int> pixels;
    std::vector<int> palette;   // r, g, b of each entry
};

struct Rect {
    int x1, y1, x2, y2;
    const char* pen;
    const char* fill;
};

// Draws the rectangles into a raster of 60 x 40 with the colour table of
// an image, as IMAGE::Gif sets it up, either as Boxes or as outlines of
// five points; memoryUnits 0 sends every unit to the records first.
Raster paint(const std::vector<Rect>& rects, bool asBoxes,
             int memoryUnits = IMAGE::DefaultMemoryUnits)
{
    IMAGE* image = new IMAGE();
    image->setMemoryUnits(memoryUnits);
    for (const Rect& r : rects) {
        if (asBoxes) {
            new Box(image, r.x1, r.y1, r.x2, r.y2, r.pen, 0, r.fill);
        } else {
            // The corners of a Box and the first one again: five points.
            const int pts[] = {r.x1, r.y1, r.x2, r.y1, r.x2, r.y2, r.x1, r.y2, r.x1, r.y1, -1};
            new PolyLine(image, pts, r.pen, 0, r.fill);
        }
    }
    gdImagePtr raster = gdImageCreate(60, 40);
    gdImageColorAllocate(raster, 255, 255, 255);
    for (Color* c = image->firstColor; c; c = c->next)
        c->gifIndex = gdImageColorAllocate(raster, c->red, c->green, c->blue);
    GifRenderer renderer(raster, *image);
    image->render(renderer);
    Raster out;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            out.pixels.push_back(gdImageGetPixel(raster, x, y));
    for (int i = 0; i < gdImageColorsTotal(raster); ++i) {
        out.palette.push_back(gdImageRed(raster, i));
        out.palette.push_back(gdImageGreen(raster, i));
        out.palette.push_back(gdImageBlue(raster, i));
    }
    gdImageDestroy(raster);
    delete image;
    return out;
}

}   // namespace

TEST(FilledRectangles, SameAsTheScratchImageWay)
{
    const std::vector<std::vector<Rect>> cases = {
        {{10, 10, 20, 30, "Red", "Yellow"}},
        {{10, 10, 20, 30, "Red", "Red"}},       // the fill's blue one step up: a new entry
        {{5, 5, 9, 9, "Cyan", "Cyan"}},         // blue 255 cannot go up: one step down
        {{3, 3, 3, 3, "Green4", "Green4"}},     // one pixel
        {{3, 3, 4, 9, "Blue2", "Blue2"}},       // two pixels wide: all outline
        {{3, 3, 12, 4, "Magenta4", "Pink"}},    // two pixels high
        {{3, 3, 5, 5, "Black", "Gold"}},        // the smallest with an inside
        {{20, 30, 8, 12, "Red", "Blue"}},       // corners given right to left, bottom to top
        {{-5, -3, 6, 4, "Red", "Red"}},         // partly outside the picture
        {{50, 30, 70, 45, "Blue2", "Green"}},   // partly beyond the right and bottom edges
        {{2, 2, 30, 20, "White", "Red"}},       // a white outline comes out transparent
        {{2, 2, 30, 20, "Red", "White"}},
        // Several, overlapping, each colour pair taking its entries in turn.
        {{1, 1, 40, 8, "Red", "Red"},
         {10, 5, 20, 30, "Blue2", "Blue2"},
         {15, 2, 50, 25, "Green4", "Green4"},
         {0, 0, 59, 39, "Magenta4", "Magenta4"},
         {30, 10, 35, 12, "Red", "Red"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        Raster direct = paint(cases[i], true), scratch = paint(cases[i], false);
        EXPECT_EQ(scratch.palette, direct.palette);
        EXPECT_EQ(scratch.pixels, direct.pixels);
        Raster rebuilt = paint(cases[i], true, 0);
        EXPECT_EQ(rebuilt.palette, direct.palette);
        EXPECT_EQ(rebuilt.pixels, direct.pixels);
        // Something was painted.
        int painted = 0;
        for (int p : direct.pixels)
            painted += p != 0;
        EXPECT_GT(painted, 0);
    }
}
