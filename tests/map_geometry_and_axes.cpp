// Page geometry and scale axes: base to line and pixel, and the ticks and
// labels of every map line.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Image.h"
#include "Line.h"
#include "Point.h"
#include "SequenceGraph.h"
#include "Text.h"
#include "Xaxe.h"

namespace {

struct Shape {
    bool text;
    std::string label;
    int x1, y1, x2, y2;
    std::string pen;
};

std::vector<Shape> shapes(IMAGE* image)
{
    std::vector<Shape> all;
    for (GraphicUnit* u = image->firstObject; u; u = u->next) {
        Shape s{false, "", u->firstPoint->x, u->firstPoint->y, 0, 0, u->penColor};
        if (auto* t = dynamic_cast<Text*>(u)) {
            s.text = true;
            s.label = t->text;
            EXPECT_EQ(t->size, 10);
        } else {
            EXPECT_NE(dynamic_cast<Line*>(u), nullptr);
            s.x2 = u->firstPoint->next->x;
            s.y2 = u->firstPoint->next->y;
        }
        all.push_back(s);
    }
    return all;
}

// Texts as "label@x,y", in order.
std::vector<std::string> labels(const std::vector<Shape>& all)
{
    std::vector<std::string> out;
    for (const Shape& s : all)
        if (s.text)
            out.push_back(s.label + "@" + std::to_string(s.x1) + "," + std::to_string(s.y1));
    return out;
}

struct Axis {
    std::unique_ptr<IMAGE> owner{new IMAGE};
    IMAGE* image = owner.get();
    Xaxe axe;
    int result;
    Axis(int start, int stop, int bpl, int grad, int drawLine = 1, int x0 = 30, int width = 400)
        : axe(x0, 100, width, start, stop, lastLineOf(start, stop, bpl), bpl, grad, 150)
    {
        result = axe.Draw(image, drawLine);
    }
    static int lastLineOf(int start, int stop, int bpl)
    {
        int last = (stop - start) / bpl;
        if ((stop - start) % bpl == 0)
            --last;
        return last;
    }
};

TEST(Geometry, StoresAndGivesItsSettings)
{
    char t1[] = "un", t2[] = "deux";
    SequenceGraph g(30, 10, 400, 10000, 1, 50, 1000, 300, t1, t2);
    int mx, y, w, b, nt, ut, gr, lh;
    g.getAttributes(mx, y, w, b);
    g.getAttG(nt, ut, gr, lh);
    EXPECT_EQ((std::vector<int>{mx, y, w, b, nt, ut, gr, lh}),
              (std::vector<int>{30, 10, 400, 10000, 1, 50, 1000, 300}));
    EXPECT_EQ(g.getTitre(), t1);
    EXPECT_EQ(g.getTitre_c(), t2);
    g.setYStart(240);
    g.getAttributes(mx, y, w, b);
    EXPECT_EQ(y, 240);
}

TEST(Geometry, WhichLine)
{
    SequenceGraph g(30, 10, 400, 10000, 0, 0, 1000, 300, nullptr, nullptr);
    const int start = 501;
    EXPECT_EQ(g.WhichLine(start, start), 0);
    EXPECT_EQ(g.WhichLine(start + 9999, start), 0);
    EXPECT_EQ(g.WhichLine(start + 10000, start), 1);
    EXPECT_EQ(g.WhichLine(start - 1, start), 0);   // not clamped, truncated toward zero
    EXPECT_EQ(g.WhichLine(start + 95000, start), 9);
}

TEST(Geometry, InPixelsMeasuresOnTheCallersLine)
{
    SequenceGraph g(30, 10, 400, 10000, 0, 0, 1000, 300, nullptr, nullptr);
    Xaxe axe(30, 10, 400, 1, 25000, 2, 10000, 1000, 300);
    std::unique_ptr<IMAGE> owner(new IMAGE);
    IMAGE* image = owner.get();
    axe.Draw(image, 1);
    EXPECT_FLOAT_EQ(axe.scale, 25.0f);
    const int start = 1;
    EXPECT_EQ(g.InPixels(start, 0, start, &axe), 30);
    EXPECT_EQ(g.InPixels(start + 9999, 0, start, &axe), 429);
    EXPECT_EQ(g.InPixels(start + 10000, 0, start, &axe), 430);
    EXPECT_EQ(g.InPixels(start + 10000, 1, start, &axe), 30);
    EXPECT_EQ(g.InPixels(start + 24999, 2, start, &axe), 229);
}

TEST(Geometry, InPixelsOnVeryLongLines)
{
    // 5 000 000 bases a line over 1200 pixels, the window high in the int range.
    SequenceGraph g(30, 10, 1200, 5000000, 0, 0, 500000, 300, nullptr, nullptr);
    Xaxe axe(30, 10, 1200, INT_MAX - 20000000, INT_MAX, 3, 5000000, 500000, 300);
    std::unique_ptr<IMAGE> owner(new IMAGE);
    IMAGE* image = owner.get();
    axe.Draw(image, 1);
    const int start = INT_MAX - 20000000;
    EXPECT_EQ(g.InPixels(start, 0, start, &axe), 30);
    EXPECT_EQ(g.InPixels(start + 4999999, 0, start, &axe), 1229);
    EXPECT_EQ(g.InPixels(start + 15000000, 3, start, &axe), 30);
    EXPECT_EQ(g.InPixels(INT_MAX, 3, start, &axe), 1230);
    EXPECT_EQ(g.WhichLine(INT_MAX, start), 4);
    EXPECT_EQ(g.WhichLine(start, INT_MAX), -4);
}

TEST(Axis, WindowOfTwoAndAHalfLines)
{
    Axis a(1, 25000, 10000, 1000);
    EXPECT_FLOAT_EQ(a.axe.scale, 25.0f);
    std::vector<Shape> all = shapes(a.image);
    // Line 0: left tick, base line, right tick, 10 graduation ticks, 2 labels.
    ASSERT_GE(all.size(), 15u);
    EXPECT_EQ(all[0].x1, 30);
    EXPECT_EQ(all[0].y1, 97);
    EXPECT_EQ(all[0].y2, 103);
    EXPECT_EQ(all[1].x1, 30);
    EXPECT_EQ(all[1].x2, 430);
    EXPECT_EQ(all[1].y1, 100);
    EXPECT_EQ(all[2].x1, 430);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(all[3 + i].x1, 30 + 40 * i) << i;
        EXPECT_EQ(all[3 + i].y1, 99);
        EXPECT_EQ(all[3 + i].y2, 101);
    }
    EXPECT_EQ(labels(all),
              (std::vector<std::string>{"10000@418,108", "1@30,108", "20000@418,258",
                                        "10001@18,258", "25000@217,408", "20001@18,408"}));
    // Line 2 is short: ends at x 229, five ticks, a tick at stop.
    std::vector<Shape> last(all.begin() + 30, all.end());
    ASSERT_EQ(last.size(), 11u);
    EXPECT_EQ(last[1].x2, 229);
    EXPECT_EQ(last[2].x1, 229);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(last[3 + i].x1, 30 + 40 * i);
    EXPECT_TRUE(last[8].text);
    EXPECT_EQ(last[9].x1, 229);
    EXPECT_EQ(last[9].y1, 399);
    EXPECT_EQ(last[9].pen, "Black");
    EXPECT_EQ(a.result, 550);
    EXPECT_EQ(a.axe.y, 550);
    EXPECT_EQ(a.axe.xEnd, 229);
}

TEST(Axis, WholeLinesEndWithStopOnTheLastFullLine)
{
    Axis a(1, 20001, 10000, 1000);
    EXPECT_EQ(labels(shapes(a.image)),
              (std::vector<std::string>{"10000@418,108", "1@30,108", "20001@418,258",
                                        "10001@18,258"}));
    EXPECT_EQ(a.axe.xEnd, 430);
    EXPECT_EQ(a.result, 400);
}

TEST(Axis, ShortLastLineShowsOnlyTheRightLabel)
{
    // The last line holds 101 bases, 4 pixels: 20001 and 20101 would collide.
    Axis a(1, 20101, 10000, 1000);
    std::vector<std::string> got = labels(shapes(a.image));
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got.back(), "20101@22,408");
}

TEST(Axis, LeftLabelReachingPastTheEdgeIsKept)
{
    // x0 13 and a 6-character label: 13 - 18 is negative, so the unsigned
    // comparison keeps the left label even though it overlaps.
    Axis a(100001, 120101, 10000, 1000, 1, 13);
    std::vector<std::string> got = labels(shapes(a.image));
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[4], "120101@-1,408");
    EXPECT_EQ(got[5], "120001@-5,408");
}

TEST(Axis, WithoutBaseLine)
{
    Axis with(1, 25000, 10000, 1000, 1), without(1, 25000, 10000, 1000, 0);
    std::vector<Shape> a = shapes(with.image), b = shapes(without.image);
    EXPECT_EQ(a.size(), b.size() + 3);
    for (const Shape& s : b)
        EXPECT_TRUE(s.text || s.x1 == s.x2) << "horizontal line drawn";
}

struct GradCase {
    int grad;
    size_t ticksLine0;
};

class AxisGraduation : public ::testing::TestWithParam<GradCase> {};

TEST_P(AxisGraduation, TicksPerLine)
{
    Axis a(1, 10000, 10000, GetParam().grad);
    size_t ticks = 0;
    for (const Shape& s : shapes(a.image))
        if (!s.text && s.y1 == 99 && s.y2 == 101)
            ++ticks;
    // The tick at stop is graduation-sized too.
    EXPECT_EQ(ticks, GetParam().ticksLine0 + 1);
}

// A step of zero or less draws no graduation and ends.
INSTANTIATE_TEST_SUITE_P(Steps, AxisGraduation,
                         ::testing::Values(GradCase{1000, 10}, GradCase{3000, 4},
                                           GradCase{10000, 1}, GradCase{20000, 1},
                                           GradCase{0, 0}, GradCase{-5, 0},
                                           // Finer than a pixel (25 bases here): one tick
                                           // per column, not one per step.
                                           GradCase{1, 400}, GradCase{10, 400},
                                           GradCase{25, 400}, GradCase{50, 200}));

TEST(Axis, NoLineDrawsNothing)
{
    std::unique_ptr<IMAGE> owner(new IMAGE);
    IMAGE* image = owner.get();
    Xaxe axe(30, 77, 400, 1, 100, -1, 100, 10, 150);
    EXPECT_EQ(axe.Draw(image, 1), 77);
    EXPECT_EQ(image->firstObject, nullptr);
    EXPECT_FLOAT_EQ(axe.scale, 0.25f);
}

} // namespace
