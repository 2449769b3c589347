// Beyond a number of units the image writes them to a temporary file and
// reads them back to draw. Whatever that number, a picture must be written
// byte for byte as when every unit stays in memory, keep its count and
// extent, and keep the order of held units.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "Box.h"
#include "Circle.h"
#include "GraphicUnit.h"
#include "Image.h"
#include "Line.h"
#include "PolyLine.h"
#include "Text.h"
#include "cli.h"

namespace {

// A unit of a kind the records do not hold: it paints one pixel red.
class Dot : public GraphicUnit {
public:
    IMAGE* image;
    Dot(IMAGE*& img, int x, int y) : image(img)
    {
        addPoint(x, y);
        img->addObject(this);
    }
    void Gif(gdImagePtr raster) override
    {
        gdImageSetPixel(raster, firstPoint->x, firstPoint->y, image->gifColor("Red"));
    }
};

// Colour names as the program gives them: texts that outlive the image,
// some outside the table.
const std::string kRed = "Red", kBlue3 = "Blue3", kWhite = "White", kFoo = "Foo", kFoo2 = "Foo",
                  kBar = "Bar", kBlack = "Black", kPink = "Pink2";
const char* const kPens[] = {nullptr, "Black", kRed.c_str(), kBlue3.c_str(), kWhite.c_str(),
                             kFoo.c_str(), kPink.c_str(), "Gold"};

// Every kind of unit, in every size, dash and colour, some over others.
void drawMix(IMAGE* img, int round)
{
    int y = 10 + round * 3;
    const int sizes[] = {0, 1, 2, 3, 5, -2};
    const int dashes[] = {0, 1, 2, 3, 6, -1};
    int k = 0;
    for (int s : sizes)
        for (int d : dashes) {
            new Line(img, 5 + k, y, 150 - k, y + 40, kPens[k % 8], s, d);
            ++k;
        }
    const int tri[] = {20, 60, 60, 70, 30, 100, -1};
    const int none[] = {-1};
    new PolyLine(img, tri, kRed.c_str(), 1, kBlue3.c_str());
    new PolyLine(img, tri, kFoo.c_str(), 1, kFoo2.c_str());   // same unknown name
    new PolyLine(img, tri, kFoo.c_str(), 1, kBar.c_str());    // two unknown names
    new PolyLine(img, tri, kBlack.c_str(), 2, kBlack.c_str());
    new PolyLine(img, tri, kPink.c_str(), 3, nullptr, 4);
    new PolyLine(img, none, kRed.c_str());
    new Box(img, 40, 40, 80, 70 + round, kRed.c_str(), 0, kRed.c_str());
    new Box(img, 90, 20, 60, 10, kFoo.c_str(), 0, kBar.c_str());
    new Box(img, 100, 100, 130, 120, kBlue3.c_str(), 2, nullptr, 3);
    new Box(img, 5, 5, 6, 6, kWhite.c_str(), 1, kWhite.c_str());
    new Circle(img, 70, 80, 15, kBlue3.c_str(), 1);
    new Circle(img, 90, 90, 10 + round, kRed.c_str(), 1, kPink.c_str());
    new Circle(img, 30, 120, 0, kFoo.c_str(), 2, kFoo2.c_str());
    new Circle(img, 40, 130, 6, "Green", 3, nullptr, 4);
    new Circle(img, 50, 30, -4, kRed.c_str(), 1, kRed.c_str());
    const int textSizes[] = {0, 9, 10, 12, 7};
    const std::string longText(260, 'x');
    k = 0;
    for (int s : textSizes)
        for (const char* pen : kPens) {
            new Text(img, 10 + 3 * k, 20 + 4 * k, k % 3 ? "ABC gij" : "", pen, s);
            ++k;
        }
    new Text(img, 0, 150, longText.c_str(), kRed.c_str(), 9);
    new Text(img, 3, 160, nullptr, kBlue3.c_str(), 10);
    new Dot(img, 40, 60);
    new Line(img, 35, 60, 45, 60, kBlue3.c_str(), 1);   // over the dot
}

// The picture: units, then held units made between others, released, and
// more units; lines enough (lines) that the records pass the file's buffer.
void drawPicture(IMAGE* img, int lines)
{
    drawMix(img, 0);
    for (int i = 0; i < lines; ++i)
        new Line(img, i % 200, (i / 200) % 170, (i * 7) % 200, 170 - (i % 170), kPens[i % 8], 1 + i % 3);
    img->holdShapes(true);
    drawMix(img, 1);
    for (int i = 0; i < lines; ++i)
        new Line(img, (i * 3) % 200, i % 170, 200 - i % 200, (i * 5) % 170, kPens[(i + 3) % 8]);
    img->holdShapes(false);
    drawMix(img, 2);
    img->releaseHeld();
    drawMix(img, 3);
    img->holdShapes(true);
    drawMix(img, 4);   // still held: Gif appends them
}

struct Written {
    std::string gif;
    int count, width, height;
    long long spilled;
    int walked;
};

Written draw(int memoryUnits, int lines)
{
    ScratchDir dir;
    IMAGE* img = new IMAGE();
    if (memoryUnits >= 0)
        img->setMemoryUnits(memoryUnits);
    drawPicture(img, lines);
    Written w;
    w.count = img->objectCount;
    w.width = img->width;
    w.height = img->height;
    w.spilled = img->spilledUnits();
    w.walked = 0;
    for (GraphicUnit* u = img->firstObject; u; u = u->next)
        ++w.walked;
    std::istringstream in;
    std::ostringstream out;
    img->Gif(dir.file("p.gif").c_str(), in, out);
    w.gif = readFile(dir.file("p.gif"));
    delete img;
    return w;
}

TEST(ImageSpill, SameBytesWhateverTheUnitsKept)
{
    for (int lines : {0, 20000}) {
        const Written all = draw(1 << 30, lines);   // every unit kept
        ASSERT_EQ(all.spilled, 0);
        ASSERT_GT(all.gif.size(), 100u);
        const int total = all.count;
        for (int kept : {0, 1, 7, 150, 400, total / 2, total - 1, total}) {
            SCOPED_TRACE("lines " + std::to_string(lines) + ", kept " + std::to_string(kept));
            const Written w = draw(kept, lines);
            EXPECT_EQ(w.count, all.count);
            EXPECT_EQ(w.width, all.width);
            EXPECT_EQ(w.height, all.height);
            EXPECT_EQ(w.spilled > 0, kept < total);
            EXPECT_LE(w.walked, kept);
            EXPECT_TRUE(w.gif == all.gif);
        }
    }
}

// A temporary file that stops growing (a full disk, here a limit on the
// size of files) loses nothing: the records it could not take stay in
// memory and are drawn after the ones it holds.
TEST(ImageSpill, RecordsTheFileCannotTakeStayInMemory)
{
    const Written all = draw(1 << 30, 20000);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 600000;   // the records pass 1 MiB; the GIF does not
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Written w = draw(0, 20000);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(w.count, all.count);
    EXPECT_GT(w.spilled, 0);
    EXPECT_TRUE(w.gif == all.gif);
}

TEST(ImageSpill, UnitsBeyondTheNumberLeaveTheList)
{
    IMAGE* img = new IMAGE();
    img->setMemoryUnits(3);
    for (int i = 0; i < 10; ++i)
        new Line(img, i, 0, i, 20 + i, "Red", 1);
    EXPECT_EQ(img->objectCount, 10);
    EXPECT_EQ(img->width, 10);
    EXPECT_EQ(img->height, 30);
    EXPECT_EQ(img->spilledUnits(), 7);
    int walked = 0;
    for (GraphicUnit* u = img->firstObject; u; u = u->next)
        ++walked;
    EXPECT_EQ(walked, 3);
    delete img;   // units never drawn are freed (the sanitizer build checks)

    IMAGE small;
    EXPECT_EQ(small.memoryUnits(), IMAGE::DefaultMemoryUnits);
    small.setMemoryUnits(-5);
    EXPECT_EQ(small.memoryUnits(), 0);
}

}   // namespace
