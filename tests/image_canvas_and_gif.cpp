// The image canvas: its colour table and the colour ids shapes hold, text
// metrics, unit list, tags and extent, the GIF it writes (header bytes,
// palette, transparency, interlace), the question asked before very large
// images, and how its errors end the run.
#include <gtest/gtest.h>

#include <gd.h>
#include <gdfontl.h>
#include <gdfonts.h>
#include <gdfontt.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Box.h"
#include "Circle.h"
#include "Color.h"
#include "ColorTable.h"
#include "EndRun.h"
#include "GraphicUnit.h"
#include "Image.h"
#include "Line.h"
#include "Text.h"
#include "capture.h"
#include "cli.h"
#include "endrun.h"
#include "files.h"
#include "gif.h"
#include "image.h"
#include "shapes.h"

namespace {

unsigned byteAt(const std::string& s, size_t i) { return static_cast<unsigned char>(s.at(i)); }

struct ColourRow {
    const char* name;
    int xfig, red, green, blue;
};

const ColourRow kColours[32] = {
    {"Black", -1, 0, 0, 0},
    {"Red", 1, 255, 0, 0},
    {"Blue", 2, 0, 0, 255},
    {"Green", 3, 0, 255, 0},
    {"Cyan", 4, 0, 255, 255},
    {"Magenta", 5, 255, 0, 255},
    {"Yellow", 6, 255, 255, 0},
    {"White", 7, 255, 255, 255},
    {"Blue4", 8, 0, 0, 137},
    {"Blue3", 9, 0, 0, 204},
    {"Blue2", 10, 0, 0, 240},
    {"LightBlue", 11, 173, 214, 230},
    {"Green4", 12, 0, 137, 0},
    {"Green3", 13, 0, 204, 0},
    {"Green2", 14, 0, 240, 0},
    {"DarkSlateGrey", 15, 47, 79, 79},
    {"DimGrey", 16, 105, 105, 105},
    {"SlateGrey", 17, 112, 128, 144},
    {"LightSlateGrey", 18, 119, 136, 153},
    {"Grey", 19, 192, 192, 192},
    {"LightGrey", 20, 211, 211, 211},
    {"Magenta4", 21, 137, 0, 137},
    {"Magenta3", 22, 204, 0, 204},
    {"Magenta2", 23, 240, 0, 240},
    {"Brown4", 24, 137, 33, 33},
    {"Brown3", 25, 204, 51, 51},
    {"Brown2", 26, 240, 58, 58},
    {"Pink4", 27, 137, 96, 107},
    {"Pink3", 28, 204, 142, 155},
    {"Pink2", 29, 240, 168, 183},
    {"Pink", 30, 255, 191, 201},
    {"Gold", 31, 255, 214, 0},
};

// The question's text up to the first prompt, for n units.
std::string question(int estimate)
{
    return "Warning !\n"
           "La cr\351ation de l'image n\351cessite une place m\351moire importante"
           "(de l'ordre de " +
           std::to_string(estimate) +
           " Mo. Voir le fichier ReadMe).\n"
           "Cr\351er l'image ? (y ou n)";
}
const std::string kPrompt = "Cr\351er l'image ? (y ou n)";
const std::string kTypo = "Erreur de frappe.\n";
const std::string kGoOn = "*** Cr\351ation de l'image ***\n";

// ---------------------------------------------------------------------------
// Colour table and text metrics

TEST(ImageColours, TableInOrder)
{
    IMAGE img;
    EXPECT_EQ(img.colorCount, 32);
    EXPECT_EQ(img.objectCount, 0);
    EXPECT_EQ(img.width, 0);
    EXPECT_EQ(img.height, 0);
    EXPECT_TRUE(support::dump(img).empty());
    EXPECT_EQ(img.spilledUnits(), 0);
    EXPECT_EQ(img.memoryUnits(), IMAGE::DefaultMemoryUnits);
    Color* c = img.firstColor;
    for (const ColourRow& row : kColours) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(c, nullptr);
        EXPECT_STREQ(c->name, row.name);
        EXPECT_EQ(c->xfigColor, row.xfig);
        EXPECT_EQ(c->red, row.red);
        EXPECT_EQ(c->green, row.green);
        EXPECT_EQ(c->blue, row.blue);
        EXPECT_EQ(img.getColor(row.name), c);
        EXPECT_EQ(img.colorOf(static_cast<ColorId>(&row - kColours)), c);
        c = c->next;
    }
    EXPECT_EQ(c, nullptr);
}

TEST(ImageColours, LookUpIsExact)
{
    IMAGE img;
    EXPECT_EQ(img.getColor("Black"), img.firstColor);
    EXPECT_EQ(img.getColor("black"), nullptr);
    EXPECT_EQ(img.getColor("Black "), nullptr);
    EXPECT_EQ(img.getColor(""), nullptr);
    EXPECT_EQ(img.getColor(nullptr), nullptr);
    EXPECT_EQ(img.gifColor("Mauve"), -1);
    EXPECT_EQ(img.gifColor(nullptr), -1);
}

TEST(ImageColours, ColorPrint)
{
    IMAGE img;
    CoutCapture cap;
    img.firstColor->print();
    img.getColor("LightBlue")->print();
    EXPECT_EQ(cap.str(),
              "Color: xfigColor = -1 Red = 0 Green = 0 Blue = 0 Name = Black\n"
              "Color: xfigColor = 11 Red = 173 Green = 214 Blue = 230 Name = LightBlue\n");
}

TEST(ImageColours, ColorConstructionAndSet)
{
    Color empty;
    EXPECT_EQ(empty.next, nullptr);
    Color tail;
    Color c("Mine", 40, 1, 2, 3);
    EXPECT_STREQ(c.name, "Mine");
    EXPECT_EQ(c.xfigColor, 40);
    EXPECT_EQ(c.next, nullptr);
    c.next = &tail;
    c.setColor("Other", 41, 4, 5, 6);
    EXPECT_STREQ(c.name, "Other");
    EXPECT_EQ(c.xfigColor, 41);
    EXPECT_EQ(c.red, 4);
    EXPECT_EQ(c.green, 5);
    EXPECT_EQ(c.blue, 6);
    EXPECT_EQ(c.next, &tail);   // setColor leaves the link alone
}

// ---------------------------------------------------------------------------
// Colour ids

TEST(ColourTable, TheFixedTableInOrder)
{
    for (int i = 0; i < colors::TableSize; ++i) {
        const ColourRow& row = kColours[i];
        SCOPED_TRACE(row.name);
        const ColorDef& d = colors::entry(i);
        EXPECT_STREQ(d.name, row.name);
        EXPECT_EQ(d.xfig, row.xfig);
        EXPECT_EQ(d.red, row.red);
        EXPECT_EQ(d.green, row.green);
        EXPECT_EQ(d.blue, row.blue);
        EXPECT_EQ(colors::idOf(row.name), i);
        EXPECT_STREQ(colors::nameOf(static_cast<ColorId>(i)), row.name);
        EXPECT_TRUE(colors::inTable(static_cast<ColorId>(i)));
    }
    EXPECT_EQ(colors::TableSize, 32);
    EXPECT_EQ(colors::idOf("Black"), colors::Black);
    EXPECT_EQ(colors::idOf("White"), colors::White);
    EXPECT_FALSE(colors::inTable(colors::TableSize));
}

TEST(ColourTable, NamesOutsideTheTableHaveIdsOfTheirOwn)
{
    // The same text from different buffers: the same id; a different text,
    // however close (case, a space, empty), another id.
    const std::string a1 = "Mauve", a2 = std::string("Mau") + "ve";
    const ColorId mauve = colors::idOf(a1.c_str());
    EXPECT_FALSE(colors::inTable(mauve));
    EXPECT_EQ(colors::idOf(a2.c_str()), mauve);
    EXPECT_EQ(colors::idOf("Mauve"), mauve);
    EXPECT_STREQ(colors::nameOf(mauve), "Mauve");

    const char* const others[] = {"mauve", "Mauve ", " Mauve", "Mauv", "black",
                                  "BLACK", "Black ", "",       "Teal"};
    std::vector<ColorId> ids{mauve};
    for (const char* name : others) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        const ColorId id = colors::idOf(name);
        EXPECT_FALSE(colors::inTable(id));
        for (ColorId seen : ids)
            EXPECT_NE(id, seen);
        ids.push_back(id);
        EXPECT_STREQ(colors::nameOf(id), name);
        EXPECT_EQ(colors::idOf(std::string(name).c_str()), id);   // asked again
    }
    // The name an id was made from outlives the caller's text.
    std::string gone = "Ochre";
    const ColorId ochre = colors::idOf(gone.c_str());
    gone.assign(100, 'z');
    EXPECT_STREQ(colors::nameOf(ochre), "Ochre");
}

TEST(ColourTable, NullNameIsTheDefaultPenColour)
{
    EXPECT_EQ(colors::idOf(nullptr), colors::Black);
    // The library's default pen colour can be changed; a null name follows.
    const char* const saved = DefaultPenColor;
    DefaultPenColor = "Red";
    EXPECT_EQ(colors::idOf(nullptr), colors::idOf("Red"));
    GraphicUnit u;   // a new unit's pen and fill, and a null pen name
    EXPECT_STREQ(u.penColor(), "Red");
    EXPECT_STREQ(u.fillColor(), "Red");
    u.setPenColor("Blue");
    u.setPenColor(nullptr);
    EXPECT_STREQ(u.penColor(), "Red");
    DefaultPenColor = "Mauve";
    EXPECT_EQ(colors::idOf(nullptr), colors::idOf("Mauve"));
    DefaultPenColor = nullptr;
    EXPECT_EQ(colors::idOf(nullptr), colors::Black);
    DefaultPenColor = saved;
    EXPECT_EQ(colors::idOf(nullptr), colors::Black);
}

TEST(ColourTable, IdsOutsideTheTableDrawInBlack)
{
    IMAGE img;
    EXPECT_EQ(img.colorOf(colors::idOf("Mauve")), img.firstColor);
    EXPECT_EQ(img.colorOf(colors::TableSize), img.firstColor);
    EXPECT_EQ(img.colorOf(65535), img.firstColor);
    EXPECT_STREQ(img.colorOf(colors::idOf("Gold"))->name, "Gold");
    // An id never made has no name.
    EXPECT_STREQ(colors::nameOf(65535), "");
}

TEST(ColourTableDeathTest, NamesBeyondTheLimitShareTheLastId)
{
    // Run apart: the names it makes stay for the process.
    EXPECT_EXIT(
        {
            const ColorId first = colors::idOf("limit-0");
            bool ok = !colors::inTable(first);
            std::vector<ColorId> ids;
            for (int i = 0; i < colors::MaxOtherNames + 3; ++i)
                ids.push_back(colors::idOf(("limit-" + std::to_string(i)).c_str()));
            // Every id up to the limit is its own.
            const ColorId last =
                static_cast<ColorId>(colors::TableSize + colors::MaxOtherNames - 1);
            for (std::size_t i = 1; i < ids.size(); ++i)
                if (ids[i] > last || (ids[i] < last && ids[i] == ids[i - 1]))
                    ok = false;
            ok = ok && ids.back() == last && colors::idOf("yet another") == last;
            ok = ok && colors::idOf("limit-0") == first;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ImageText, Metrics)
{
    struct Row {
        int size;
        gdFontPtr font;
        int w, h;
    };
    // Size 10 is 12 high in the table, not the font's own 13.
    const Row rows[] = {
        {9, gdFontTiny, 5, 8},  {10, gdFontSmall, 6, 12}, {12, gdFontLarge, 8, 16},
        {11, nullptr, -1, -1},  {1, nullptr, -1, -1},     {0, nullptr, -1, -1},
        {-10, nullptr, -1, -1},
    };
    IMAGE img;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.size);
        EXPECT_EQ(IMAGE::GifTextSize(r.size), r.font);
        EXPECT_EQ(IMAGE::GifTextWidth(r.size), r.w);
        EXPECT_EQ(IMAGE::GifTextHeight(r.size), r.h);
    }
    EXPECT_EQ(img.getTextWidth("ABC", 10), 18);
    EXPECT_EQ(img.getTextWidth("ABC", 9), 15);
    EXPECT_EQ(img.getTextWidth("ABC", 12), 24);
    EXPECT_EQ(img.getTextWidth("", 12), 0);
    EXPECT_EQ(img.getTextWidth("ABC", 11), -3);
    EXPECT_EQ(img.getTextWidth(nullptr, 10), 0);
}

// ---------------------------------------------------------------------------
// Unit list and extent

TEST(ImageUnits, AddObjectAppendsAndGrows)
{
    IMAGE img;
    auto* a = new GraphicUnit;
    a->addPoint(10, 3);
    img.addObject(a);
    auto* b = new GraphicUnit;
    b->addPoint(2, 40);
    img.addObject(b);
    auto* c = new GraphicUnit;   // no point: reaches nothing
    img.addObject(c);
    EXPECT_EQ(img.objectCount, 3);
    std::vector<GraphicUnit*> walked;
    img.forEachUnit([&](GraphicUnit& u) {
        walked.push_back(&u);
        EXPECT_EQ(u.image, &img);
    });
    EXPECT_EQ(walked, (std::vector<GraphicUnit*>{a, b, c}));
    EXPECT_EQ(
        support::dump(img),
        (std::vector<std::string>{
            "Unit pts=(10,3) pen=Black fill=Black filled=0 size=1 dash=0 ext=10,3-11,4 tag=None/0",
            "Unit pts=(2,40) pen=Black fill=Black filled=0 size=1 dash=0 ext=2,40-3,41 tag=None/0",
            "Unit pts= pen=Black fill=Black filled=0 size=1 dash=0 ext=10000,10000-0,0 tag=None/0"}));
    EXPECT_EQ(img.width, 11);
    EXPECT_EQ(img.height, 41);
    // The image owns them: its destructor frees them (checked under ASan).
}

TEST(ImageUnits, UnitsCarryTheTagInForce)
{
    support::Canvas canvas;
    IMAGE* img = canvas.image;
    EXPECT_EQ(img->tag().layer, Layer::None);
    new Line(img, 0, 0, 5, 5);
    img->setTag({Layer::Feature, 7});
    EXPECT_EQ(img->tag().layer, Layer::Feature);
    EXPECT_EQ(img->tag().item, 7);
    new Box(img, 1, 1, 4, 4, "Red", 0, "Blue");
    new Text(img, 2, 9, "g", "Red", 10);
    img->setTag({Layer::ScaleBar, -2});
    auto* own = new GraphicUnit;
    own->tag = {Layer::Title, 99};   // the picture's tag wins
    img->addObject(own);
    img->setTag({});
    new Circle(img, 9, 9, 2);
    std::vector<std::string> tags;
    for (const std::string& line : support::dump(*img))
        tags.push_back(line.substr(line.find(" tag=") + 5));
    EXPECT_EQ(tags, (std::vector<std::string>{"None/0", "Feature/7", "Feature/7", "ScaleBar/-2",
                                              "None/0"}));
}

TEST(ImageUnits, ClearUnitsKeepsCountAndExtent)
{
    support::Canvas canvas;
    IMAGE* img = canvas.image;
    img->setMemoryUnits(1);
    new Line(img, 0, 0, 30, 8);
    new Line(img, 0, 0, 3, 50);
    img->holdShapes(true);
    new Line(img, 0, 0, 70, 1);
    EXPECT_EQ(img->spilledUnits(), 2);
    img->clearUnits();
    EXPECT_TRUE(support::dump(*img).empty());
    EXPECT_EQ(img->spilledUnits(), 0);
    EXPECT_EQ(img->objectCount, 3);
    EXPECT_EQ(img->width, 71);
    EXPECT_EQ(img->height, 51);
    // The room the cleared units took is free again.
    new Line(img, 1, 1, 2, 2);
    EXPECT_EQ(img->spilledUnits(), 0);
}

TEST(ImageUnits, SingleLineExtent)
{
    std::unique_ptr<IMAGE> owner(new IMAGE);
    IMAGE* img = owner.get();
    new Line(img, 10, 20, 110, 20);
    EXPECT_EQ(img->width, 111);
    EXPECT_EQ(img->height, 21);
}

// ---------------------------------------------------------------------------
// The written GIF

class ImageGif : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner.reset(new IMAGE);
        img = owner.get();
        path = dir.file("map.gif");
    }
    std::string write(const std::string& answers = "")
    {
        std::istringstream in(answers);
        std::ostringstream out;
        img->Gif(path.c_str(), in, out);
        return out.str();
    }
    void addUnits(int n)
    {
        new Line(img, 0, 0, 9, 9);
        for (int i = 1; i < n; ++i)
            img->addObject(new GraphicUnit);
    }

    ScratchDir dir;
    std::unique_ptr<IMAGE> owner;
    IMAGE* img = nullptr;
    std::string path;
};

TEST_F(ImageGif, HeaderBytes)
{
    new Line(img, 10, 20, 110, 20);
    EXPECT_EQ(write(), "");
    const std::string gif = readFile(path);
    ASSERT_GT(gif.size(), 13u + 192u + 8u + 10u);
    EXPECT_EQ(gif.substr(0, 6), "GIF89a");
    EXPECT_EQ(byteAt(gif, 6) | byteAt(gif, 7) << 8, 111u);   // width
    EXPECT_EQ(byteAt(gif, 8) | byteAt(gif, 9) << 8, 21u);    // height
    EXPECT_EQ(byteAt(gif, 10), 0xd5u);                       // global table of 64 entries
    EXPECT_EQ(byteAt(gif, 11), 0u);                          // background index
    // Palette: white, then the 32 colours of the table.
    const size_t pal = 13;
    EXPECT_EQ(gif.substr(pal, 3), "\xff\xff\xff");
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE(kColours[i].name);
        EXPECT_EQ(byteAt(gif, pal + 3 * (i + 1)), unsigned(kColours[i].red));
        EXPECT_EQ(byteAt(gif, pal + 3 * (i + 1) + 1), unsigned(kColours[i].green));
        EXPECT_EQ(byteAt(gif, pal + 3 * (i + 1) + 2), unsigned(kColours[i].blue));
    }
    // Graphic control extension: index 0 transparent.
    const size_t gce = pal + 64 * 3;
    EXPECT_EQ(gif.substr(gce, 8), std::string("\x21\xf9\x04\x01\x00\x00\x00\x00", 8));
    // Image descriptor: at 0,0, full size, interlaced.
    const size_t desc = gce + 8;
    EXPECT_EQ(byteAt(gif, desc), 0x2cu);
    EXPECT_EQ(byteAt(gif, desc + 5) | byteAt(gif, desc + 6) << 8, 111u);
    EXPECT_EQ(byteAt(gif, desc + 7) | byteAt(gif, desc + 8) << 8, 21u);
    EXPECT_EQ(byteAt(gif, desc + 9), 0x40u);
    EXPECT_EQ(byteAt(gif, gif.size() - 1), 0x3bu);   // trailer
}

TEST_F(ImageGif, PaletteReadBack)
{
    new Line(img, 0, 10, 40, 10, "Gold");
    write();
    GdImage im = readGif(path);
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(gdImageGetTransparent(im.get()), 0);
    EXPECT_EQ(gdImageGetInterlaced(im.get()), 1);
    EXPECT_EQ(gdImageRed(im.get(), 0), 255);
    EXPECT_EQ(gdImageGreen(im.get(), 0), 255);
    EXPECT_EQ(gdImageBlue(im.get(), 0), 255);
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE(kColours[i].name);
        EXPECT_EQ(gdImageRed(im.get(), i + 1), kColours[i].red);
        EXPECT_EQ(gdImageGreen(im.get(), i + 1), kColours[i].green);
        EXPECT_EQ(gdImageBlue(im.get(), i + 1), kColours[i].blue);
        // gifIndex records where each colour went.
        EXPECT_EQ(img->gifColor(kColours[i].name), i + 1);
    }
    EXPECT_EQ(img->gifColor("White"), 8);
    EXPECT_EQ(gdImageGetPixel(im.get(), 0, 0), 0);      // background
    EXPECT_EQ(gdImageGetPixel(im.get(), 20, 10), 32);   // gold line
}

TEST_F(ImageGif, UnitsAreReleasedOnceDrawn)
{
    new Line(img, 0, 0, 30, 8);
    new Text(img, 2, 7, "a", "Black", 10);
    write();
    EXPECT_TRUE(support::dump(*img).empty());
    EXPECT_EQ(img->objectCount, 2);
    EXPECT_EQ(img->width, 31);
    EXPECT_EQ(img->height, 9);
    // A second writing gives an empty picture of the same size.
    write();
    GdImage im = readGif(path);
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(gdImageSX(im.get()), 31);
    EXPECT_EQ(gdImageSY(im.get()), 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 31; ++x)
            ASSERT_EQ(gdImageGetPixel(im.get(), x, y), 0);
}

TEST_F(ImageGif, EmptyImageIsOneTransparentPixel)
{
    write();
    GdImage im = readGif(path);
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(gdImageSX(im.get()), 1);
    EXPECT_EQ(gdImageSY(im.get()), 1);
    EXPECT_EQ(gdImageGetPixel(im.get(), 0, 0), gdImageGetTransparent(im.get()));
}

TEST_F(ImageGif, UnitsOnRowAndColumnZero)
{
    // Points on row 0 do not move the height: the picture is one row high
    // and the line is in it.
    new Line(img, 0, 0, 9, 0, "Red");
    write();
    GdImage im = readGif(path);
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(gdImageSX(im.get()), 10);
    EXPECT_EQ(gdImageSY(im.get()), 1);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(gdImageGetPixel(im.get(), x, 0), 2) << x;

    owner.reset(new IMAGE);
    img = owner.get();
    new Line(img, 0, 0, 0, 6, "Blue");
    write();
    im = readGif(path);
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(gdImageSX(im.get()), 1);
    EXPECT_EQ(gdImageSY(im.get()), 7);
    for (int y = 0; y < 7; ++y)
        EXPECT_EQ(gdImageGetPixel(im.get(), 0, y), 3) << y;
}

TEST_F(ImageGif, ShortImagesAreNotInterlaced)
{
    // gd writes the rows of an interlaced GIF of 2 to 4 rows out of order;
    // such images are written plainly and read back row for row.
    for (int h = 1; h <= 6; ++h) {
        SCOPED_TRACE(h);
        owner.reset(new IMAGE);
        img = owner.get();
        static const char* colours[] = {"Red", "Blue", "Green", "Cyan", "Magenta", "Yellow"};
        for (int y = 0; y < h; ++y)
            new Line(img, 0, y, 3, y, colours[y]);
        new Line(img, 4, h - 1, 4, h - 1, "White");   // width 5 even for h = 1
        write();
        const std::string gif = readFile(path);
        const bool interlaced = h == 1 || h >= 5;
        EXPECT_EQ(byteAt(gif, 13 + 64 * 3 + 8 + 9), interlaced ? 0x40u : 0x00u);
        GdImage im = readGif(path);
        ASSERT_NE(im, nullptr);
        ASSERT_EQ(gdImageSY(im.get()), h);
        for (int y = 0; y < h; ++y)
            EXPECT_EQ(gdImageGetPixel(im.get(), 1, y), y + 2) << "row " << y;
    }
}

TEST_F(ImageGif, FileWithoutQuestionOverload)
{
    new Line(img, 0, 0, 5, 5);
    img->Gif(path.c_str());
    GdImage im = readGif(path);
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(gdImageSX(im.get()), 6);
}

// ---------------------------------------------------------------------------
// The question before very large images

TEST_F(ImageGif, NoQuestionUpTo100000Units)
{
    addUnits(100000);
    EXPECT_EQ(write("n\n"), "");
    EXPECT_TRUE(support::dump(*img).empty());
    EXPECT_NE(readGif(path), nullptr);
}

TEST_F(ImageGif, QuestionAnswered)
{
    struct Case {
        const char* label;
        const char* answers;
        std::string expected;
        const char* left;   // what stays unread
    };
    const Case cases[] = {
        {"y", "y\n", question(500) + kGoOn, "\n"},
        {"Y then y", "Y\ny\n", question(500) + kTypo + kPrompt + kGoOn, "\n"},
        {"blank then y", " y", question(500) + kGoOn, ""},
        {"yes", "yes\n", question(500) + kGoOn, "es\n"},
        {"typos", "o\n?\nN\ny",
         question(500) + kTypo + kPrompt + kTypo + kPrompt + kTypo + kPrompt + kGoOn, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        owner.reset(new IMAGE);
        img = owner.get();
        addUnits(100001);
        std::istringstream in(c.answers);
        std::ostringstream out;
        img->Gif(path.c_str(), in, out);
        EXPECT_EQ(out.str(), c.expected);
        std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(rest, c.left);
        GdImage im = readGif(path);
        ASSERT_NE(im, nullptr);
        EXPECT_EQ(gdImageGetPixel(im.get(), 5, 5), 1);   // the line was drawn
    }
}

TEST_F(ImageGif, EstimateGrowsWithTheUnits)
{
    addUnits(250000);
    EXPECT_EQ(write("y"), question(1250) + kGoOn);
}

using ImageGifDeathTest = ImageGif;

TEST_F(ImageGifDeathTest, AnswerNoEndsTheRun)
{
    addUnits(100001);
    writeFile(path, "earlier map");
    std::istringstream in("Y\nn\n");
    EXPECT_EXIT(img->Gif(path.c_str(), in, std::cerr), ::testing::ExitedWithCode(1),
                ::testing::Eq(question(500) + kTypo + kPrompt));
    // The new picture went to a temporary file, removed as the run ended:
    // the earlier file stays as it was.
    EXPECT_EQ(readFile(path), "earlier map");
    EXPECT_EQ(support::filesOf(dir.path()), std::set<std::string>{"map.gif"});
}

// Answers that never say y or n: the end of input, a NUL byte (/dev/zero),
// 100 wrong answers in a row. Nobody answered: the error stream says why
// the run ends, and the earlier file stays.
TEST_F(ImageGifDeathTest, NoAnswerCountsAsNo)
{
    addUnits(100001);
    std::string typos;
    for (int i = 0; i < 99; ++i)
        typos += kTypo + kPrompt;
    const struct {
        const char* label;
        std::string answers;
        std::string questions;   // after the first prompt
    } cases[] = {
        {"nothing", "", ""},
        {"blanks", "   \n", ""},
        {"one wrong answer", "Y\n", kTypo + kPrompt},
        {"NUL bytes", std::string(4096, '\0'), ""},
        {"NUL after a wrong answer", std::string("x\n") + '\0' + "y\n", kTypo + kPrompt},
        {"100 wrong answers", std::string(100, 'x') + "y", typos + kTypo},
        {"1000 lines of x",
         [] {
             std::string s;
             for (int i = 0; i < 1000; ++i)
                 s += "x\n";
             return s;
         }(),
         typos + kTypo},
    };
    writeFile(path, "earlier map");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::istringstream in(c.answers);
        EXPECT_EXIT(img->Gif(path.c_str(), in, std::cerr), ::testing::ExitedWithCode(1),
                    ::testing::Eq(
                        question(500) + c.questions +
                        "\nPas de r\xe9ponse \xe0 la question : l'image n'est pas cr\xe9\351e.\n"));
        EXPECT_EQ(readFile(path), "earlier map");
        EXPECT_EQ(support::filesOf(dir.path()), std::set<std::string>{"map.gif"});
    }
}

TEST_F(ImageGif, NinetyNineWrongAnswersThenYes)
{
    addUnits(100001);
    std::string typos;
    for (int i = 0; i < 99; ++i)
        typos += kTypo + kPrompt;
    EXPECT_EQ(write(std::string(99, 'x') + "y"), question(500) + typos + kGoOn);
    EXPECT_NE(readGif(path), nullptr);
}

// ---------------------------------------------------------------------------
// File errors

TEST_F(ImageGifDeathTest, OutputFileCannotBeOpened)
{
    addUnits(100001);   // the question is not reached
    const std::string bad = dir.file("no-such-dir/map.gif");
    std::istringstream in("y\n");
    EXPECT_EXIT(img->Gif(bad.c_str(), in, std::cerr), ::testing::ExitedWithCode(1),
                ::testing::Eq("\nOuverture du fichier image " + bad + " impossible\n"));
    EXPECT_EXIT(img->Gif("", in, std::cerr), ::testing::ExitedWithCode(1),
                ::testing::Eq("\nOuverture du fichier image  impossible\n"));
}

TEST_F(ImageGifDeathTest, WriteFailureIsReported)
{
    new Line(img, 0, 0, 50, 50);
    std::istringstream in;
    EXPECT_EXIT(img->Gif("/dev/full", in, std::cerr), ::testing::ExitedWithCode(1),
                ::testing::Eq("\n\311criture du fichier image /dev/full impossible\n"));
}

// ---------------------------------------------------------------------------
// Errors end the run through endRun: a harness that sets endRunHook to a
// function that throws unwinds instead of ending the process.

TEST_F(ImageGif, ErrorsUnwindThroughTheEndRunHook)
{
    struct Case {
        const char* label;
        std::string file;   // empty: the fixture's
        int units;          // 1: a line; 0: a line, then a unit that ends the run
                            // as it is drawn (as a store that cannot be read back
                            // does); more: enough for the question
        const char* answers;
        std::string questions;   // written to the question stream
        std::string err;         // written to the error stream
    };
    const std::string noDir = dir.file("no-such-dir/map.gif");
    const Case cases[] = {
        {"directory missing", noDir, 100001, "y\n", "",
         "\nOuverture du fichier image " + noDir + " impossible\n"},
        {"empty name", "", 1, "", "", "\nOuverture du fichier image  impossible\n"},
        {"disk full", "/dev/full", 1, "", "",
         "\n\311criture du fichier image /dev/full impossible\n"},
        {"answer no", path, 100001, "n\n", question(500), ""},
        {"no answer", path, 100001, "", question(500),
         "\nPas de r\xe9ponse \xe0 la question : l'image n'est pas cr\xe9\351e.\n"},
        {"ended while drawn", path, 0, "", "", ""},
    };
    // A unit that ends the run when it is drawn.
    struct EndsTheRun : GraphicUnit {
        void render(Renderer&) override { endRun(1); }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(path, "earlier map");
        owner.reset(new IMAGE);
        img = owner.get();
        if (c.units <= 1)
            new Line(img, 0, 0, 50, 50);
        else
            addUnits(c.units);
        if (c.units == 0)
            img->addObject(new EndsTheRun);
        support::EndRunThrows hook;
        CerrCapture err;
        std::istringstream in(c.answers);
        std::ostringstream out;
        int status = -1;
        try {
            img->Gif(c.file.c_str(), in, out);
            ADD_FAILURE() << "the run went on";
        } catch (const support::RunEnded& e) {
            status = e.status;
        }
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err.str(), c.err);
        EXPECT_EQ(out.str(), c.questions);
        // The earlier file stays as it was, and no temporary file is left.
        EXPECT_EQ(readFile(path), "earlier map");
        EXPECT_EQ(support::filesOf(dir.path()), std::set<std::string>{"map.gif"});
    }
    // The hook is put back: what the test set is gone.
    EXPECT_EQ(endRunHook, nullptr);
}

TEST(EndRunDeathTest, ReturningHookStillEndsTheRun)
{
    // A hook that returns does not keep the process alive: endRun exits
    // with the status all the same.
    EXPECT_EXIT(
        {
            endRunHook = [](int status) { std::cerr << "hook " << status; };
            endRun(3);
        },
        ::testing::ExitedWithCode(3), ::testing::Eq("hook 3"));
    EXPECT_EXIT(endRun(0), ::testing::ExitedWithCode(0), "");
}

}   // namespace
