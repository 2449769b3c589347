// Colours written #rrggbb: kept by the picture that draws them and drawn
// as written in every format (the GIF's palette grown for them, the
// nearest entry once it is full; the SVG's and cairo's exact values), the
// units written out of memory with them; a name that is no colour still
// black, and a picture without them as it always was.
#include <gtest/gtest.h>

#include <gd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "Box.h"
#include "CairoRenderer.h"
#include "Color.h"
#include "ColorTable.h"
#include "Image.h"
#include "Line.h"
#include "OutputFormat.h"
#include "PolyLine.h"
#include "SvgRenderer.h"
#include "Text.h"
#include "cli.h"
#include "gif.h"
#include "image.h"

namespace {

// The GIF of a picture, read back.
GdImage gifOf(IMAGE& image, const ScratchDir& dir)
{
    const std::string path = dir.file("map.gif");
    std::istringstream answers;
    std::ostringstream questions;
    image.Gif(path.c_str(), answers, questions);
    return readGif(path);
}

// The colour of pixel (x, y) as #rrggbb.
std::string pixel(gdImagePtr im, int x, int y)
{
    const int c = gdImageGetPixel(im, x, y);
    char out[24];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", gdImageRed(im, c), gdImageGreen(im, c),
                  gdImageBlue(im, c));
    return out;
}

// Hex colour number i: a spread of distinct colours.
std::string hexColour(int i)
{
    char out[24];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", (i * 37) % 256, (i * 91) % 256, 255 - i % 200);
    return out;
}

}   // namespace

TEST(HexColours, KeptByThePicture)
{
    support::Canvas canvas;
    IMAGE& img = *canvas.image;
    EXPECT_EQ(img.colorCount, 32);
    new Line(canvas.image, 0, 0, 5, 5, "#85dae9");
    new Box(canvas.image, 0, 0, 5, 5, "Red", 1, "#85DAE9");   // another name, another entry
    new Line(canvas.image, 0, 0, 5, 5, "#85dae9");            // kept once
    new Line(canvas.image, 0, 0, 5, 5, "Mauve");              // no colour: black, not kept
    new Line(canvas.image, 0, 0, 5, 5, "#85dae");
    EXPECT_EQ(img.colorCount, 34);
    const Color* c = img.colorOf(colors::idOf("#85dae9"));
    EXPECT_EQ(c->red, 133);
    EXPECT_EQ(c->green, 218);
    EXPECT_EQ(c->blue, 233);
    EXPECT_STREQ(c->name, "#85dae9");
    EXPECT_EQ(img.getColor("#85dae9"), c);
    EXPECT_EQ(img.colorOf(colors::idOf("#85DAE9"))->blue, 233);
    EXPECT_EQ(img.colorOf(colors::idOf("Mauve")), img.firstColor);
    EXPECT_EQ(img.colorOf(colors::idOf("#85dae")), img.firstColor);
    // Another picture keeps its own.
    support::Canvas other;
    EXPECT_EQ(other.image->colorOf(colors::idOf("#85dae9")), other.image->firstColor);
}

TEST(HexColours, HexRgb)
{
    struct Case {
        const char* text;
        bool ok;
        int r, g, b;
    };
    const std::vector<Case> cases = {
        {"#000000", true, 0, 0, 0},  {"#FfA500", true, 255, 165, 0}, {"#0a0B0c", true, 10, 11, 12},
        {"#12345", false, 0, 0, 0},  {"#1234567", false, 0, 0, 0},   {"123456", false, 0, 0, 0},
        {"#12345g", false, 0, 0, 0}, {"", false, 0, 0, 0},           {nullptr, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int r = -1, g = -1, b = -1;
        EXPECT_EQ(colors::hexRgb(c.text, r, g, b), c.ok) << (c.text ? c.text : "null");
        if (c.ok) {
            EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{c.r, c.g, c.b})) << c.text;
        }
    }
}

// In the GIF, kept in memory or written out of it: the exact colour, for
// lines, filled outlines and boxes, and texts.
TEST(HexColours, DrawnAsWrittenInTheGif)
{
    for (int memory : {IMAGE::DefaultMemoryUnits, 0}) {
        support::Canvas canvas;
        canvas.image->setMemoryUnits(memory);
        new Line(canvas.image, 2, 2, 40, 2, "#85dae9");
        const int pts[] = {2, 10, 30, 10, 16, 24, -1};
        new PolyLine(canvas.image, pts, "#123456", 1, "#123456");
        new Box(canvas.image, 2, 30, 20, 40, "#ff8800", 1, "#00ab00");
        new Text(canvas.image, 2, 60, "TTTT", "#aa00aa", 10);
        new Line(canvas.image, 2, 70, 40, 70, "Magenta3");
        ScratchDir dir;
        GdImage im = gifOf(*canvas.image, dir);
        ASSERT_TRUE(im) << memory;
        EXPECT_EQ(pixel(im.get(), 20, 2), "#85dae9") << memory;
        EXPECT_EQ(pixel(im.get(), 2, 10), "#123456") << memory;
        // Filled in its own pen colour: the fill's blue one step up, as the
        // GIF has always drawn it.
        EXPECT_EQ(pixel(im.get(), 16, 12), "#123457") << memory;
        EXPECT_EQ(pixel(im.get(), 2, 30), "#ff8800") << memory;
        EXPECT_EQ(pixel(im.get(), 10, 35), "#00ab00") << memory;
        EXPECT_EQ(pixel(im.get(), 20, 70), "#cc00cc") << memory;
        int text = 0;
        for (int x = 0; x < 30; ++x)
            for (int y = 50; y < 66; ++y)
                text += pixel(im.get(), x, y) == "#aa00aa";
        EXPECT_GT(text, 10) << memory;
        // White, the table, then the colours kept.
        EXPECT_GE(gdImageColorsTotal(im.get()), 33 + 5) << memory;
    }
}

// Past gd's 256 entries a colour is drawn as the nearest the palette has;
// the picture is written all the same.
TEST(HexColours, FullPaletteTakesTheNearest)
{
    support::Canvas canvas;
    const int n = 300;
    for (int i = 0; i < n; ++i)
        new Line(canvas.image, 0, i, 10, i, hexColour(i).c_str());
    EXPECT_EQ(canvas.image->colorCount, 32 + n);
    ScratchDir dir;
    GdImage im = gifOf(*canvas.image, dir);
    ASSERT_TRUE(im);
    EXPECT_EQ(gdImageColorsTotal(im.get()), 256);
    // White and the table take 33 entries: 223 colours are exact.
    for (int i : {0, 100, 222})
        EXPECT_EQ(pixel(im.get(), 5, i), hexColour(i)) << i;
    for (int i = 223; i < n; ++i) {
        const int want =
            gdImageColorClosest(im.get(), (i * 37) % 256, (i * 91) % 256, 255 - i % 200);
        EXPECT_EQ(gdImageGetPixel(im.get(), 5, i), want) << i;
    }
}

// The vector formats draw the exact colour.
TEST(HexColours, DrawnAsWrittenInTheVectorFormats)
{
    support::Canvas canvas;
    new Line(canvas.image, 2, 2, 40, 2, "#85dae9", 3);
    new Box(canvas.image, 2, 10, 30, 30, "#123456", 1, "#00ab00");
    ScratchDir dir;
    const std::string svg = dir.file("map.svg");
    ASSERT_TRUE(writeSvg(*canvas.image, svg, DrawingOptions()));
    const std::string text = readFile(svg);
    EXPECT_NE(text.find("stroke=\"#85dae9\""), std::string::npos) << text;
    EXPECT_NE(text.find("stroke=\"#123456\""), std::string::npos) << text;
    EXPECT_NE(text.find("fill=\"#00ab00\""), std::string::npos) << text;

    DrawingOptions scaled;
    scaled.scale = 2;
    const std::string png = dir.file("map.png");
    ASSERT_TRUE(writeCairo(*canvas.image, OutputFormat::Png, png, scaled));
    GdImage im = readPng(png);
    ASSERT_TRUE(im);
    EXPECT_EQ(pixel(im.get(), 40, 5), "#85dae9");
    EXPECT_EQ(pixel(im.get(), 30, 40), "#00ab00");
}
