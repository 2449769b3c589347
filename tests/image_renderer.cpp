// A renderer handed to the picture sees every unit in order, each through
// the operation of its kind, whether the unit was kept as an object, read
// back from its record or set aside; held units come after the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Box.h"
#include "Circle.h"
#include "GraphicUnit.h"
#include "Image.h"
#include "Line.h"
#include "PolyLine.h"
#include "Renderer.h"
#include "Text.h"
#include "endrun.h"
#include "image.h"
#include "shapes.h"

namespace {

// Writes down each call: the operation and the unit as the dump shows it.
class RecordingRenderer : public Renderer {
public:
    std::vector<std::string> calls;

    void line(Line& u) override { calls.push_back("line: " + support::describe(u)); }
    void polyLine(PolyLine& u) override { calls.push_back("polyLine: " + support::describe(u)); }
    void circle(Circle& u) override { calls.push_back("circle: " + support::describe(u)); }
    void text(Text& u) override { calls.push_back("text: " + support::describe(u)); }
};

// A class of its own (the records do not hold it) drawn as a circle.
class Ring : public Circle {
public:
    Ring(IMAGE*& img, int x, int y)
    {
        addPoint(x, y);
        radius = 4;
        setPenColor("Green4");
        img->addObject(this);
    }
};

// The picture: every kind, URLs, tags, a unit that draws nothing, a unit
// of a class of its own, units held between the others.
void drawPicture(IMAGE* img)
{
    img->setTag({Layer::Title, 1});
    new Text(img, 5, 12, "Titre", "Black", 12, "title");
    img->setTag({Layer::Axis, 2});
    new Line(img, 0, 20, 200, 20, "Blue3", 2, 3);
    img->holdShapes(true);
    img->setTag({Layer::Curve, 3});
    new Line(img, 0, 90, 10, 80, "Red");
    new Circle(img, 40, 40, 4, "Green4");
    img->holdShapes(false);
    img->setTag({Layer::Feature, 4});
    new Box(img, 10, 30, 50, 40, "Red", 1, "Mauve", 0, "feature-4");
    const int tri[] = {60, 30, 70, 40, 50, 40, -1};
    new PolyLine(img, tri, "Gold", 1, "Gold");
    img->addObject(new GraphicUnit);   // draws nothing
    new Circle(img, 90, 60, 6, "Pink", 2, nullptr, 4);
    new Ring(img, 100, 60);
    img->holdShapes(true);
    img->setTag({Layer::Curve, 5});
    new Text(img, 0, 100, "courbe", "Magenta3", 9);
    img->holdShapes(false);
    img->releaseHeld();
    img->setTag({Layer::RegimeLegend, 6});
    new Text(img, 0, 120, "r\xe9gime", "Teal", 10, "legend");
}

const std::vector<std::string> kExpected = {
    "text: Text \"Titre\" pts=(5,12) pen=Black fill=Black filled=0 size=12 dash=0 ext=5,12-35,13 tag=Title/1 url=title",
    "line: Line pts=(0,20)(200,20) pen=Blue3 fill=Black filled=0 size=2 dash=3 ext=0,20-201,21 tag=Axis/2",
    "polyLine: Box n=4 pts=(10,30)(50,30)(50,40)(10,40) pen=Red fill=Mauve filled=1 size=1 dash=0 ext=10,30-51,41 tag=Feature/4 url=feature-4",
    "polyLine: PolyLine n=3 pts=(60,30)(70,40)(50,40) pen=Gold fill=Gold filled=1 size=1 dash=0 ext=50,30-71,41 tag=Feature/4",
    "circle: Circle r=6 a=0-360 pts=(90,60) pen=Pink fill=Black filled=0 size=2 dash=4 ext=82,52-98,68 tag=Feature/4",
    "circle: Circle r=4 a=0-360 pts=(100,60) pen=Green4 fill=Black filled=0 size=1 dash=0 ext=100,60-101,61 tag=Feature/4",
    // The held ones, in their order, after the units of the picture.
    "line: Line pts=(0,90)(10,80) pen=Red fill=Black filled=0 size=1 dash=0 ext=0,80-11,91 tag=Curve/3",
    "circle: Circle r=4 a=0-360 pts=(40,40) pen=Green4 fill=Black filled=0 size=1 dash=0 ext=35,35-45,45 tag=Curve/3",
    "text: Text \"courbe\" pts=(0,100) pen=Magenta3 fill=Black filled=0 size=9 dash=0 ext=0,100-36,101 tag=Curve/5",
    // Then what came after the release.
    "text: Text \"r\xe9gime\" pts=(0,120) pen=Teal fill=Black filled=0 size=10 dash=0 ext=0,120-36,121 tag=RegimeLegend/6 url=legend",
};

TEST(Renderer, SeesEveryUnitInOrderWhateverTheUnitsKept)
{
    for (int kept : {0, 1, 3, 8, -1}) {   // -1: the default
        SCOPED_TRACE(kept);
        support::EndRunThrows hook;
        support::Canvas canvas;
        if (kept >= 0)
            canvas.image->setMemoryUnits(kept);
        drawPicture(canvas.image);
        RecordingRenderer r;
        try {
            canvas.image->render(r);
        } catch (const support::RunEnded&) {
            ADD_FAILURE() << "the picture could not be read back";
        }
        EXPECT_EQ(r.calls, kExpected);
        // Rendered again: the same calls (the records are read anew).
        RecordingRenderer again;
        try {
            canvas.image->render(again);
        } catch (const support::RunEnded&) {
            ADD_FAILURE() << "the picture could not be read back a second time";
        }
        EXPECT_EQ(again.calls, kExpected);
    }
}

TEST(Renderer, StillHeldUnitsComeLast)
{
    for (int kept : {0, 2, -1}) {
        SCOPED_TRACE(kept);
        support::Canvas canvas;
        IMAGE* img = canvas.image;
        if (kept >= 0)
            img->setMemoryUnits(kept);
        new Text(img, 0, 10, "a");
        img->holdShapes(true);
        new Text(img, 0, 10, "held 1");
        new Text(img, 0, 10, "held 2");
        img->holdShapes(false);
        new Text(img, 0, 10, "b");
        img->holdShapes(true);
        new Text(img, 0, 10, "held 3");
        // Rendered while still holding: the held units are appended first.
        RecordingRenderer r;
        img->render(r);
        std::vector<std::string> texts;
        for (const std::string& c : r.calls)
            texts.push_back(c.substr(0, c.find(" pts")));
        EXPECT_EQ(texts, (std::vector<std::string>{"text: Text \"a\"", "text: Text \"b\"",
                                                   "text: Text \"held 1\"", "text: Text \"held 2\"",
                                                   "text: Text \"held 3\""}));
        // A unit added afterwards follows them all.
        new Text(img, 0, 10, "c");
        RecordingRenderer after;
        img->render(after);
        ASSERT_EQ(after.calls.size(), 6u);
        EXPECT_EQ(after.calls.back().substr(0, 14), "text: Text \"c\"");
    }
}

TEST(Renderer, EmptyPictureCallsNothing)
{
    support::Canvas canvas;
    RecordingRenderer r;
    canvas.image->render(r);
    EXPECT_TRUE(r.calls.empty());
    // Nor one whose units draw nothing.
    canvas.image->addObject(new GraphicUnit);
    canvas.image->render(r);
    EXPECT_TRUE(r.calls.empty());
}

}   // namespace
