// Positions times pixel widths pass 32 bits on a chromosome (5 000 000
// bases per line times 1200 pixels): the curves, the range bars, the line
// ends and the scale bar keep the arithmetic of a short sequence.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Etat.h"
#include "GraphicUnit.h"
#include "Image.h"
#include "Plage.h"
#include "SequenceGFX.h"
#include "image.h"
#include "panels.h"
#include "shapes.h"

namespace {

// A line as support::drawn writes it, less the tag (the caller's).
std::string line(int x1, int y1, int x2, int y2, const char* pen)
{
    return "Line pts=(" + std::to_string(x1) + "," + std::to_string(y1) + ")(" +
           std::to_string(x2) + "," + std::to_string(y2) + ") pen=" + pen +
           " fill=Black filled=0 size=1 dash=0";
}

std::vector<std::string> untagged(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const std::string& l : lines)
        out.push_back(l.substr(0, l.find(" tag=")));
    return out;
}

// The records of a constant curve of one regime at 0.5.
std::string halves(int bases)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(bases) * 4);
    for (int i = 0; i < bases; ++i)
        text += "0.5\n";
    return text;
}

const int Bases = 2000000, Width = 1200, X0 = 30;

}   // namespace

// Two million bases on a line 1200 pixels wide: k x width passes 2^31 from
// base 1 789 570 on. A constant curve is one horizontal line from the first
// column to the last, x0 + width.
TEST(GenomeScale, CurveAcrossALongLine)
{
    support::Canvas canvas;
    Etat etat(X0, 200, Width, 1, Bases, 0, Bases, Bases / 10, 150, 57, 50, RegimeColours, 1);
    std::istringstream in(halves(Bases));
    etat.DrawPoints(canvas.image, 100, in, 1, Bases + 1, 3);
    // The first base lies at x0 + width / bpl (0 here): a single point;
    // then one horizontal line to the right end of the line.
    const int y = 100 - 25 - 3;
    EXPECT_EQ(
        (std::vector<std::string>{line(X0, y, X0, y, "Red"), line(X0, y, X0 + Width, y, "Red")}),
        untagged(support::drawn(*canvas.image)));
}

// The same line drawn by the panel itself: its frame ends at x0 + width as
// well, under the label of the last base.
TEST(GenomeScale, PanelAcrossALongLine)
{
    support::Canvas canvas;
    Etat etat(X0, 200, Width, 1, Bases, 0, Bases, Bases / 10, 150, 57, 50, RegimeColours, 1);
    std::istringstream in(halves(Bases));
    etat.Draw(canvas.image, in);
    const std::vector<std::string> all = support::drawn(*canvas.image);
    const int yBase = 200 - 57, y = yBase - 25 - 3;
    EXPECT_EQ(
        (std::vector<std::string>{line(X0, y, X0, y, "Red"), line(X0, y, X0 + Width, y, "Red")}),
        untagged(support::having(all, " pen=Red ")));
    // The base line and the closing tick end at x0 + width; the label of the
    // last base is centred on its column, 1 999 999 bases in: 1199.
    EXPECT_EQ(1u, support::having(all, "Line pts=(27," + std::to_string(yBase) + ")(" +
                                           std::to_string(X0 + Width + 3) + "," +
                                           std::to_string(yBase) + ")")
                      .size());
    EXPECT_EQ(1u, support::having(all, "Line pts=(" + std::to_string(X0 + Width) + "," +
                                           std::to_string(yBase - 1) + ")(" +
                                           std::to_string(X0 + Width) + "," +
                                           std::to_string(yBase + 1) + ")")
                      .size());
    EXPECT_EQ(1u,
              support::having(all, "Text \"2000000\" pts=(" + std::to_string(X0 + 1199 - 18) + ",")
                  .size());
    // Ten graduation ticks, one every 200 000 bases, 120 pixels apart.
    for (int k = 0; k < 10; ++k) {
        const int x = X0 + 120 * k;
        EXPECT_EQ(1u, support::having(
                          all, "Line pts=(" + std::to_string(x) + "," + std::to_string(yBase - 1) +
                                   ")(" + std::to_string(x) + "," + std::to_string(yBase + 1) + ")")
                          .size())
            << k;
    }
}

TEST(GenomeScale, LineEndsAndScaleBar)
{
    struct Case {
        int line, bpl, start, end;
    } cases[] = {
        {0, 100, 1, 100},
        {2, 100, 17, 316},
        {0, 1, 5, 5},
        {9, 5000000, 1, 50000000},       // line 9 of 5 000 000 bases: its last base is 50 000 000
        {399, 5000000, 1, 2000000000},   // lines times bases per line pass 32 bits
    };
    Plage plage(7, 0, 20, 10);
    for (const Case& c : cases)
        EXPECT_EQ(c.end, plage.FinLigne(0, c.line, c.bpl, c.start))
            << c.line << " " << c.bpl << " " << c.start;
}

// A range of the last bases of a 50 Mb window of 5 000 000 bases per line,
// 1200 pixels wide: its bars end at the right end of the last line.
TEST(GenomeScale, RangeBarAtTheEndOfALongWindow)
{
    const int start = 1, stop = 50000000, bpl = 5000000;
    support::MapLines map(start, stop, bpl, Width);
    Plage plage(7, 0, 20, 10);
    plage.rowOffset.assign(3, 0);
    std::vector<int> left(3, 0), right(3, 0), y(3, 0);
    int cl = 0, cr = 0, cy = 0;
    plage.Draw1Plage(map.image, map.graph, start, stop, &map.axe, 49000001, 50000000, 0,
                     RegimeColours, left, right, y, cl, cr, cy);
    // 4 000 000 bases into line 9: 960 pixels; the last base, 4 999 999
    // bases in: 1199. The regime's row, then the combined row.
    const int yComb = 100 + 9 * 200 - 20, yRow = yComb - 7 - 10;
    auto bar = [](int x1, int y1, int x2, int y2) {
        return "Box n=4 pts=(" + std::to_string(x1) + "," + std::to_string(y1) + ")(" +
               std::to_string(x2) + "," + std::to_string(y1) + ")(" + std::to_string(x2) + "," +
               std::to_string(y2) + ")(" + std::to_string(x1) + "," + std::to_string(y2) +
               ") pen=Red fill=Red filled=1 size=1 dash=0";
    };
    EXPECT_EQ((std::vector<std::string>{bar(30 + 960, yRow, 30 + 1199, yRow - 6),
                                        bar(30 + 960, yComb, 30 + 1199, yComb - 6)}),
              untagged(support::drawn(*map.image)));
}
