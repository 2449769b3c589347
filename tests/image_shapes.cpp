// The shapes of the image library: what each constructor records (points,
// attributes, extent), the base unit's setters and listing, and the pixels
// each shape leaves in the GIF once read back with gd.
#include <gtest/gtest.h>

#include <gd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Box.h"
#include "Circle.h"
#include "Color.h"
#include "ColorTable.h"
#include "GraphicUnit.h"
#include "Image.h"
#include "Line.h"
#include "Point.h"
#include "PolyLine.h"
#include "Text.h"
#include "capture.h"
#include "cli.h"
#include "gif.h"
#include "image.h"
#include "shapes.h"

namespace {

// The texts of the Text units of a picture, in order.
std::vector<std::string> textsOf(IMAGE& image)
{
    std::vector<std::string> texts;
    image.forEachUnit([&](GraphicUnit& u) {
        if (auto* t = dynamic_cast<Text*>(&u))
            texts.push_back(t->text);
    });
    return texts;
}

// ---------------------------------------------------------------------------
// The base unit

TEST(GraphicUnitTest, NewUnitListing)
{
    GraphicUnit u;
    CoutCapture cap;
    u.printAttribut();
    EXPECT_EQ(cap.str(), "--------------\n"
                         "MaxX = 0 MaxY = 0\n"
                         "MinX = 10000 MinY = 10000\n"
                         "Taille = 1\n"
                         "Couleur = Black\n"
                         "--------------\n");
    EXPECT_EQ(u.firstPoint, nullptr);
    EXPECT_EQ(u.lastPoint, nullptr);
    EXPECT_TRUE(u.URL.empty());
    EXPECT_EQ(u.image, nullptr);
    EXPECT_EQ(u.tag.layer, Layer::None);
    EXPECT_EQ(u.tag.item, 0);
    // Pen and fill both start as the default pen colour.
    EXPECT_EQ(u.pen, colors::Black);
    EXPECT_EQ(u.fill, colors::Black);
    EXPECT_EQ(
        support::describe(u),
        "Unit pts= pen=Black fill=Black filled=0 size=1 dash=0 ext=10000,10000-0,0 tag=None/0");
}

TEST(GraphicUnitTest, ListingWithFillAndDash)
{
    GraphicUnit u;
    u.addPoint(3, 4);
    u.setSize(3);
    u.setFillColor("Red");
    u.setDash(4);
    u.setPenColor("Gold");
    CoutCapture cap;
    u.printAttribut();
    EXPECT_EQ(cap.str(), "--------------\n"
                         "MaxX = 4 MaxY = 5\n"
                         "MinX = 3 MinY = 4\n"
                         "Taille = 3\n"
                         "Filled = true\n"
                         "Filled Color =Red\n"
                         "DashSize = 4\n"
                         "Couleur = Gold\n"
                         "--------------\n");
}

TEST(GraphicUnitTest, ListingNamesColoursOutsideTheTable)
{
    GraphicUnit u;
    u.setFillColor("Mauve");
    u.setPenColor("Lilac");
    CoutCapture cap;
    u.printAttribut();
    EXPECT_EQ(cap.str(), "--------------\n"
                         "MaxX = 0 MaxY = 0\n"
                         "MinX = 10000 MinY = 10000\n"
                         "Taille = 1\n"
                         "Filled = true\n"
                         "Filled Color =Mauve\n"
                         "Couleur = Lilac\n"
                         "--------------\n");
}

TEST(GraphicUnitTest, AddPointGrowsExtentsAgainstThePreviousValues)
{
    GraphicUnit origin;
    origin.addPoint(0, 0);
    EXPECT_EQ(origin.MaxX, 0);
    EXPECT_EQ(origin.MaxY, 0);
    EXPECT_EQ(origin.MinX, 0);
    EXPECT_EQ(origin.MinY, 0);

    GraphicUnit u;
    u.addPoint(5, 0);
    EXPECT_EQ(u.MaxX, 6);
    u.addPoint(6, 0);   // 6 is not beyond 6
    EXPECT_EQ(u.MaxX, 6);
    u.addPoint(7, 2);
    EXPECT_EQ(u.MaxX, 8);
    EXPECT_EQ(u.MaxY, 3);
    EXPECT_EQ(u.MinX, 5);
    EXPECT_EQ(u.MinY, 0);

    // The size in force is added: with size 3 a point moves MaxX 3 further.
    GraphicUnit wide;
    wide.setSize(3);
    wide.addPoint(10, 10);
    EXPECT_EQ(wide.MaxX, 13);
    EXPECT_EQ(wide.MaxY, 13);

    // Points at 10000 or beyond keep the minimum at 10000.
    GraphicUnit far;
    far.addPoint(10000, 20000);
    EXPECT_EQ(far.MinX, 10000);
    EXPECT_EQ(far.MinY, 10000);

    // Points are kept in order of addition.
    std::vector<std::pair<int, int>> pts;
    for (Point* p = u.firstPoint; p; p = p->next)
        pts.emplace_back(p->x, p->y);
    EXPECT_EQ(pts, (std::vector<std::pair<int, int>>{{5, 0}, {6, 0}, {7, 2}}));
    EXPECT_EQ(u.lastPoint->x, 7);
}

TEST(GraphicUnitTest, ManyPointsAreChainedInOrder)
{
    // The first points live in the unit, the others are allocated: the
    // chain runs through both, and the unit frees what it allocated.
    GraphicUnit u;
    for (int i = 0; i < 9; ++i)
        u.addPoint(i, 2 * i);
    std::vector<std::pair<int, int>> pts;
    for (Point* p = u.firstPoint; p; p = p->next)
        pts.emplace_back(p->x, p->y);
    ASSERT_EQ(pts.size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(pts[static_cast<size_t>(i)], std::make_pair(i, 2 * i));
    EXPECT_EQ(u.lastPoint->x, 8);
    EXPECT_EQ(u.lastPoint->next, nullptr);
}

TEST(GraphicUnitTest, Setters)
{
    GraphicUnit u;
    u.setSize(0);
    EXPECT_EQ(u.size, 1);
    u.setSize(-2);   // stored as given
    EXPECT_EQ(u.size, -2);
    u.setSize(5);
    EXPECT_EQ(u.size, 5);

    u.setDash(4);
    u.setDash(0);
    EXPECT_EQ(u.dash, 4);

    u.setURL("http://a");
    u.setURL(nullptr);
    EXPECT_EQ(u.URL, "http://a");

    u.setFillColor("Red");
    EXPECT_EQ(u.filled, 1);
    u.setFillColor(nullptr);
    EXPECT_EQ(u.filled, 0);
    EXPECT_STREQ(u.fillColor(), "Red");
    EXPECT_EQ(u.fill, colors::idOf("Red"));

    u.setPenColor("Blue");
    EXPECT_STREQ(u.penColor(), "Blue");
    EXPECT_EQ(u.pen, colors::idOf("Blue"));
    u.setPenColor(nullptr);
    EXPECT_STREQ(u.penColor(), "Black");
    EXPECT_EQ(u.pen, colors::Black);
}

TEST(GraphicUnitTest, ColourNamesAreNotBorrowed)
{
    // A unit keeps the id of the name it was given, not the caller's text:
    // the text may change or go once the setter has returned.
    GraphicUnit u;
    {
        std::string pen = "Green";
        std::string fill = "Teal-ish";   // outside the table
        u.setPenColor(pen.c_str());
        u.setFillColor(fill.c_str());
        pen[0] = 'X';
        fill.assign("overwritten, then freed");
    }
    EXPECT_STREQ(u.penColor(), "Green");
    EXPECT_STREQ(u.fillColor(), "Teal-ish");
    EXPECT_EQ(u.pen, colors::idOf("Green"));
    EXPECT_EQ(u.fill, colors::idOf("Teal-ish"));
    EXPECT_FALSE(colors::inTable(u.fill));

    // The name read back is the same text whatever buffer it was made from.
    char other[] = "Teal-ish";
    u.setPenColor(other);
    EXPECT_EQ(u.pen, u.fill);
    other[0] = 'Z';
    EXPECT_STREQ(u.penColor(), "Teal-ish");
}

// ---------------------------------------------------------------------------
// Constructors: points, attributes and extent of each member of each family

struct ShapeCase {
    const char* label;
    std::function<void(IMAGE*&)> make;
    const char* expected;
};

const std::string longText(250, 'x');

const ShapeCase kShapes[] = {
    // Line: geometry, then pen, size, dash, url.
    {"line", [](IMAGE*& i) { new Line(i, 10, 20, 110, 20); },
     "Line pts=(10,20)(110,20) pen=Black fill=Black filled=0 size=1 dash=0 ext=10,20-111,21 tag=None/0"},
    {"line pen", [](IMAGE*& i) { new Line(i, 10, 20, 110, 20, "Red"); },
     "Line pts=(10,20)(110,20) pen=Red fill=Black filled=0 size=1 dash=0 ext=10,20-111,21 tag=None/0"},
    // The size is set after the points: the extent still counts size 1.
    {"line size", [](IMAGE*& i) { new Line(i, 10, 20, 110, 20, "Red", 3); },
     "Line pts=(10,20)(110,20) pen=Red fill=Black filled=0 size=3 dash=0 ext=10,20-111,21 tag=None/0"},
    {"line dash", [](IMAGE*& i) { new Line(i, 10, 20, 110, 20, "Red", 3, 4); },
     "Line pts=(10,20)(110,20) pen=Red fill=Black filled=0 size=3 dash=4 ext=10,20-111,21 tag=None/0"},
    {"line url", [](IMAGE*& i) { new Line(i, 10, 20, 110, 20, "Red", 3, 4, "u"); },
     "Line pts=(10,20)(110,20) pen=Red fill=Black filled=0 size=3 dash=4 ext=10,20-111,21 tag=None/0 url=u"},
    {"line nulls", [](IMAGE*& i) { new Line(i, 10, 20, 110, 20, nullptr, 0, 0, nullptr); },
     "Line pts=(10,20)(110,20) pen=Black fill=Black filled=0 size=1 dash=0 ext=10,20-111,21 tag=None/0"},
    {"line backwards", [](IMAGE*& i) { new Line(i, 110, 20, 10, 5); },
     "Line pts=(110,20)(10,5) pen=Black fill=Black filled=0 size=1 dash=0 ext=10,5-111,21 tag=None/0"},

    // PolyLine: points, then pen, size, fill, dash, url.
    {"triangle",
     [](IMAGE*& i) {
         static const int p[] = {0, 0, 10, 0, 10, 10, -1};
         new PolyLine(i, p);
     },
     "PolyLine n=3 pts=(0,0)(10,0)(10,10) pen=Black fill=Black filled=0 size=1 dash=0 ext=0,0-11,11 tag=None/0"},
    {"triangle pen",
     [](IMAGE*& i) {
         static const int p[] = {0, 0, 10, 0, 10, 10, -1};
         new PolyLine(i, p, "Blue");
     },
     "PolyLine n=3 pts=(0,0)(10,0)(10,10) pen=Blue fill=Black filled=0 size=1 dash=0 ext=0,0-11,11 tag=None/0"},
    {"triangle size",
     [](IMAGE*& i) {
         static const int p[] = {0, 0, 10, 0, 10, 10, -1};
         new PolyLine(i, p, "Blue", 2);
     },
     "PolyLine n=3 pts=(0,0)(10,0)(10,10) pen=Blue fill=Black filled=0 size=2 dash=0 ext=0,0-11,11 tag=None/0"},
    {"triangle fill",
     [](IMAGE*& i) {
         static const int p[] = {0, 0, 10, 0, 10, 10, -1};
         new PolyLine(i, p, "Blue", 2, "Green");
     },
     "PolyLine n=3 pts=(0,0)(10,0)(10,10) pen=Blue fill=Green filled=1 size=2 dash=0 ext=0,0-11,11 tag=None/0"},
    {"triangle dash",
     [](IMAGE*& i) {
         static const int p[] = {0, 0, 10, 0, 10, 10, -1};
         new PolyLine(i, p, "Blue", 2, "Green", 5);
     },
     "PolyLine n=3 pts=(0,0)(10,0)(10,10) pen=Blue fill=Green filled=1 size=2 dash=5 ext=0,0-11,11 tag=None/0"},
    {"triangle url",
     [](IMAGE*& i) {
         static const int p[] = {0, 0, 10, 0, 10, 10, -1};
         new PolyLine(i, p, "Blue", 2, "Green", 5, "u");
     },
     "PolyLine n=3 pts=(0,0)(10,0)(10,10) pen=Blue fill=Green filled=1 size=2 dash=5 ext=0,0-11,11 tag=None/0 url=u"},
    // -1 ends the list only where an x is expected.
    {"y of -1",
     [](IMAGE*& i) {
         static const int p[] = {5, -1, 7, 3, -1};
         new PolyLine(i, p);
     },
     "PolyLine n=2 pts=(5,-1)(7,3) pen=Black fill=Black filled=0 size=1 dash=0 ext=5,-1-8,4 tag=None/0"},
    {"no point",
     [](IMAGE*& i) {
         static const int p[] = {-1};
         new PolyLine(i, p);
     },
     "PolyLine n=0 pts= pen=Black fill=Black filled=0 size=1 dash=0 ext=10000,10000-0,0 tag=None/0"},

    // Box: corners, then pen, size, fill, dash, url.
    {"box", [](IMAGE*& i) { new Box(i, 10, 10, 20, 30); },
     "Box n=4 pts=(10,10)(20,10)(20,30)(10,30) pen=Black fill=Black filled=0 size=1 dash=0 ext=10,10-21,31 tag=None/0"},
    {"box pen", [](IMAGE*& i) { new Box(i, 10, 10, 20, 30, "Red"); },
     "Box n=4 pts=(10,10)(20,10)(20,30)(10,30) pen=Red fill=Black filled=0 size=1 dash=0 ext=10,10-21,31 tag=None/0"},
    {"box size", [](IMAGE*& i) { new Box(i, 10, 10, 20, 30, "Red", 3); },
     "Box n=4 pts=(10,10)(20,10)(20,30)(10,30) pen=Red fill=Black filled=0 size=3 dash=0 ext=10,10-21,31 tag=None/0"},
    {"box fill", [](IMAGE*& i) { new Box(i, 10, 10, 20, 30, "Red", 1, "Yellow"); },
     "Box n=4 pts=(10,10)(20,10)(20,30)(10,30) pen=Red fill=Yellow filled=1 size=1 dash=0 ext=10,10-21,31 tag=None/0"},
    {"box dash", [](IMAGE*& i) { new Box(i, 10, 10, 20, 30, "Red", 1, "Yellow", 4); },
     "Box n=4 pts=(10,10)(20,10)(20,30)(10,30) pen=Red fill=Yellow filled=1 size=1 dash=4 ext=10,10-21,31 tag=None/0"},
    {"box url", [](IMAGE*& i) { new Box(i, 10, 10, 20, 30, "Red", 1, "Yellow", 4, "u"); },
     "Box n=4 pts=(10,10)(20,10)(20,30)(10,30) pen=Red fill=Yellow filled=1 size=1 dash=4 ext=10,10-21,31 tag=None/0 url=u"},
    // Corners given the other way round: same four corners in the same order.
    {"box reversed", [](IMAGE*& i) { new Box(i, 20, 30, 10, 10, "Red", 0, "Red"); },
     "Box n=4 pts=(20,30)(10,30)(10,10)(20,10) pen=Red fill=Red filled=1 size=1 dash=0 ext=10,10-21,31 tag=None/0"},

    // Circle: centre and radius, then pen, size, fill, dash, url; the
    // extent is the radius plus the size around the centre.
    {"circle", [](IMAGE*& i) { new Circle(i, 50, 50, 5); },
     "Circle r=5 a=0-360 pts=(50,50) pen=Black fill=Black filled=0 size=1 dash=0 ext=44,44-56,56 tag=None/0"},
    {"circle pen", [](IMAGE*& i) { new Circle(i, 50, 50, 5, "Red"); },
     "Circle r=5 a=0-360 pts=(50,50) pen=Red fill=Black filled=0 size=1 dash=0 ext=44,44-56,56 tag=None/0"},
    {"circle size", [](IMAGE*& i) { new Circle(i, 50, 50, 5, "Red", 3); },
     "Circle r=5 a=0-360 pts=(50,50) pen=Red fill=Black filled=0 size=3 dash=0 ext=42,42-58,58 tag=None/0"},
    {"circle fill", [](IMAGE*& i) { new Circle(i, 50, 50, 5, "Red", 0, "Yellow"); },
     "Circle r=5 a=0-360 pts=(50,50) pen=Red fill=Yellow filled=1 size=1 dash=0 ext=44,44-56,56 tag=None/0"},
    {"circle dash", [](IMAGE*& i) { new Circle(i, 50, 50, 5, "Red", 2, "Yellow", 8); },
     "Circle r=5 a=0-360 pts=(50,50) pen=Red fill=Yellow filled=1 size=2 dash=8 ext=43,43-57,57 tag=None/0"},
    {"circle url", [](IMAGE*& i) { new Circle(i, 50, 50, 5, "Red", 2, "Yellow", 8, "u"); },
     "Circle r=5 a=0-360 pts=(50,50) pen=Red fill=Yellow filled=1 size=2 dash=8 ext=43,43-57,57 tag=None/0 url=u"},

    // Text: anchor and text, then pen, size, url. MaxX counts 6 pixels a
    // character whatever the size; MaxY stays at the anchor row plus one.
    {"text", [](IMAGE*& i) { new Text(i, 100, 40, "ABC"); },
     "Text \"ABC\" pts=(100,40) pen=Black fill=Black filled=0 size=1 dash=0 ext=100,40-118,41 tag=None/0"},
    {"text pen", [](IMAGE*& i) { new Text(i, 100, 40, "ABC", "Red"); },
     "Text \"ABC\" pts=(100,40) pen=Red fill=Black filled=0 size=1 dash=0 ext=100,40-118,41 tag=None/0"},
    {"text size", [](IMAGE*& i) { new Text(i, 100, 40, "ABC", "Black", 10); },
     "Text \"ABC\" pts=(100,40) pen=Black fill=Black filled=0 size=10 dash=0 ext=100,40-118,41 tag=None/0"},
    {"text large", [](IMAGE*& i) { new Text(i, 100, 40, "ABC", "Black", 12, "u"); },
     "Text \"ABC\" pts=(100,40) pen=Black fill=Black filled=0 size=12 dash=0 ext=100,40-118,41 tag=None/0 url=u"},
    {"text empty", [](IMAGE*& i) { new Text(i, 100, 40, "", "Black", 9); },
     "Text \"\" pts=(100,40) pen=Black fill=Black filled=0 size=9 dash=0 ext=100,40-100,41 tag=None/0"},
    {"text null size", [](IMAGE*& i) { new Text(i, 100, 40, "ABC", nullptr, 0, nullptr); },
     "Text \"ABC\" pts=(100,40) pen=Black fill=Black filled=0 size=1 dash=0 ext=100,40-118,41 tag=None/0"},
};

TEST(ShapeConstructors, PointsAttributesAndExtent)
{
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.label);
        support::Canvas canvas;
        IMAGE* img = canvas.image;
        c.make(img);
        EXPECT_EQ(img, canvas.image);   // the constructor leaves the pointer alone
        ASSERT_EQ(img->objectCount, 1);
        int seen = 0;
        img->forEachUnit([&](GraphicUnit& u) {
            ++seen;
            EXPECT_EQ(u.image, img);
            EXPECT_EQ(support::describe(u), c.expected);
            // The image grows to the unit's extent (never below 0).
            EXPECT_EQ(img->width, u.MaxX > 0 ? u.MaxX : 0);
            EXPECT_EQ(img->height, u.MaxY > 0 ? u.MaxY : 0);
        });
        EXPECT_EQ(seen, 1);
    }
}

TEST(ShapeConstructors, LongTextIsCutTo199)
{
    support::Canvas canvas;
    new Text(canvas.image, 0, 40, longText.c_str(), "Black", 10);
    // Exactly 199 characters are kept whole.
    const std::string fits(199, 'y');
    new Text(canvas.image, 0, 40, fits.c_str(), "Black", 10);
    EXPECT_EQ(textsOf(*canvas.image), (std::vector<std::string>{std::string(199, 'x'), fits}));
    canvas.image->forEachUnit([](GraphicUnit& u) { EXPECT_EQ(u.MaxX, 6 * 199); });
}

TEST(ShapeConstructors, TextIsCopied)
{
    support::Canvas canvas;
    char buffer[] = "gene";
    new Text(canvas.image, 5, 15, buffer, "Black", 10);
    buffer[0] = 'X';
    EXPECT_EQ(textsOf(*canvas.image), std::vector<std::string>{"gene"});
}

TEST(ShapeConstructors, EmptyConstructorsBuildTheBaseOnly)
{
    Line l;
    PolyLine p;
    Box b;
    Circle c;
    Text t;
    for (GraphicUnit* u : std::vector<GraphicUnit*>{&l, &p, &b, &c, &t}) {
        const std::string d = support::describe(*u);
        EXPECT_EQ(
            d.substr(d.find(" pts=")),
            " pts= pen=Black fill=Black filled=0 size=1 dash=0 ext=10000,10000-0,0 tag=None/0");
        EXPECT_EQ(u->image, nullptr);
    }
    EXPECT_EQ(p.nPoints, 0);
    EXPECT_EQ(b.nPoints, 0);
    EXPECT_EQ(c.radius, 0);
    EXPECT_EQ(c.startAngle, 0);
    EXPECT_EQ(c.endAngle, 360);
    EXPECT_STREQ(t.text, "");
    // Drawing one that never joined an image does nothing (no crash).
    GdImage raster(gdImageCreate(10, 10));
    l.Gif(raster.get());
    p.Gif(raster.get());
    b.Gif(raster.get());
    c.Gif(raster.get());
    t.Gif(raster.get());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(gdImageGetPixel(raster.get(), x, y), 0);
}

TEST(ShapeConstructors, UnitsAreListedInOrderOfCreation)
{
    support::Canvas canvas;
    IMAGE* img = canvas.image;
    new Line(img, 0, 0, 5, 5);
    new Box(img, 1, 1, 300, 2);
    new Circle(img, 10, 10, 100);
    new Text(img, 0, 150, "z");
    std::vector<std::string> kinds;
    for (const std::string& line : support::dump(*img))
        kinds.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(kinds, (std::vector<std::string>{"Line", "Box", "Circle", "Text"}));
    EXPECT_EQ(img->objectCount, 4);
    EXPECT_EQ(img->width, 301);    // the box
    EXPECT_EQ(img->height, 151);   // the text's anchor row plus one
}

// ---------------------------------------------------------------------------
// Pixels, read back from the written GIF

class ShapePixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner.reset(new IMAGE);
        img = owner.get();
    }

    // Writes the image and reads it back.
    GdImage render()
    {
        const std::string path = dir.file("shapes.gif");
        std::istringstream in;
        std::ostringstream out;
        img->Gif(path.c_str(), in, out);
        EXPECT_EQ(out.str(), "");
        GdImage im = readGif(path);
        EXPECT_NE(im, nullptr);
        return im;
    }

    // Widens the picture with a transparent (white, brushed) dot.
    void reach(int x, int y) { new Line(img, x, y, x, y, "White"); }

    static bool clear(gdImagePtr im, int x, int y)
    {
        return gdImageGetPixel(im, x, y) == gdImageGetTransparent(im);
    }
    static std::string rgb(gdImagePtr im, int x, int y)
    {
        const int c = gdImageGetPixel(im, x, y);
        char b[32];
        std::snprintf(b, sizeof b, "%d,%d,%d", gdImageRed(im, c), gdImageGreen(im, c),
                      gdImageBlue(im, c));
        return b;
    }
    // Row y from x0 to x1: '.' for the transparent entry, else the palette
    // index in base 36.
    static std::string row(gdImagePtr im, int y, int x0, int x1)
    {
        std::string s;
        for (int x = x0; x <= x1; ++x) {
            const int c = gdImageGetPixel(im, x, y);
            s += c == gdImageGetTransparent(im) ? '.'
                                                : "0123456789abcdefghijklmnopqrstuvwxyz"[c % 36];
        }
        return s;
    }
    static std::string column(gdImagePtr im, int x, int y0, int y1)
    {
        std::string s;
        for (int y = y0; y <= y1; ++y)
            s += row(im, y, x, x);
        return s;
    }
    static int count(gdImagePtr im, const std::string& colour)
    {
        int n = 0;
        for (int y = 0; y < gdImageSY(im); ++y)
            for (int x = 0; x < gdImageSX(im); ++x)
                if (!clear(im, x, y) && rgb(im, x, y) == colour)
                    ++n;
        return n;
    }

    ScratchDir dir;
    std::unique_ptr<IMAGE> owner;
    IMAGE* img = nullptr;
};

TEST_F(ShapePixels, PlainLine)
{
    new Line(img, 10, 20, 110, 20);
    GdImage im = render();
    ASSERT_EQ(gdImageSX(im.get()), 111);
    ASSERT_EQ(gdImageSY(im.get()), 21);
    EXPECT_EQ(row(im.get(), 20, 8, 110), ".." + std::string(101, '1'));
    EXPECT_EQ(row(im.get(), 19, 0, 110), std::string(111, '.'));
    EXPECT_EQ(rgb(im.get(), 50, 20), "0,0,0");
}

TEST_F(ShapePixels, BrushSizeWidensSidewaysOnly)
{
    new Line(img, 10, 5, 10, 15, "Black", 3);   // vertical
    new Line(img, 10, 25, 20, 25, "Red", 3);    // horizontal
    new Line(img, 10, 28, 20, 28, "Blue", 2);   // even size: one more on the left
    reach(30, 30);
    GdImage im = render();
    for (int y = 5; y <= 15; ++y)
        EXPECT_EQ(row(im.get(), y, 7, 13), "..111..") << y;
    EXPECT_EQ(column(im.get(), 10, 3, 17), "..11111111111..");
    EXPECT_EQ(row(im.get(), 25, 7, 23), ".." + std::string(13, '2') + "..");
    EXPECT_EQ(row(im.get(), 24, 0, 30), std::string(31, '.'));
    EXPECT_EQ(row(im.get(), 26, 0, 30), std::string(31, '.'));
    EXPECT_EQ(row(im.get(), 28, 7, 22), ".." + std::string(12, '3') + "..");
}

TEST_F(ShapePixels, DashPatterns)
{
    new Line(img, 2, 2, 20, 2, "Black", 1, 4);
    new Line(img, 2, 4, 20, 4, "Black", 1, 5);
    new Line(img, 2, 6, 20, 6, "Black", 1, 1);
    new Line(img, 2, 8, 20, 8, "Black", 1, 2);
    new Line(img, 20, 10, 2, 10, "Black", 1, 4);    // drawn from its left end all the same
    new Line(img, 2, 12, 20, 12, "Black", 1, -3);   // a negative dash draws solid
    reach(22, 14);
    GdImage im = render();
    EXPECT_EQ(row(im.get(), 2, 0, 21), "..11..11..11..11..11..");
    EXPECT_EQ(row(im.get(), 4, 0, 21), "..11...11...11...11...");
    EXPECT_EQ(row(im.get(), 6, 0, 21), std::string(22, '.'));
    EXPECT_EQ(row(im.get(), 8, 0, 21), "..1.1.1.1.1.1.1.1.1.1.");
    EXPECT_EQ(row(im.get(), 10, 0, 21), "..11..11..11..11..11..");
    EXPECT_EQ(row(im.get(), 12, 0, 21), ".." + std::string(19, '1') + ".");
}

TEST_F(ShapePixels, EachUnitStartsItsDashAfresh)
{
    new Line(img, 2, 2, 4, 2, "Black", 1, 4);
    new Line(img, 2, 3, 8, 3, "Black", 1, 4);
    reach(10, 5);
    GdImage im = render();
    EXPECT_EQ(row(im.get(), 2, 0, 9), "..11......");
    EXPECT_EQ(row(im.get(), 3, 0, 9), "..11..11..");
}

TEST_F(ShapePixels, WhiteIsTransparentWhenBrushedButNotInText)
{
    new Box(img, 0, 0, 60, 30, "Black", 1, "Black");   // a black ground
    new Line(img, 5, 5, 50, 5, "White", 3);
    new Box(img, 5, 8, 20, 12, "White");   // white outline
    new Text(img, 5, 25, "WWW", "White", 10);
    GdImage im = render();
    // The ground is black with blue 1 (a new entry, x = 33); the white line
    // of size 3 cuts it from x 4 to 51.
    EXPECT_EQ(row(im.get(), 5, 3, 52), "x" + std::string(48, '.') + "x");
    EXPECT_TRUE(clear(im.get(), 5, 8));
    EXPECT_TRUE(clear(im.get(), 20, 12));
    EXPECT_FALSE(clear(im.get(), 12, 10));   // inside the outline: the ground
    int white = 0;
    for (int y = 18; y <= 30; ++y)
        for (int x = 5; x < 23; ++x)
            if (gdImageGetPixel(im.get(), x, y) == 8) {
                ++white;
                EXPECT_EQ(rgb(im.get(), x, y), "255,255,255");
            }
    EXPECT_GT(white, 10);
    EXPECT_EQ(gdImageGetTransparent(im.get()), 0);
}

TEST_F(ShapePixels, FilledBoxKeepsAOnePixelOutline)
{
    new Box(img, 10, 10, 20, 30, "Red", 3, "Yellow", 4);   // size and dash unused
    reach(25, 35);
    GdImage im = render();
    EXPECT_EQ(row(im.get(), 10, 8, 22), ".." + std::string(11, '2') + "..");
    EXPECT_EQ(row(im.get(), 20, 8, 22), "..2" + std::string(9, '7') + "2..");
    EXPECT_EQ(row(im.get(), 30, 8, 22), ".." + std::string(11, '2') + "..");
    EXPECT_EQ(column(im.get(), 15, 8, 32), "..2" + std::string(19, '7') + "2..");
    EXPECT_EQ(rgb(im.get(), 15, 20), "255,255,0");
}

TEST_F(ShapePixels, FilledShapeCoversOnlyItsInside)
{
    new Box(img, 0, 0, 30, 30, "Green", 1, "Green4");
    static const int tri[] = {5, 5, 25, 5, 25, 25, -1};
    new PolyLine(img, tri, "Red", 1, "Yellow");
    GdImage im = render();
    EXPECT_EQ(rgb(im.get(), 20, 10), "255,255,0");   // inside the triangle
    EXPECT_EQ(rgb(im.get(), 25, 15), "255,0,0");     // on its edge
    EXPECT_EQ(rgb(im.get(), 15, 15), "255,0,0");     // on its diagonal
    EXPECT_EQ(rgb(im.get(), 8, 20), "0,137,0");      // outside: the ground shows
    EXPECT_EQ(rgb(im.get(), 0, 0), "0,255,0");
}

TEST_F(ShapePixels, OpenPolyLineIsClosed)
{
    static const int tri[] = {0, 0, 10, 0, 10, 10, -1};
    new PolyLine(img, tri);
    reach(12, 12);
    GdImage im = render();
    EXPECT_EQ(row(im.get(), 0, 0, 11), "11111111111.");
    EXPECT_EQ(column(im.get(), 10, 0, 11), "11111111111.");
    EXPECT_EQ(row(im.get(), 5, 0, 11), ".....1....1.");   // the closing diagonal
    EXPECT_TRUE(clear(im.get(), 2, 8));
    EXPECT_TRUE(clear(im.get(), 7, 3));
}

TEST_F(ShapePixels, SamePenAndFillColour)
{
    new Box(img, 2, 2, 10, 10, "Red", 1, "Red");
    new Box(img, 12, 2, 20, 10, "Cyan", 1, "Cyan");
    new Box(img, 22, 2, 30, 10, "Blue", 1, "Blue");
    new Box(img, 32, 2, 40, 10, "Magenta", 1, "Magenta");
    new Box(img, 42, 2, 50, 10, "White", 1, "White");
    GdImage im = render();
    // The fill is the colour with its blue one step away, so it shows as
    // the same colour; the outline keeps the colour itself.
    EXPECT_EQ(rgb(im.get(), 6, 6), "255,0,1");
    EXPECT_EQ(rgb(im.get(), 2, 2), "255,0,0");
    EXPECT_EQ(rgb(im.get(), 16, 6), "0,255,254");
    EXPECT_EQ(rgb(im.get(), 12, 6), "0,255,255");
    EXPECT_EQ(rgb(im.get(), 26, 6), "0,0,254");
    EXPECT_EQ(rgb(im.get(), 36, 6), "255,0,254");
    EXPECT_EQ(rgb(im.get(), 46, 6), "255,255,254");   // opaque near-white
    EXPECT_TRUE(clear(im.get(), 42, 6));              // its white outline is not
}

TEST_F(ShapePixels, FilledCircle)
{
    new Circle(img, 20, 20, 5, "Red", 0, "Yellow");
    new Circle(img, 40, 20, 5);
    reach(50, 30);
    GdImage im = render();
    // gd's circle has a one-pixel nub at each extreme point.
    EXPECT_EQ(row(im.get(), 20, 13, 27), "..22" + std::string(7, '7') + "22..");
    EXPECT_EQ(column(im.get(), 20, 13, 27), "..22" + std::string(7, '7') + "22..");
    EXPECT_EQ(count(im.get(), "255,0,0"), 28);
    EXPECT_EQ(count(im.get(), "255,255,0"), 45);
    // The plain circle: the same ring in black, nothing inside.
    EXPECT_EQ(count(im.get(), "0,0,0"), 28);
    EXPECT_EQ(row(im.get(), 20, 33, 47), "..11.......11..");
    // A circle fills with its own colour even when pen and fill agree.
    owner.reset(new IMAGE);
    img = owner.get();
    new Circle(img, 20, 20, 5, "Cyan", 0, "Cyan");
    reach(30, 30);
    GdImage cyan = render();
    EXPECT_EQ(rgb(cyan.get(), 20, 20), "0,255,255");
}

TEST_F(ShapePixels, FilledShapesReachingPastTheEdge)
{
    new Circle(img, 2, 2, 5, "Red", 0, "Yellow");
    new Box(img, -5, 10, 5, 15, "Red", 1, "Yellow");
    reach(12, 20);
    GdImage im = render();
    EXPECT_EQ(rgb(im.get(), 2, 2), "255,255,0");
    EXPECT_EQ(rgb(im.get(), 0, 12), "255,255,0");
    EXPECT_EQ(rgb(im.get(), 5, 12), "255,0,0");
}

TEST_F(ShapePixels, LaterUnitsPaintOverEarlierOnes)
{
    new Box(img, 0, 0, 10, 10, "Black", 1, "Yellow");
    new Line(img, 0, 5, 10, 5, "Red");
    new Line(img, 0, 15, 10, 15, "Red");
    new Box(img, 0, 12, 10, 18, "Black", 1, "Yellow");
    GdImage im = render();
    EXPECT_EQ(rgb(im.get(), 5, 5), "255,0,0");
    EXPECT_EQ(rgb(im.get(), 5, 15), "255,255,0");
}

TEST_F(ShapePixels, TextIsDrawnInItsFontFromSevenAboveTheAnchor)
{
    new Text(img, 100, 40, "ABC", "Black", 10);
    new Text(img, 10, 40, "ABC", "Black", 9);
    new Text(img, 40, 40, "ABC", "Black", 12);
    reach(130, 60);
    GdImage im = render();
    // Ink bounds of each text.
    struct Box2 {
        int x0 = 1000, y0 = 1000, x1 = -1, y1 = -1;
    };
    auto ink = [&](int xa, int xb) {
        Box2 b;
        for (int y = 0; y < gdImageSY(im.get()); ++y)
            for (int x = xa; x <= xb; ++x)
                if (gdImageGetPixel(im.get(), x, y) == 1) {
                    b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                    b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
                }
        return b;
    };
    Box2 small = ink(95, 125);
    EXPECT_GE(small.x0, 100);
    EXPECT_LE(small.x1, 117);   // 3 cells of 6
    EXPECT_EQ(small.y0, 36);    // capitals of the small font: 4 above the anchor
    EXPECT_EQ(small.y1, 43);
    Box2 tiny = ink(5, 35);
    EXPECT_GE(tiny.x0, 10);
    EXPECT_LE(tiny.x1, 24);   // 3 cells of 5
    EXPECT_EQ(tiny.y0, 34);
    EXPECT_EQ(tiny.y1, 39);
    Box2 large = ink(38, 70);
    EXPECT_GE(large.x0, 40);
    EXPECT_LE(large.x1, 63);   // 3 cells of 8
    EXPECT_GT(large.x1, 58);
    EXPECT_EQ(large.y0, 36);
    EXPECT_EQ(large.y1, 45);
}

TEST_F(ShapePixels, FallbacksForUnknownColoursAndSizes)
{
    // Reference: a small black text and a black line.
    new Text(img, 0, 10, "Hg", "Black", 10);
    new Line(img, 0, 30, 20, 30, "Black");
    new Box(img, 0, 40, 10, 50, "Black", 1, "Black");
    // The same with a colour name outside the table, and a text whose size
    // selects no font: drawn in black, in the small font.
    new Text(img, 40, 10, "Hg", "Mauve", 1);
    new Line(img, 40, 30, 60, 30, "black");
    new Box(img, 40, 40, 50, 50, "Mauve", 1, "Mauve");
    new Text(img, 80, 10, "Hg");   // no size given
    reach(100, 60);
    GdImage im = render();
    for (int y = 0; y < 60; ++y) {
        SCOPED_TRACE(y);
        const std::string left = row(im.get(), y, 0, 20);
        EXPECT_EQ(row(im.get(), y, 40, 60), left);
        if (y < 25) {
            EXPECT_EQ(row(im.get(), y, 80, 100), left);
        }
    }
    EXPECT_EQ(rgb(im.get(), 45, 45), "0,0,1");
}

}   // namespace
