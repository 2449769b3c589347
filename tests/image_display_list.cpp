// The picture's display list keeps its first units as objects and writes
// the rest to a temporary file, reading them back to walk and draw.
// Whatever the number kept, a walk must see every unit in order with every
// attribute, a picture must be written byte for byte as when every unit
// stays in memory, keep its count and extent, and keep the order of held
// units.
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
#include "endrun.h"
#include "image.h"
#include "shapes.h"

namespace {

// A unit of a class the records do not hold: a red dot, drawn as a line
// of one point. It is kept as an object wherever it falls.
class Dot : public Line {
public:
    int mark;
    Dot(IMAGE*& img, int x, int y, int mark) : mark(mark)
    {
        addPoint(x, y);
        addPoint(x, y);
        setPenColor("Red");
        img->addObject(this);
    }
};

// Colour names as the program gives them: texts that outlive the image,
// some outside the table.
const std::string kRed = "Red", kBlue3 = "Blue3", kWhite = "White", kFoo = "Foo", kFoo2 = "Foo",
                  kBar = "Bar", kBlack = "Black", kPink = "Pink2";
const char* const kPens[] = {nullptr,        "Black",      kRed.c_str(),  kBlue3.c_str(),
                             kWhite.c_str(), kFoo.c_str(), kPink.c_str(), "Gold"};

// Every kind of unit, in every size, dash and colour, some over others,
// some with a URL, under several tags.
void drawMix(IMAGE* img, int round)
{
    img->setTag({Layer::Feature, round});
    int y = 10 + round * 3;
    const int sizes[] = {0, 1, 2, 3, 5, -2};
    const int dashes[] = {0, 1, 2, 3, 6, -1};
    int k = 0;
    for (int s : sizes)
        for (int d : dashes) {
            const std::string url = "line-" + std::to_string(round) + "-" + std::to_string(k);
            new Line(img, 5 + k, y, 150 - k, y + 40, kPens[k % 8], s, d,
                     k % 5 ? nullptr : url.c_str());
            ++k;
        }
    img->setTag({Layer::Axis, 10 * round + 1});
    const int tri[] = {20, 60, 60, 70, 30, 100, -1};
    const int none[] = {-1};
    new PolyLine(img, tri, kRed.c_str(), 1, kBlue3.c_str());
    new PolyLine(img, tri, kFoo.c_str(), 1, kFoo2.c_str());                     // same unknown name
    new PolyLine(img, tri, kFoo.c_str(), 1, kBar.c_str(), 0, "poly?a=1&b=2");   // two unknown names
    new PolyLine(img, tri, kBlack.c_str(), 2, kBlack.c_str());
    new PolyLine(img, tri, kPink.c_str(), 3, nullptr, 4);
    new PolyLine(img, none, kRed.c_str());
    new Box(img, 40, 40, 80, 70 + round, kRed.c_str(), 0, kRed.c_str(), 0, "box");
    new Box(img, 90, 20, 60, 10, kFoo.c_str(), 0, kBar.c_str());
    new Box(img, 100, 100, 130, 120, kBlue3.c_str(), 2, nullptr, 3);
    new Box(img, 5, 5, 6, 6, kWhite.c_str(), 1, kWhite.c_str());
    img->setTag({Layer::Curve, -round});
    new Circle(img, 70, 80, 15, kBlue3.c_str(), 1);
    new Circle(img, 90, 90, 10 + round, kRed.c_str(), 1, kPink.c_str(), 0, "circle");
    new Circle(img, 30, 120, 0, kFoo.c_str(), 2, kFoo2.c_str());
    new Circle(img, 40, 130, 6, "Green", 3, nullptr, 4);
    new Circle(img, 50, 30, -4, kRed.c_str(), 1, kRed.c_str());
    img->setTag({Layer::Title, round});
    const int textSizes[] = {0, 9, 10, 12, 7};
    const std::string longText(260, 'x');
    k = 0;
    for (int s : textSizes)
        for (const char* pen : kPens) {
            new Text(img, 10 + 3 * k, 20 + 4 * k, k % 3 ? "ABC gij" : "", pen, s,
                     k % 4 ? nullptr : "text");
            ++k;
        }
    new Text(img, 0, 150, longText.c_str(), kRed.c_str(), 9);
    new Text(img, 3, 160, nullptr, kBlue3.c_str(), 10);
    img->setTag({Layer::Range, round});
    new Dot(img, 40, 60, round);
    new Line(img, 35, 60, 45, 60, kBlue3.c_str(), 1);   // over the dot
}

// The picture: units, then held units made between others, released, and
// more units; lines enough (lines) that the records pass the file's buffer.
void drawPicture(IMAGE* img, int lines)
{
    drawMix(img, 0);
    for (int i = 0; i < lines; ++i)
        new Line(img, i % 200, (i / 200) % 170, (i * 7) % 200, 170 - (i % 170), kPens[i % 8],
                 1 + i % 3);
    img->holdShapes(true);
    drawMix(img, 1);   // held
    for (int i = 0; i < lines; ++i)
        new Line(img, (i * 3) % 200, i % 170, 200 - i % 200, (i * 5) % 170, kPens[(i + 3) % 8]);
    img->holdShapes(false);
    drawMix(img, 2);
    img->releaseHeld();
    drawMix(img, 3);
    img->holdShapes(true);
    drawMix(img, 4);   // still held: Gif (or a walk) appends them
}

struct Written {
    std::string gif;
    int count, width, height;
    long long spilled;
    std::vector<std::string> units;   // the walk, when asked for
    std::vector<int> dots;            // the marks of the Dots the walk met
    bool ended = false;               // the run ended on an error
};

// Draws the picture keeping memoryUnits units as objects (-1: the
// default), walks it first when walk is set, then writes it.
Written draw(int memoryUnits, int lines, bool walk)
{
    support::EndRunThrows hook;
    ScratchDir dir;
    support::Canvas canvas;
    IMAGE* img = canvas.image;
    if (memoryUnits >= 0)
        img->setMemoryUnits(memoryUnits);
    Written w;
    try {
        drawPicture(img, lines);
        w.count = img->objectCount;
        w.width = img->width;
        w.height = img->height;
        w.spilled = img->spilledUnits();
        if (walk) {
            img->forEachUnit([&](GraphicUnit& u) {
                w.units.push_back(support::describe(u));
                if (auto* d = dynamic_cast<Dot*>(&u))
                    w.dots.push_back(d->mark);
            });
        }
        std::istringstream in;
        std::ostringstream out;
        img->Gif(dir.file("p.gif").c_str(), in, out);
        w.gif = readFile(dir.file("p.gif"));
    } catch (const support::RunEnded&) {
        w.ended = true;
    }
    return w;
}

TEST(DisplayList, SameBytesAndUnitsWhateverTheUnitsKept)
{
    for (int lines : {0, 20000}) {
        const Written all = draw(1 << 30, lines, true);   // every unit kept
        ASSERT_FALSE(all.ended);
        ASSERT_EQ(all.spilled, 0);
        ASSERT_GT(all.gif.size(), 100u);
        const int total = all.count;
        ASSERT_EQ(all.units.size(), static_cast<size_t>(total));
        // Held units come after the others, in their order.
        const std::vector<int> dots = std::vector<int>{0, 2, 1, 3, 4};
        EXPECT_EQ(all.dots, dots);
        for (int kept : {0, 1, 7, 150, 400, total / 2, total - 1, total}) {
            for (bool walk : {false, true}) {
                SCOPED_TRACE("lines " + std::to_string(lines) + ", kept " + std::to_string(kept) +
                             (walk ? ", walked first" : ""));
                const Written w = draw(kept, lines, walk);
                ASSERT_FALSE(w.ended) << "the picture could not be read back";
                EXPECT_EQ(w.count, all.count);
                EXPECT_EQ(w.width, all.width);
                EXPECT_EQ(w.height, all.height);
                EXPECT_EQ(w.spilled > 0, kept < total);
                EXPECT_TRUE(w.gif == all.gif);
                if (walk) {
                    // Every unit, in order, with every attribute, spilled
                    // or not; the set-aside ones are the objects made.
                    EXPECT_TRUE(w.units == all.units);
                    EXPECT_EQ(w.dots, all.dots);
                }
            }
        }
    }
}

// A temporary file that stops growing (a full disk, here a limit on the
// size of files) loses nothing: the records it could not take stay in
// memory and are walked and drawn after the ones it holds.
TEST(DisplayList, RecordsTheFileCannotTakeStayInMemory)
{
    const Written all = draw(1 << 30, 20000, true);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 600000;   // the records pass 1 MiB; the GIF does not
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Written w = draw(0, 20000, false);
    const Written walked = draw(0, 20000, true);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    for (const Written* x : {&w, &walked}) {
        ASSERT_FALSE(x->ended);
        EXPECT_EQ(x->count, all.count);
        EXPECT_GT(x->spilled, 0);
        EXPECT_TRUE(x->gif == all.gif);
    }
    EXPECT_TRUE(walked.units == all.units);
}

TEST(DisplayList, UnitsBeyondTheNumberAreWrittenOutAndStillWalked)
{
    support::Canvas canvas;
    IMAGE* img = canvas.image;
    img->setMemoryUnits(3);
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) {
        img->setTag({Layer::Feature, i + 1});
        const std::string url = "u" + std::to_string(i);
        new Line(img, i, 0, i, 20 + i, "Red", 1, i % 3, url.c_str());
        // A point at x 0 does not move MaxX (it starts at 0).
        expected.push_back("Line pts=(" + std::to_string(i) + ",0)(" + std::to_string(i) + "," +
                           std::to_string(20 + i) + ") pen=Red fill=Black filled=0 size=1 dash=" +
                           std::to_string(i % 3) + " ext=" + std::to_string(i) + ",0-" +
                           std::to_string(i ? i + 1 : 0) + "," + std::to_string(21 + i) +
                           " tag=Feature/" + std::to_string(i + 1) + " url=" + url);
    }
    EXPECT_EQ(img->objectCount, 10);
    EXPECT_EQ(img->width, 10);
    EXPECT_EQ(img->height, 30);
    EXPECT_EQ(img->spilledUnits(), 7);
    EXPECT_EQ(support::dump(*img), expected);
    // A walk reads the records back without using them up.
    EXPECT_EQ(support::dump(*img), expected);
    EXPECT_EQ(img->spilledUnits(), 7);
    // Units rebuilt from their records belong to the picture.
    img->forEachUnit([&](GraphicUnit& u) { EXPECT_EQ(u.image, img); });
    // Units never drawn are freed with the picture (the sanitizer build checks).

    IMAGE small;
    EXPECT_EQ(small.memoryUnits(), IMAGE::DefaultMemoryUnits);
    small.setMemoryUnits(-5);
    EXPECT_EQ(small.memoryUnits(), 0);
}

TEST(DisplayList, UnitsAddedAfterAWalkFollowTheOthers)
{
    for (int kept : {0, 2, 100}) {
        SCOPED_TRACE(kept);
        support::Canvas canvas;
        IMAGE* img = canvas.image;
        img->setMemoryUnits(kept);
        new Text(img, 1, 10, "a");
        new Text(img, 1, 10, "b");
        new Text(img, 1, 10, "c");
        EXPECT_EQ(support::dump(*img).size(), 3u);
        new Text(img, 1, 10, "d");
        img->holdShapes(true);
        new Text(img, 1, 10, "held");
        std::vector<std::string> texts;
        for (const std::string& line : support::dump(*img))
            texts.push_back(line.substr(0, line.find(" pts")));
        EXPECT_EQ(texts, (std::vector<std::string>{"Text \"a\"", "Text \"b\"", "Text \"c\"",
                                                   "Text \"d\"", "Text \"held\""}));
    }
}

// Units held while the picture has already gone to its records, some of a
// class the records do not hold: released, every one is walked in its
// place.
TEST(DisplayList, HeldUnitsOfOtherClassesAfterTheListSpilled)
{
    for (int kept : {0, 1, 2}) {
        SCOPED_TRACE(kept);
        support::EndRunThrows hook;
        support::Canvas canvas;
        IMAGE* img = canvas.image;
        img->setMemoryUnits(kept);
        new Line(img, 0, 0, 5, 5);
        new Line(img, 0, 0, 6, 6);
        img->holdShapes(true);
        new Dot(img, 1, 1, 1);
        new Line(img, 0, 0, 7, 7);
        new Dot(img, 2, 2, 2);
        img->holdShapes(false);
        new Dot(img, 3, 3, 3);
        std::vector<std::string> seen;
        try {
            img->forEachUnit([&](GraphicUnit& u) {
                auto* d = dynamic_cast<Dot*>(&u);
                seen.push_back(d ? "dot " + std::to_string(d->mark)
                                 : "line to " + std::to_string(u.lastPoint->x));
            });
        } catch (const support::RunEnded& e) {
            ADD_FAILURE() << "the walk ended the run with status " << e.status;
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"line to 5", "line to 6", "dot 3", "dot 1",
                                                  "line to 7", "dot 2"}));
    }
}

}   // namespace
