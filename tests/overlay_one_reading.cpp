// One reading of the results records for both panels: the range panel
// feeds the curves, and the picture, the listing and the range file are
// those of the two panels reading the records one after the other; a value
// that only the curves refuse is reported once the ranges are complete.
// Also the image's holding list that keeps the curves' shapes aside.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Box.h"
#include "capture.h"
#include "EndRun.h"
#include "Etat.h"
#include "GraphicUnit.h"
#include "Image.h"
#include "Line.h"
#include "Plage.h"
#include "Point.h"
#include "SequenceGFX.h"
#include "SequenceGraph.h"
#include "Text.h"
#include "Xaxe.h"

namespace {

std::vector<std::string> shapes(IMAGE* image)
{
    std::vector<std::string> all;
    for (GraphicUnit* u = image->firstObject; u; u = u->next) {
        std::ostringstream s;
        if (auto* t = dynamic_cast<Text*>(u))
            s << "Text \"" << t->text << "\"";
        else
            s << (dynamic_cast<Box*>(u) ? "Box" : dynamic_cast<Line*>(u) ? "Line" : "Shape");
        for (Point* p = u->firstPoint; p; p = p->next)
            s << " " << p->x << "," << p->y;
        s << " " << u->penColor;
        all.push_back(s.str());
    }
    return all;
}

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
            s << (r == leader ? lead : (1 - lead) / (n > 1 ? n - 1 : 1)) << (r + 1 < n ? " " : "\n");
    }
    return s.str();
}

struct Panels {
    std::vector<std::string> shapes;
    std::string out, err, file;
    int result = 0;
    int exitStatus = -1;   // the status the run ended with, -1 if it went on
};

struct Window {
    int start, stop, bpl, n;
};

Panels draw(const Window& w, const std::string& text, bool onePass)
{
    const int lastLine = (w.stop - w.start) / w.bpl - ((w.stop - w.start) % w.bpl == 0 ? 1 : 0);
    IMAGE* image = new IMAGE();
    SequenceGraph* graph = new SequenceGraph(30, 100, 400, w.bpl, 0, 0, w.bpl / 10, 200, nullptr, nullptr);
    Xaxe axe(30, 100, 400, w.start, w.stop, lastLine, w.bpl, w.bpl / 10, 200);
    axe.scale = static_cast<float>(w.bpl) / 400.0f;
    Panels r;
    std::ostringstream file;
    {
        OutErrCapture cap;
        endRunHook = unwind;
        try {
            Plage plage(7, 0, 20, 10);
            Etat etat(30, 100, 400, w.start, w.stop, lastLine, w.bpl, w.bpl / 10, 200, 57, 50, RegimeColours, w.n);
            std::istringstream in(text);
            r.result = plage.Draw(image, graph, w.start, w.stop, &axe, in, 1, 1, file, w.n, RegimeColours,
                                  onePass ? &etat : nullptr);
            if (r.result == 0) {
                if (onePass) {
                    etat.endFed(image);
                } else {
                    std::istringstream again(text);
                    etat.Draw(image, again);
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
    image->holdShapes(false);
    image->releaseHeld();
    if (r.exitStatus < 0 && r.result == 0)
        r.shapes = shapes(image);
    delete image;
    delete graph;
    return r;
}

void expectSame(const Window& w, const std::string& text)
{
    Panels two = draw(w, text, false), one = draw(w, text, true);
    EXPECT_EQ(two.result, one.result);
    EXPECT_EQ(two.exitStatus, one.exitStatus);
    EXPECT_EQ(two.out, one.out);
    EXPECT_EQ(two.err, one.err);
    EXPECT_EQ(two.file, one.file);
    EXPECT_EQ(two.shapes, one.shapes);
}

}   // namespace

TEST(OnePass, SamePictureListingAndFileAsTwoReadings)
{
    const Window windows[] = {
        {1, 3000, 1000, 3},    // three lines, the last one short
        {1, 3001, 1000, 3},    // stop - start a multiple of bpl: the curves leave out the record of stop
        {1, 3001, 1000, 1},
        {17, 2500, 700, 10},
        {1, 2, 100, 2},        // a line of two bases
        {1, 400, 400, 4},      // one line, one base per pixel
        {1, 4000, 4000, 2},    // ten bases per pixel
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(std::to_string(w.start) + ".." + std::to_string(w.stop) + " bpl " + std::to_string(w.bpl) +
                     " n " + std::to_string(w.n));
        const int count = w.stop - w.start + 1;
        expectSame(w, records(count, w.n, 37));
        expectSame(w, records(count, w.n, 500));
    }
    // The picture is not empty: both panels drew.
    Panels one = draw({1, 3000, 1000, 3}, records(3000, 3, 37), true);
    int boxes = 0, lines = 0;
    for (const std::string& s : one.shapes) {
        boxes += s.compare(0, 3, "Box") == 0;
        lines += s.compare(0, 4, "Line") == 0;
    }
    EXPECT_GT(boxes, 10);
    EXPECT_GT(lines, 10);
    // ... and every curve shape follows every range bar.
    std::size_t lastBox = 0, firstCurve = one.shapes.size();
    for (std::size_t i = 0; i < one.shapes.size(); ++i) {
        if (one.shapes[i].compare(0, 3, "Box") == 0)
            lastBox = i;
        else if (firstCurve == one.shapes.size())
            firstCurve = i;
    }
    EXPECT_LT(lastBox, firstCurve);
}

// Files the range panel refuses: it fails first, as when it read alone.
TEST(OnePass, RangeFailuresComeFirst)
{
    const Window w{1, 300, 100, 2};
    std::string good = records(300, 2, 37);
    std::string cases[] = {
        good.substr(0, good.size() / 2),                  // ends early
        good.substr(0, good.size() - 1),                  // the last value ends the file
        good.substr(0, 100) + " abc " + good.substr(100), // not a number
        good.substr(0, 100) + " 1e400 " + good.substr(100),
    };
    for (const std::string& text : cases) {
        Panels two = draw(w, text, false), one = draw(w, text, true);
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
    std::string text;
    for (int b = 1; b <= 300; ++b)
        text += b == 150 ? "0.5 1e39\n" : "0.75 0.25\n";
    Panels two = draw(w, text, false), one = draw(w, text, true);
    EXPECT_EQ(0, one.result);
    EXPECT_EQ(1, one.exitStatus);
    EXPECT_EQ(two.exitStatus, one.exitStatus);
    EXPECT_EQ(two.out, one.out);
    EXPECT_EQ(two.file, one.file);
    EXPECT_EQ("Etat::Litpetat: Valeur non num\xe9rique pour la base 150 sur le fichier des sorties de ZORV\n",
              one.err);
    EXPECT_EQ(two.err, one.err);
    EXPECT_NE(std::string::npos, one.out.find("Nombre de plages: 3\n"));

    // In the record of stop, which the curves do not read when stop - start
    // is a multiple of bpl, it is no fault of theirs.
    const Window exact{1, 301, 100, 2};
    std::string t2;
    for (int b = 1; b <= 301; ++b)
        t2 += b == 301 ? "0.5 1e39\n" : "0.75 0.25\n";
    Panels okTwo = draw(exact, t2, false), okOne = draw(exact, t2, true);
    EXPECT_EQ(-1, okOne.exitStatus);
    EXPECT_EQ(okTwo.shapes, okOne.shapes);
    EXPECT_EQ(okTwo.out, okOne.out);
    EXPECT_FALSE(okOne.shapes.empty());
}

TEST(ImageHolding, HeldShapesFollowThePicture)
{
    IMAGE* image = new IMAGE();
    new Line(image, 1, 1, 2, 2);
    image->holdShapes(true);
    new Line(image, 3, 3, 500, 4);   // held: counts, and widens the picture
    image->holdShapes(false);
    new Line(image, 5, 5, 6, 6);
    EXPECT_EQ(3, image->objectCount);
    EXPECT_EQ(501, image->width);
    std::vector<std::string> before = shapes(image);
    ASSERT_EQ(2u, before.size());
    EXPECT_EQ("Line 5,5 6,6 Black", before[1]);
    image->releaseHeld();
    std::vector<std::string> after = shapes(image);
    ASSERT_EQ(3u, after.size());
    EXPECT_EQ("Line 3,3 500,4 Black", after[2]);
    new Line(image, 7, 7, 8, 8);   // appended after the released ones
    EXPECT_EQ("Line 7,7 8,8 Black", shapes(image).back());
    image->releaseHeld();          // nothing held: nothing moves
    EXPECT_EQ(4u, shapes(image).size());
    delete image;

    // Still held when the image is destroyed: released with it (no leak
    // under the sanitizers).
    IMAGE* other = new IMAGE();
    other->holdShapes(true);
    new Line(other, 1, 1, 2, 2);
    EXPECT_EQ(nullptr, other->firstObject);
    delete other;
}
