// One reading of the results records for both panels: the range panel
// feeds the curves, and the picture (every unit, its extent and its tag),
// the listing and the range file are those of the two panels reading the
// records one after the other; a value that only the curves refuse is
// reported once the ranges are complete. The curves' units are held aside
// while the ranges are drawn and follow them, in memory or written out.
// Also the image's holding list that keeps them aside.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "EndRun.h"
#include "Etat.h"
#include "GraphicUnit.h"
#include "Image.h"
#include "Line.h"
#include "Plage.h"
#include "SequenceGFX.h"
#include "capture.h"
#include "image.h"
#include "panels.h"
#include "results.h"
#include "shapes.h"

namespace {

struct Unwound : std::runtime_error {
    int status;
    explicit Unwound(int s) : std::runtime_error("end of run"), status(s) {}
};
[[noreturn]] void unwind(int status) { throw Unwound(status); }

// Records of n regimes: the leader changes every `run` bases and the
// values move smoothly, with a few exact repeats.
std::string records(int count, int n, int run)
{
    std::ostringstream s;
    for (int b = 0; b < count; ++b) {
        int leader = (b / run) % n;
        double lead = 0.55 + 0.4 * ((b % run) / static_cast<double>(run));
        for (int r = 0; r < n; ++r)
            s << (r == leader ? lead : (1 - lead) / (n > 1 ? n - 1 : 1))
              << (r + 1 < n ? " " : "\n");
    }
    return s.str();
}

struct Panels {
    std::vector<std::string> shapes;   // support::dump of the picture
    std::string out, err, file;
    int result = 0;
    int exitStatus = -1;             // the status the run ended with, -1 if it went on
    long long spilledAtRanges = 0;   // units out of memory when the ranges were done
    long long rangeUnits = 0;        // units of the range layer in the picture
};

struct Window {
    int start, stop, bpl, n;
};

enum class Reading { Two, One };

// The range panel, then the curves: fed by the range panel's reading
// (Reading::One) or reading the records again. memoryUnits < 0 leaves the
// image's own number of units kept as objects.
Panels draw(const Window& w, const std::string& text, Reading reading, int memoryUnits = -1)
{
    const bool onePass = reading == Reading::One;
    support::MapLines map(w.start, w.stop, w.bpl);
    if (memoryUnits >= 0)
        map.image->setMemoryUnits(memoryUnits);
    const int lastLine = support::MapLines::lastLineOf(w.start, w.stop, w.bpl);
    Panels r;
    std::ostringstream file;
    {
        OutErrCapture cap;
        endRunHook = unwind;
        try {
            Plage plage(7, 0, 20, 10);
            Etat etat(30, 100, 400, w.start, w.stop, lastLine, w.bpl, w.bpl / 10, 200, 57, 50,
                      RegimeColours, w.n);
            std::istringstream in(text);
            r.result = plage.Draw(map.image, map.graph, w.start, w.stop, &map.axe, in, 1, 1, file,
                                  w.n, RegimeColours, onePass ? &etat : nullptr);
            r.spilledAtRanges = map.image->spilledUnits();
            if (r.result == 0) {
                if (onePass) {
                    etat.endFed(map.image);
                } else {
                    std::istringstream again(text);
                    etat.Draw(map.image, again);
                }
            }
        } catch (const Unwound& u) {
            r.exitStatus = u.status;
        }
        endRunHook = nullptr;
        r.out = cap.out();
        r.err = cap.err();
    }
    r.file = file.str();
    if (r.exitStatus < 0 && r.result == 0) {
        r.shapes = support::dump(*map.image);
        r.rangeUnits = static_cast<long long>(support::having(r.shapes, " tag=Range/").size());
    }
    return r;
}

void expectSame(const Window& w, const std::string& text)
{
    Panels two = draw(w, text, Reading::Two), one = draw(w, text, Reading::One);
    EXPECT_EQ(two.result, one.result);
    EXPECT_EQ(two.exitStatus, one.exitStatus);
    EXPECT_EQ(two.out, one.out);
    EXPECT_EQ(two.err, one.err);
    EXPECT_EQ(two.file, one.file);
    EXPECT_EQ(two.shapes, one.shapes);
}

const Window Windows[] = {
    {1, 3000, 1000, 3},   // three lines, the last one short
    {1, 3001, 1000, 3},   // stop - start a multiple of bpl: the curves leave out the record of stop
    {1, 3001, 1000, 1}, {17, 2500, 700, 10}, {1, 2, 100, 2},   // a line of two bases
    {1, 400, 400, 4},                                          // one line, one base per pixel
    {1, 4000, 4000, 2},                                        // ten bases per pixel
};

std::string name(const Window& w)
{
    return std::to_string(w.start) + ".." + std::to_string(w.stop) + " bpl " +
           std::to_string(w.bpl) + " n " + std::to_string(w.n);
}

}   // namespace

TEST(OnePass, SamePictureListingAndFileAsTwoReadings)
{
    for (const Window& w : Windows) {
        SCOPED_TRACE(name(w));
        const int count = w.stop - w.start + 1;
        expectSame(w, records(count, w.n, 37));
        expectSame(w, records(count, w.n, 500));
    }
    // The picture is not empty: both panels drew.
    Panels one = draw({1, 3000, 1000, 3}, records(3000, 3, 37), Reading::One);
    EXPECT_GT(support::only(one.shapes, "Box").size(), 10u);
    EXPECT_GT(support::only(one.shapes, "Line").size(), 10u);
}

// The bars carry the range layer and their range's number, the curves'
// units the curve layer and their map line; every unit of the curves
// follows every bar of the ranges.
TEST(OnePass, TheCurvesFollowTheRangesUnderTheirOwnTags)
{
    Panels one = draw({1, 3000, 1000, 3}, records(3000, 3, 37), Reading::One);
    ASSERT_FALSE(one.shapes.empty());
    std::size_t ranges = 0;
    while (ranges < one.shapes.size() &&
           one.shapes[ranges].find(" tag=Range/") != std::string::npos)
        ++ranges;
    ASSERT_GT(ranges, 10u);
    const std::vector<std::string> curves(one.shapes.begin() + static_cast<long>(ranges),
                                          one.shapes.end());
    EXPECT_EQ(curves, support::having(curves, " tag=Curve/"));
    EXPECT_GT(curves.size(), 10u);
    // Bars are boxes and nothing else is.
    const std::vector<std::string> bars(one.shapes.begin(),
                                        one.shapes.begin() + static_cast<long>(ranges));
    EXPECT_EQ(bars, support::only(bars, "Box"));
    EXPECT_TRUE(support::only(curves, "Box").empty());
    // Records lead by turns for 37 bases: 82 ranges, the last of 3 bases
    // (2998-3000). Each has its bars, numbered from 1 in order.
    EXPECT_NE(std::string::npos, one.out.find("Nombre de plages: 82\n"));
    for (int k = 1; k <= 82; ++k) {
        SCOPED_TRACE(k);
        const std::string tag = " tag=Range/" + std::to_string(k);
        std::size_t n = 0;
        for (const std::string& b : bars)
            n += b.compare(b.size() - tag.size(), tag.size(), tag) == 0;
        EXPECT_GE(n, 1u);
    }
    // The three lines of curves, in order.
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        const std::string tag = " tag=Curve/" + std::to_string(line);
        std::size_t n = 0, firstAt = curves.size(), lastAt = 0;
        for (std::size_t i = 0; i < curves.size(); ++i)
            if (curves[i].compare(curves[i].size() - tag.size(), tag.size(), tag) == 0) {
                ++n;
                firstAt = std::min(firstAt, i);
                lastAt = i;
            }
        EXPECT_GT(n, 20u);
        EXPECT_EQ(n, lastAt - firstAt + 1);   // one run of units per line
    }
}

// The units kept as objects (the image's memory units) set to none or to a
// few: the curves' units held aside go out of memory with the rest, and the
// picture is the same, unit for unit, as with everything in memory.
TEST(OnePass, HeldUnitsWrittenOutOfMemoryGiveTheSamePicture)
{
    for (const Window& w : {Windows[0], Windows[1], Windows[3]}) {
        SCOPED_TRACE(name(w));
        const std::string text = records(w.stop - w.start + 1, w.n, 37);
        const Panels inMemory = draw(w, text, Reading::One);
        ASSERT_EQ(0, inMemory.result);
        ASSERT_FALSE(inMemory.shapes.empty());
        for (int units : {0, 1, 7, 100}) {
            SCOPED_TRACE(units);
            const Panels out = draw(w, text, Reading::One, units);
            EXPECT_EQ(inMemory.out, out.out);
            EXPECT_EQ(inMemory.file, out.file);
            EXPECT_EQ(inMemory.shapes, out.shapes);
            // When the ranges were done, more units were out of memory than
            // the ranges drew: held units of the curves among them.
            EXPECT_GT(out.spilledAtRanges, out.rangeUnits);
        }
        // Two readings that keep nothing in memory draw the same too.
        EXPECT_EQ(inMemory.shapes, draw(w, text, Reading::Two, 0).shapes);
    }
}

// Files the range panel refuses: it fails first, as when it read alone.
TEST(OnePass, RangeFailuresComeFirst)
{
    const Window w{1, 300, 100, 2};
    std::string good = records(300, 2, 37);
    std::string cases[] = {
        good.substr(0, good.size() / 2),                    // ends early
        good.substr(0, good.size() - 1),                    // the last value ends the file
        good.substr(0, 100) + " abc " + good.substr(100),   // not a number
        good.substr(0, 100) + " 1e400 " + good.substr(100),
    };
    for (const std::string& text : cases) {
        Panels two = draw(w, text, Reading::Two), one = draw(w, text, Reading::One);
        EXPECT_EQ(1, one.result);
        EXPECT_EQ(two.out, one.out);
        EXPECT_EQ(two.err, one.err);
        EXPECT_EQ(two.file, one.file);
    }
}

// A number too large for a float: the ranges take it, the curves refuse it
// once the ranges are listed and written, naming its base.
TEST(OnePass, FloatRefusedAfterTheRanges)
{
    const Window w{1, 300, 100, 2};
    const std::string text =
        support::Results(2).run(149, 0, 0.75).record({0.5, 1e39}).run(151, 0, 0.75).records();
    Panels two = draw(w, text, Reading::Two), one = draw(w, text, Reading::One);
    EXPECT_EQ(0, one.result);
    EXPECT_EQ(1, one.exitStatus);
    EXPECT_EQ(two.exitStatus, one.exitStatus);
    EXPECT_EQ(two.out, one.out);
    EXPECT_EQ(two.file, one.file);
    EXPECT_EQ(
        "Etat::Litpetat: Valeur non num\xe9rique pour la base 150 sur le fichier des sorties de ZORV\n",
        one.err);
    EXPECT_EQ(two.err, one.err);
    EXPECT_NE(std::string::npos, one.out.find("Nombre de plages: 3\n"));

    // In the record of stop, which the curves do not read when stop - start
    // is a multiple of bpl, it is no fault of theirs.
    const Window exact{1, 301, 100, 2};
    const std::string t2 = support::Results(2).run(300, 0, 0.75).record({0.5, 1e39}).records();
    Panels okTwo = draw(exact, t2, Reading::Two), okOne = draw(exact, t2, Reading::One);
    EXPECT_EQ(-1, okOne.exitStatus);
    EXPECT_EQ(okTwo.shapes, okOne.shapes);
    EXPECT_EQ(okTwo.out, okOne.out);
    EXPECT_FALSE(okOne.shapes.empty());
}

namespace {

// A black line drawn under no tag, as support::drawn writes it.
std::string line(int x1, int y1, int x2, int y2)
{
    return "Line pts=(" + std::to_string(x1) + "," + std::to_string(y1) + ")(" +
           std::to_string(x2) + "," + std::to_string(y2) +
           ") pen=Black fill=Black filled=0 size=1 dash=0 tag=None/0";
}

}   // namespace

TEST(ImageHolding, HeldShapesFollowThePicture)
{
    for (int memoryUnits : {IMAGE::DefaultMemoryUnits, 1, 0}) {
        SCOPED_TRACE(memoryUnits);
        support::Canvas canvas;
        IMAGE* image = canvas.image;
        image->setMemoryUnits(memoryUnits);
        new Line(image, 1, 1, 2, 2);
        image->holdShapes(true);
        new Line(image, 3, 3, 500, 4);   // held: counts, and widens the picture
        image->holdShapes(false);
        new Line(image, 5, 5, 6, 6);
        EXPECT_EQ(3, image->objectCount);
        EXPECT_EQ(501, image->width);
        // Released by hand, the held line goes after the picture's own.
        image->releaseHeld();
        EXPECT_EQ(
            (std::vector<std::string>{line(1, 1, 2, 2), line(5, 5, 6, 6), line(3, 3, 500, 4)}),
            support::drawn(*image));
        new Line(image, 7, 7, 8, 8);   // appended after the released ones
        EXPECT_EQ(line(7, 7, 8, 8), support::drawn(*image).back());
        image->releaseHeld();   // nothing held: nothing moves
        EXPECT_EQ(4u, support::drawn(*image).size());
    }
}

// A walk appends what is still held and ends the holding: what comes after
// goes to the picture.
TEST(ImageHolding, AWalkReleasesTheHeldShapes)
{
    for (int memoryUnits : {IMAGE::DefaultMemoryUnits, 1, 0}) {
        SCOPED_TRACE(memoryUnits);
        support::Canvas canvas;
        IMAGE* image = canvas.image;
        image->setMemoryUnits(memoryUnits);
        image->holdShapes(true);
        new Line(image, 1, 1, 2, 2);
        new Line(image, 3, 3, 4, 4);
        image->holdShapes(false);
        new Line(image, 5, 5, 6, 6);
        image->holdShapes(true);
        EXPECT_EQ((std::vector<std::string>{line(5, 5, 6, 6), line(1, 1, 2, 2), line(3, 3, 4, 4)}),
                  support::drawn(*image));
        new Line(image, 7, 7, 8, 8);   // no longer held
        EXPECT_EQ((std::vector<std::string>{line(5, 5, 6, 6), line(1, 1, 2, 2), line(3, 3, 4, 4),
                                            line(7, 7, 8, 8)}),
                  support::drawn(*image));
    }
}

TEST(ImageHolding, HeldShapesGoWithTheImage)
{
    // Still held when the image is destroyed: freed with it (no leak under
    // the sanitizers), in memory or written out.
    for (int memoryUnits : {IMAGE::DefaultMemoryUnits, 0}) {
        IMAGE* other = new IMAGE();
        other->setMemoryUnits(memoryUnits);
        other->holdShapes(true);
        new Line(other, 1, 1, 2, 2);
        new Line(other, 3, 3, 4, 4);
        EXPECT_EQ(2, other->objectCount);
        EXPECT_EQ(memoryUnits == 0 ? 2 : 0, other->spilledUnits());
        delete other;
    }
}
