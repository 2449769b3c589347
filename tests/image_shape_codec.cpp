// The record of a unit written out of memory: every shape class comes back
// from its record as it went in, with every attribute; a unit of another
// class, or one the record cannot hold, is refused without a byte written;
// a damaged record gives no unit.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "Box.h"
#include "Circle.h"
#include "ColorTable.h"
#include "GraphicUnit.h"
#include "Image.h"
#include "Line.h"
#include "Point.h"
#include "PolyLine.h"
#include "RecordFile.h"
#include "ShapeCodec.h"
#include "Text.h"
#include "image.h"
#include "shapes.h"

namespace {

// Everything a unit holds, ids and point chain included.
// The unit written to a file of its own and read back (null when its
// record is refused or unreadable, with a failure).
std::unique_ptr<GraphicUnit> roundTrip(ShapeCodec& codec, const GraphicUnit& u)
{
    std::vector<unsigned char> record;
    EXPECT_TRUE(codec.encode(u, record));
    if (record.empty())
        return nullptr;
    RecordFile file;
    file.putRecord(record.data(), record.size());
    EXPECT_TRUE(file.startReading());
    return codec.decode(file);
}

std::string everything(const GraphicUnit& u)
{
    std::string s = support::describe(u);
    s += " penId=" + std::to_string(u.pen) + " fillId=" + std::to_string(u.fill);
    s +=
        " last=" +
        (u.lastPoint ? std::to_string(u.lastPoint->x) + "," + std::to_string(u.lastPoint->y) : "-");
    s += std::string(" class=") + typeid(u).name();
    if (auto* t = dynamic_cast<const Text*>(&u))
        s += " textBytes=" + std::to_string(std::string(t->text).size());
    s += " urlBytes=" + std::to_string(u.URL.size());
    return s;
}

// The units a test makes, in a picture of their own.
struct Shapes {
    support::Canvas canvas;
    IMAGE*& img = canvas.image;

    // Every unit, in order (all kept as objects here).
    std::vector<GraphicUnit*> units()
    {
        std::vector<GraphicUnit*> all;
        img->forEachUnit([&](GraphicUnit& u) { all.push_back(&u); });
        return all;
    }
};

// Builds one of each class with every attribute set, several ways.
void makeEveryShape(Shapes& s)
{
    IMAGE*& img = s.img;
    const std::string url = "https://example.org/feature?id=42&name=caf\xe9";
    img->setTag({Layer::Feature, 12345});
    new Line(img, 10, 20, 110, 20);
    new Line(img, -5, 70000, 3, -8, "Ochre-not-in-table", -3, 7, url.c_str());
    img->setTag({Layer::ScaleBar, -1});
    const int pts[] = {0, 0, 10, 0, 10, 10, 4, 12, 0, 9, -1};
    new PolyLine(img, pts, "Brown3", 2, "Seafoam", 5, "poly");
    const int none[] = {-1};
    new PolyLine(img, none, "Gold");
    std::vector<int> many;
    for (int i = 0; i < 300; ++i) {
        many.push_back(i);
        many.push_back((i * 37) % 101);
    }
    many.push_back(-1);
    img->setTag({Layer::RegimeLegend, 2147483647});
    new PolyLine(img, many.data(), "Seafoam", 0, "Seafoam");
    new Box(img, 30, 40, 10, 5, "Red", 3, "Red", 2, url.c_str());
    new Box(img, 1, 1, 1, 1);
    img->setTag({Layer::Curve, 3});
    new Circle(img, 50, 50, 5, "Lilac-not-in-table", 2, "Yellow", 8, "c");
    new Circle(img, 0, 0, -4);
    img->setTag({Layer::Title, 0});
    new Text(img, 100, 40, std::string(199, 'Q').c_str(), "Pink4", 12, url.c_str());
    new Text(img, 7, 8, "", nullptr, 9);
    new Text(img, 7, 8, "caf\xe9 \"quoted\" tab\there", "Mauve-not-in-table", 1);
    img->setTag({Layer::None, 0});
    // Attributes set by hand that no constructor gives: arc angles, an
    // extent that is not the points', a URL with a zero byte in it.
    std::vector<GraphicUnit*> all = s.units();
    auto* c = dynamic_cast<Circle*>(all[7]);
    c->startAngle = 45;
    c->endAngle = 300;
    all[0]->MaxX = 999;
    all[0]->MinY = -999;
    all[1]->URL = std::string("a\0b", 3);
    all[2]->filled = 0;   // a fill colour kept but not drawn
}

TEST(ShapeCodec, EveryShapeComesBackWithEveryAttribute)
{
    Shapes s;
    makeEveryShape(s);
    support::Canvas other;
    ShapeCodec codec(other.image);
    for (std::size_t buffer : {std::size_t(1), std::size_t(13), RecordFile::BufferBytes}) {
        SCOPED_TRACE(buffer);
        // All the records in one file, back to back: each decode reads its
        // own record and no more.
        RecordFile file(buffer);
        std::vector<std::string> want;
        for (GraphicUnit* u : s.units()) {
            std::vector<unsigned char> record{0xAB};   // bytes already there stay
            ASSERT_TRUE(codec.encode(*u, record)) << support::describe(*u);
            ASSERT_GT(record.size(), 1u);
            EXPECT_EQ(record[0], 0xAB);
            file.putRecord(record.data() + 1, record.size() - 1);
            want.push_back(everything(*u));
        }
        ASSERT_TRUE(file.startReading());
        for (const std::string& w : want) {
            std::unique_ptr<GraphicUnit> back = codec.decode(file);
            ASSERT_NE(back, nullptr) << w;
            EXPECT_EQ(everything(*back), w);
            // Rebuilt units belong to the codec's picture.
            EXPECT_EQ(back->image, other.image);
        }
        char extra;
        EXPECT_FALSE(file.get(&extra, 1));
    }
}

TEST(ShapeCodec, ClassFieldsComeBack)
{
    // describe() names most of them; these are checked one by one.
    Shapes s;
    makeEveryShape(s);
    ShapeCodec codec(s.img);
    for (GraphicUnit* u : s.units()) {
        SCOPED_TRACE(support::describe(*u));
        std::unique_ptr<GraphicUnit> back = roundTrip(codec, *u);
        ASSERT_NE(back, nullptr);
        const GraphicUnit& original = *u;
        const GraphicUnit& rebuilt = *back;
        ASSERT_EQ(typeid(rebuilt), typeid(original));
        EXPECT_EQ(back->pen, u->pen);
        EXPECT_EQ(back->fill, u->fill);
        EXPECT_STREQ(back->penColor(), u->penColor());
        EXPECT_STREQ(back->fillColor(), u->fillColor());
        EXPECT_EQ(back->URL, u->URL);
        EXPECT_EQ(back->tag.layer, u->tag.layer);
        EXPECT_EQ(back->tag.item, u->tag.item);
        if (auto* p = dynamic_cast<PolyLine*>(u)) {
            EXPECT_EQ(static_cast<PolyLine&>(*back).nPoints, p->nPoints);
        }
        if (auto* c = dynamic_cast<Circle*>(u)) {
            auto& b = static_cast<Circle&>(*back);
            EXPECT_EQ(b.radius, c->radius);
            EXPECT_EQ(b.startAngle, c->startAngle);
            EXPECT_EQ(b.endAngle, c->endAngle);
        }
        if (auto* t = dynamic_cast<Text*>(u)) {
            EXPECT_EQ(std::string(static_cast<Text&>(*back).text), std::string(t->text));
        }
        std::vector<std::pair<int, int>> a, b;
        for (const Point* p = u->firstPoint; p; p = p->next)
            a.emplace_back(p->x, p->y);
        for (const Point* p = back->firstPoint; p; p = p->next)
            b.emplace_back(p->x, p->y);
        EXPECT_EQ(b, a);
    }
}

// Units of classes the codec does not know.
class Marker : public Text {
public:
    explicit Marker(IMAGE*& img) : Text()
    {
        addPoint(3, 4);
        std::snprintf(text, sizeof text, "mark");
        img->addObject(this);
    }
};

class Bare : public GraphicUnit {};

TEST(ShapeCodec, UnitsItCannotHoldAreRefusedWithNothingWritten)
{
    Shapes s;
    new Marker(s.img);
    s.img->addObject(new Bare);
    s.img->addObject(new GraphicUnit);
    // A text with no end in its buffer.
    new Text(s.img, 0, 0, "x");
    // A URL past what a record holds.
    new Line(s.img, 0, 0, 1, 1, "Red", 1, 0, std::string((1 << 20) + 1, 'u').c_str());
    std::vector<GraphicUnit*> all = s.units();
    ASSERT_EQ(all.size(), 5u);
    auto* t = dynamic_cast<Text*>(all[3]);
    std::memset(t->text, 'z', sizeof t->text);
    ShapeCodec codec(s.img);
    for (GraphicUnit* u : all) {
        SCOPED_TRACE(support::kindOf(*u));
        std::vector<unsigned char> record{1, 2, 3};
        EXPECT_FALSE(codec.encode(*u, record));
        EXPECT_EQ(record, (std::vector<unsigned char>{1, 2, 3}));
    }
    // A URL of exactly the most a record holds is written.
    all[4]->URL.resize(1 << 20);
    std::vector<unsigned char> record;
    EXPECT_TRUE(codec.encode(*all[4], record));
}

TEST(ShapeCodec, UnitOfAClassOfItsOwnIsKeptAsideInThePicture)
{
    // In a picture that writes every unit out, a unit the codec refuses is
    // kept as the object it is, in its place.
    support::Canvas canvas;
    canvas.image->setMemoryUnits(0);
    new Line(canvas.image, 0, 0, 5, 5);
    Marker* mark = new Marker(canvas.image);
    new Line(canvas.image, 0, 0, 6, 6);
    EXPECT_EQ(canvas.image->spilledUnits(), 3);
    std::vector<std::string> kinds;
    canvas.image->forEachUnit([&](GraphicUnit& u) {
        if (&u == mark)
            kinds.push_back("the marker");
        else
            kinds.push_back(support::describe(u).substr(0, 25));
    });
    EXPECT_EQ(kinds, (std::vector<std::string>{"Line pts=(0,0)(5,5) pen=B", "the marker",
                                               "Line pts=(0,0)(6,6) pen=B"}));
}

TEST(ShapeCodec, UnitWithAHugeSizeComesBack)
{
    Shapes s;
    new Line(s.img, 70000, 5, 70001, 6, "Red", INT_MAX, 0);
    new Box(s.img, 1, 1, 9, 9, "Red", INT_MAX - 1, "Blue");
    new Text(s.img, 3, INT_MAX - 1, "x", "Red", INT_MAX);
    ShapeCodec codec(s.img);
    for (GraphicUnit* u : s.units()) {
        SCOPED_TRACE(support::describe(*u));
        std::unique_ptr<GraphicUnit> back = roundTrip(codec, *u);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(everything(*back), everything(*u));
    }
}

TEST(ShapeCodec, DamagedRecordsGiveNoUnit)
{
    Shapes s;
    makeEveryShape(s);
    ShapeCodec codec(s.img);
    for (GraphicUnit* u : s.units()) {
        SCOPED_TRACE(support::describe(*u).substr(0, 60));
        std::vector<unsigned char> record;
        ASSERT_TRUE(codec.encode(*u, record));
        // Cut short anywhere: no unit.
        for (std::size_t n = 0; n < record.size(); n += (n < 64 ? 1 : 97)) {
            RecordFile file(5);
            if (n > 0)
                file.putRecord(record.data(), n);
            ASSERT_TRUE(file.startReading());
            EXPECT_EQ(codec.decode(file), nullptr) << "cut at " << n;
        }
        // Any of its first bytes spoilt: a unit or none, never a crash or a
        // read past the record (the sanitizer build checks).
        for (std::size_t i = 0; i < 80 && i < record.size(); ++i) {
            // 0x7f can make the size near INT_MAX (see UnitWithAHugeSizeComesBack).
            const std::vector<unsigned char> spoilers =
                std::vector<unsigned char>{0x00, 0x7f, 0xff};
            for (unsigned char v : spoilers) {
                std::vector<unsigned char> bad = record;
                bad[i] = v;
                RecordFile file;
                file.putRecord(bad.data(), bad.size());
                ASSERT_TRUE(file.startReading());
                std::unique_ptr<GraphicUnit> back = codec.decode(file);
                if (back)
                    support::describe(*back);
            }
        }
    }
}

}   // namespace
