// Positions times pixel widths pass 32 bits on a chromosome (5 000 000
// bases per line times 1200 pixels): the curves, the range bars, the line
// ends and the scale bar keep the arithmetic of a short sequence.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Box.h"
#include "Etat.h"
#include "GraphicUnit.h"
#include "Image.h"
#include "Line.h"
#include "Plage.h"
#include "Point.h"
#include "SequenceGFX.h"
#include "SequenceGraph.h"
#include "Xaxe.h"

namespace {

struct Segment {
    int x1, y1, x2, y2;
};

std::vector<Segment> lines(IMAGE* image)
{
    std::vector<Segment> out;
    for (GraphicUnit* u = image->firstObject; u; u = u->next)
        if (dynamic_cast<Line*>(u) && u->firstPoint && u->firstPoint->next)
            out.push_back({u->firstPoint->x, u->firstPoint->y, u->firstPoint->next->x, u->firstPoint->next->y});
    return out;
}

}   // namespace

// Two million bases on a line 1200 pixels wide: k x width passes 2^31 from
// base 1 789 570 on. A constant curve is one horizontal line from the first
// column to the last, x0 + width.
TEST(GenomeScale, CurveAcrossALongLine)
{
    const int bases = 2000000, width = 1200, x0 = 30;
    std::string text;
    text.reserve(bases * 5);
    for (int i = 0; i < bases; ++i)
        text += "0.5\n";
    IMAGE* image = new IMAGE();
    Etat etat(x0, 200, width, 1, bases, 0, bases, bases / 10, 150, 57, 50, RegimeColours, 1);
    std::istringstream in(text);
    etat.DrawPoints(image, 100, in, 1, bases + 1, 3);
    std::vector<Segment> s = lines(image);
    ASSERT_EQ(2u, s.size());
    // The first base lies at x0 + width / bpl (0 here): a single point.
    EXPECT_EQ(x0, s[0].x1);
    EXPECT_EQ(x0, s[0].x2);
    // Then one horizontal line to the right end of the line.
    EXPECT_EQ(x0, s[1].x1);
    EXPECT_EQ(x0 + width, s[1].x2);
    EXPECT_EQ(100 - 25 - 3, s[1].y1);
    EXPECT_EQ(s[1].y1, s[1].y2);
    delete image;
}

TEST(GenomeScale, LineEndsAndScaleBar)
{
    Plage plage(7, 0, 20, 10);
    // Line 9 of 5 000 000 bases from base 1: its last base is 50 000 000.
    EXPECT_EQ(50000000, plage.FinLigne(0, 9, 5000000, 1));
    EXPECT_EQ(2000000000, plage.FinLigne(0, 399, 5000000, 1));
}

// A range of the last bases of a 50 Mb window of 5 000 000 bases per line,
// 1200 pixels wide: its bars end at the right end of the last line.
TEST(GenomeScale, RangeBarAtTheEndOfALongWindow)
{
    const int start = 1, stop = 50000000, bpl = 5000000, width = 1200;
    IMAGE* image = new IMAGE();
    SequenceGraph* graph = new SequenceGraph(30, 100, width, bpl, 0, 0, bpl / 10, 200, nullptr, nullptr);
    Xaxe axe(30, 100, width, start, stop, 9, bpl, bpl / 10, 200);
    axe.scale = static_cast<float>(bpl) / width;
    Plage plage(7, 0, 20, 10);
    plage.rowOffset.assign(3, 0);
    std::vector<int> left(3, 0), right(3, 0), y(3, 0);
    int cl = 0, cr = 0, cy = 0;
    plage.Draw1Plage(image, graph, start, stop, &axe, 49000001, 50000000, 0, RegimeColours, left, right, y, cl,
                     cr, cy);
    ASSERT_EQ(2, image->objectCount);
    GraphicUnit* bar = image->firstObject;
    // 4 000 000 bases into line 9: 960 pixels; the last base, 4 999 999
    // bases in: 1199.
    EXPECT_EQ(30 + 960, bar->firstPoint->x);
    EXPECT_EQ(30 + 1199, bar->firstPoint->next->x);
    EXPECT_EQ(100 + 9 * 200 - 20 - 7 - 10, bar->firstPoint->y);
    delete image;
    delete graph;
}
