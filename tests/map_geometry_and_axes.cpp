// Page geometry and scale axes: base to line and pixel, and the ticks and
// labels of every map line.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "Image.h"
#include "SequenceGraph.h"
#include "Xaxe.h"
#include "image.h"
#include "shapes.h"

namespace {

using Strings = std::vector<std::string>;

// A dump line up to its colours: kind, text and points.
std::string head(const std::string& line) { return line.substr(0, line.find(" pen=")); }

Strings heads(const Strings& lines)
{
    Strings out;
    for (const std::string& l : lines)
        out.push_back(head(l));
    return out;
}

// The expected head of a line shape from (x1, y1) to (x2, y2).
std::string line(int x1, int y1, int x2, int y2)
{
    return "Line pts=(" + std::to_string(x1) + "," + std::to_string(y1) + ")(" +
           std::to_string(x2) + "," + std::to_string(y2) + ")";
}

// The expected head of a position label anchored at (x, y).
std::string label(const std::string& text, int x, int y)
{
    return "Text \"" + text + "\" pts=(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

struct Axis {
    support::Canvas canvas;
    Xaxe axe;
    int result;
    Strings lines;
    Axis(int start, int stop, int bpl, int grad, int drawLine = 1, int x0 = 30, int width = 400)
        : axe(x0, 100, width, start, stop, lastLineOf(start, stop, bpl), bpl, grad, 150)
    {
        result = axe.Draw(canvas.image, drawLine);
        lines = support::dump(*canvas.image);
        // An axis is made of black lines and labels in the small font.
        for (const std::string& l : lines) {
            EXPECT_TRUE(l.rfind("Line pts=", 0) == 0 || l.rfind("Text ", 0) == 0) << l;
            EXPECT_NE(l.find(" pen=Black fill=Black filled=0 "), std::string::npos) << l;
            if (l.rfind("Text ", 0) == 0) {
                EXPECT_NE(l.find(" size=10 "), std::string::npos) << l;
            }
        }
    }
    Strings labels() const { return heads(support::only(lines, "Text")); }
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
    support::Canvas canvas;
    axe.Draw(canvas.image, 1);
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
    support::Canvas canvas;
    axe.Draw(canvas.image, 1);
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
    const Strings all = heads(a.lines);
    // Line 0: left tick, base line, right tick, 10 graduation ticks, 2 labels.
    ASSERT_GE(all.size(), 15u);
    EXPECT_EQ(all[0], line(30, 97, 30, 103));
    EXPECT_EQ(all[1], line(30, 100, 430, 100));
    EXPECT_EQ(all[2], line(430, 97, 430, 103));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(all[3 + i], line(30 + 40 * i, 99, 30 + 40 * i, 101)) << i;
    EXPECT_EQ(a.labels(), (Strings{label("10000", 418, 108), label("1", 30, 108),
                                   label("20000", 418, 258), label("10001", 18, 258),
                                   label("25000", 217, 408), label("20001", 18, 408)}));
    // Line 2 is short: ends at x 229, five ticks, a tick at stop.
    ASSERT_EQ(all.size(), 30u + 11u);
    const Strings last(all.begin() + 30, all.end());
    EXPECT_EQ(last[0], line(30, 397, 30, 403));
    EXPECT_EQ(last[1], line(30, 400, 229, 400));
    EXPECT_EQ(last[2], line(229, 397, 229, 403));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(last[3 + i], line(30 + 40 * i, 399, 30 + 40 * i, 401)) << i;
    EXPECT_EQ(last[8], label("25000", 217, 408));
    EXPECT_EQ(last[9], line(229, 399, 229, 401));
    EXPECT_EQ(last[10], label("20001", 18, 408));
    EXPECT_EQ(a.result, 550);
    EXPECT_EQ(a.axe.y, 550);
    EXPECT_EQ(a.axe.xEnd, 229);
    support::expectGolden("map_axis_two_and_a_half_lines", support::dumpText(*a.canvas.image));
}

TEST(Axis, EveryUnitCarriesItsLine)
{
    Axis a(1, 25000, 10000, 1000);
    // Units of line L lie between its axis y - 3 and its labels y + 8.
    int units = 0;
    a.canvas.image->forEachUnit([&](GraphicUnit& u) {
        ++units;
        EXPECT_EQ(u.tag.layer, Layer::Axis) << support::describe(u);
        const int lineY = 100 + 150 * u.tag.item;
        EXPECT_GE(u.firstPoint->y, lineY - 3) << support::describe(u);
        EXPECT_LE(u.firstPoint->y, lineY + 8) << support::describe(u);
    });
    EXPECT_EQ(units, 41);
    const Strings lines = a.lines;
    EXPECT_NE(lines.front().find(" tag=Axis/0"), std::string::npos);
    EXPECT_NE(lines.back().find(" tag=Axis/2"), std::string::npos);
}

TEST(Axis, WholeLinesEndWithStopOnTheLastFullLine)
{
    Axis a(1, 20001, 10000, 1000);
    EXPECT_EQ(a.labels(), (Strings{label("10000", 418, 108), label("1", 30, 108),
                                   label("20001", 418, 258), label("10001", 18, 258)}));
    EXPECT_EQ(a.axe.xEnd, 430);
    EXPECT_EQ(a.result, 400);
}

TEST(Axis, ShortLastLineShowsOnlyTheRightLabel)
{
    // The last line holds 101 bases, 4 pixels: 20001 and 20101 would collide.
    Axis a(1, 20101, 10000, 1000);
    const Strings got = a.labels();
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got.back(), label("20101", 22, 408));
}

TEST(Axis, LeftLabelReachingPastTheEdgeIsKept)
{
    // x0 13 and a 6-character label: 13 - 18 is negative, so the unsigned
    // comparison keeps the left label even though it overlaps.
    Axis a(100001, 120101, 10000, 1000, 1, 13);
    const Strings got = a.labels();
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[4], label("120101", -1, 408));
    EXPECT_EQ(got[5], label("120001", -5, 408));
}

TEST(Axis, WithoutBaseLine)
{
    Axis with(1, 25000, 10000, 1000, 1), without(1, 25000, 10000, 1000, 0);
    EXPECT_EQ(with.lines.size(), without.lines.size() + 3);
    // The same shapes but the three base lines.
    Strings kept;
    for (const std::string& l : with.lines) {
        const std::string h = head(l);
        if (h != line(30, 100, 430, 100) && h != line(30, 250, 430, 250) &&
            h != line(30, 400, 229, 400))
            kept.push_back(l);
    }
    EXPECT_EQ(kept, without.lines);
    for (const std::string& l : support::only(without.lines, "Line")) {
        int x1, y1, x2, y2;
        ASSERT_EQ(std::sscanf(l.c_str(), "Line pts=(%d,%d)(%d,%d)", &x1, &y1, &x2, &y2), 4) << l;
        EXPECT_EQ(x1, x2) << "horizontal line drawn: " << l;
    }
}

struct GradCase {
    int grad;
    size_t ticksLine0;
};

void PrintTo(const GradCase& c, std::ostream* os) { *os << "grad " << c.grad; }

class AxisGraduation : public ::testing::TestWithParam<GradCase> {};

TEST_P(AxisGraduation, TicksPerLine)
{
    Axis a(1, 10000, 10000, GetParam().grad);
    size_t ticks = 0;
    for (const std::string& l : support::only(a.lines, "Line")) {
        int x1, y1, x2, y2;
        ASSERT_EQ(std::sscanf(l.c_str(), "Line pts=(%d,%d)(%d,%d)", &x1, &y1, &x2, &y2), 4) << l;
        if (y1 == 99 && y2 == 101)
            ++ticks;
    }
    // The tick at stop is graduation-sized too.
    EXPECT_EQ(ticks, GetParam().ticksLine0 + 1);
}

// A step of zero or less draws no graduation and ends.
INSTANTIATE_TEST_SUITE_P(Steps, AxisGraduation,
                         ::testing::Values(GradCase{1000, 10}, GradCase{3000, 4},
                                           GradCase{10000, 1}, GradCase{20000, 1}, GradCase{0, 0},
                                           GradCase{-5, 0},
                                           // Finer than a pixel (25 bases here): one tick
                                           // per column, not one per step.
                                           GradCase{1, 400}, GradCase{10, 400}, GradCase{25, 400},
                                           GradCase{50, 200}));

TEST(Axis, NoLineDrawsNothing)
{
    support::Canvas canvas;
    Xaxe axe(30, 77, 400, 1, 100, -1, 100, 10, 150);
    EXPECT_EQ(axe.Draw(canvas.image, 1), 77);
    EXPECT_TRUE(support::dump(*canvas.image).empty());
    EXPECT_EQ(canvas.image->objectCount, 0);
    EXPECT_FLOAT_EQ(axe.scale, 0.25f);
}

}   // namespace
