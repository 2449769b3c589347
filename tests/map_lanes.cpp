// Lanes (lanes 1): the lane of each feature as interval partitioning gives
// it (touching, nested, unsorted, features in pieces whose parts lie apart,
// more than the lanes allowed), the bands and the line laid out, and the
// driver drawing overlapping features on their lanes: lines as high as the
// highest needs, the axes and the legend moved with them, nothing changed
// where nothing overlaps or without the keyword.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CDS.h"
#include "LanePlan.h"
#include "Xaxe.h"
#include "lanemap.h"
#include "tRNA.h"

namespace {

using Spans = std::vector<lanes::Span>;

// ---- assignment -----------------------------------------------------------

struct LaneCase {
    const char* name;
    Spans spans;
    int maxLanes;
    std::vector<int> lanes;
    int used;
};

void PrintTo(const LaneCase& c, std::ostream* os) { *os << c.name; }

class LaneAssignment : public ::testing::TestWithParam<LaneCase> {};

TEST_P(LaneAssignment, FewestLanesInOrderOfStart)
{
    const LaneCase& c = GetParam();
    int used = -1;
    EXPECT_EQ(lanes::assignLanes(c.spans, c.maxLanes, &used), c.lanes);
    EXPECT_EQ(used, c.used);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaneAssignment,
    ::testing::Values(
        LaneCase{"none", {}, 16, {}, 0}, LaneCase{"one", {{5, 9}}, 16, {0}, 1},
        LaneCase{"apart", {{1, 10}, {20, 30}, {31, 40}}, 16, {0, 0, 0}, 1},
        // Two spans that share their end base overlap.
        LaneCase{"touching ends", {{1, 10}, {10, 20}}, 16, {0, 1}, 2},
        LaneCase{"one after the other", {{1, 10}, {11, 20}}, 16, {0, 0}, 1},
        LaneCase{"nested", {{1, 100}, {10, 20}, {30, 40}}, 16, {0, 1, 1}, 2},
        LaneCase{"same span", {{5, 9}, {5, 9}, {5, 9}}, 16, {0, 1, 2}, 3},
        // Taken by their start, whatever order they come in.
        LaneCase{"unsorted", {{50, 60}, {1, 100}, {55, 70}}, 16, {1, 0, 2}, 3},
        LaneCase{"lane freed", {{1, 10}, {5, 15}, {11, 20}, {16, 30}}, 16, {0, 1, 0, 1}, 2},
        LaneCase{"ends given backwards", {{10, 1}, {5, 8}}, 16, {0, 1}, 2},
        // Past the lanes allowed: the lane that ends first.
        LaneCase{"more than allowed", {{1, 50}, {2, 10}, {3, 20}}, 2, {0, 1, 1}, 2}));

// On spans of every kind, no two of a lane overlap and there are as many
// lanes as spans over one base at most.
TEST(LaneAssignment, AsManyLanesAsTheDeepestOverlap)
{
    std::mt19937 random(12);
    for (int round = 0; round < 50; ++round) {
        Spans spans;
        const int n = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < n; ++i) {
            const int s = static_cast<int>(random() % 200);
            spans.emplace_back(s, s + static_cast<int>(random() % 30));
        }
        int used = 0;
        const std::vector<int> lane = lanes::assignLanes(spans, 1000, &used);
        int deepest = 0;
        for (int base = 0; base < 240; ++base) {
            int depth = 0;
            for (const lanes::Span& s : spans)
                depth += s.first <= base && base <= s.second;
            deepest = std::max(deepest, depth);
        }
        EXPECT_EQ(used, deepest) << "round " << round;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                if (lane[i] != lane[j])
                    continue;
                EXPECT_TRUE(spans[i].second < spans[j].first || spans[j].second < spans[i].first)
                    << "round " << round << ": " << i << " and " << j;
            }
    }
}

struct PiecesCase {
    const char* name;
    std::vector<Spans> items;
    std::vector<int> lanes;
};

void PrintTo(const PiecesCase& c, std::ostream* os) { *os << c.name; }

class LanesOfPieces : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(LanesOfPieces, EachPartKeepsItsOwnBases)
{
    const PiecesCase& c = GetParam();
    int used = 0;
    EXPECT_EQ(lanes::assignLanes(c.items, 16, &used), c.lanes);
    EXPECT_EQ(used, *std::max_element(c.lanes.begin(), c.lanes.end()) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanesOfPieces,
    ::testing::Values(
        // Across the origin: the ends of the line; the middle stays free.
        PiecesCase{"gap left free", {{{1, 50}, {900, 1000}}, {{100, 800}}}, {0, 0}},
        PiecesCase{"part met", {{{1, 50}, {900, 1000}}, {{40, 800}}}, {0, 1}},
        PiecesCase{"other end met", {{{1, 50}, {900, 1000}}, {{100, 900}}}, {0, 1}},
        // Taken by its first part, whatever order its parts come in.
        PiecesCase{"parts out of order", {{{15, 30}}, {{500, 600}, {10, 20}}}, {1, 0}},
        // A span in the gap of another's parts, then one over both.
        PiecesCase{"three", {{{1, 10}, {50, 60}}, {{20, 40}}, {{5, 55}}}, {0, 0, 1}},
        // Nothing of it on the line: it keeps no other from the first lane.
        PiecesCase{"no bases", {{}, {{1, 10}}}, {0, 0}}));

// ---- one line laid out ----------------------------------------------------

lanes::Item band(int number, int pos, int first, int last, int x0, int x1)
{
    lanes::Item item;
    item.number = number;
    item.pos = pos;
    item.bases = {{first, last}};
    item.glyph = lanes::Box{x0, pos - 5, x1, pos + 7};
    return item;
}

TEST(LaneLayout, BandsBelowABandOfSeveralLanesMoveDown)
{
    // Two overlapping CDS and one apart (band 20), a tRNA (band 45) under
    // them, a promoter in the way of nothing.
    std::vector<lanes::Item> items = {band(1, 20, 100, 500, 40, 80), band(2, 20, 400, 900, 70, 120),
                                      band(3, 20, 950, 990, 125, 130),
                                      band(4, 45, 100, 200, 40, 50)};
    lanes::Item promoter;
    promoter.number = 5;
    promoter.signal = true;
    promoter.glyph = lanes::Box{60, 0, 67, 12};
    items.push_back(promoter);
    const lanes::LineLayout l = lanes::layOutLine(3, items, {true, false, 30, 430});
    EXPECT_EQ(l.line, 3);
    ASSERT_EQ(l.bands.size(), 2u);
    EXPECT_EQ(l.bands[0].pos, 20);
    EXPECT_EQ(l.bands[0].lanes, 2);
    EXPECT_EQ(l.bands[0].shift, 0);
    EXPECT_EQ(l.bands[1].pos, 45);
    EXPECT_EQ(l.bands[1].lanes, 1);
    EXPECT_EQ(l.bands[1].shift, lanes::LanePitch);
    EXPECT_EQ(l.extraHeight, lanes::LanePitch);
    ASSERT_EQ(l.glyphs.size(), 5u);
    const int lane[5] = {0, 1, 0, 0, 0};
    const int shift[5] = {0, lanes::LanePitch, 0, lanes::LanePitch, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(l.glyphs[i].number, i + 1);
        EXPECT_EQ(l.glyphs[i].lane, lane[i]) << i;
        EXPECT_EQ(l.glyphs[i].shift, shift[i]) << i;
        EXPECT_EQ(l.glyphs[i].box.y0, items[i].glyph.y0 + shift[i]) << i;
        EXPECT_EQ(l.glyphs[i].box.x0, items[i].glyph.x0) << i;
    }
    EXPECT_EQ(l.glyphs[4].band, -1);
    EXPECT_TRUE(l.labels.empty());

    // Without lanes the features stay on their band, over one another.
    const lanes::LineLayout flat = lanes::layOutLine(3, items, {false, false, 30, 430});
    EXPECT_EQ(flat.extraHeight, 0);
    for (const lanes::Glyph& g : flat.glyphs) {
        EXPECT_EQ(g.lane, 0);
        EXPECT_EQ(g.shift, 0);
    }
}

// ---- the driver -----------------------------------------------------------

using support::LaneMap;

// The top y of the first PolyLine (an exon box) among lines.
int boxTop(const std::vector<std::string>& lines)
{
    for (const std::string& l : lines)
        if (l.rfind("PolyLine", 0) == 0) {
            int x, y;
            if (std::sscanf(l.c_str() + l.find("pts=") + 4, "(%d,%d)", &x, &y) == 2)
                return y;
        }
    return -1;
}

int textY(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& l : lines)
        if (l.rfind("Text \"" + text + "\"", 0) == 0) {
            int x, y;
            if (std::sscanf(l.c_str() + l.find("pts=") + 4, "(%d,%d)", &x, &y) == 2)
                return y;
        }
    return -1;
}

void addThree(SequenceGFX& seq)
{
    // geneA and geneB overlap on line 0; geneC on line 1 overlaps nothing.
    seq.addFeature(new CDS("geneA", 1000, 3000, 1, 0));
    seq.addFeature(new CDS("geneB", 2500, 6000, -1, 0));
    seq.addFeature(new CDS("geneC", 12000, 14000, 1, 0));
}

TEST(LaneDriver, OverlappingFeaturesOnTheirLanesAndLinesGrow)
{
    LaneMap flat;
    addThree(flat.seq);
    flat.draw(false);
    LaneMap map;
    addThree(map.seq);
    map.extras.lanes = true;
    map.draw();

    ASSERT_EQ(map.laidOut.size(), 2u);
    EXPECT_EQ(map.laidOut[0].extraHeight, lanes::LanePitch);
    EXPECT_EQ(map.laidOut[1].extraHeight, 0);
    // Every line as high as the highest needs: the axes, the second
    // line's features and the legend move down with the first line.
    EXPECT_EQ(map.seq.getAxe()->lineHeight, 80 + lanes::LanePitch);
    EXPECT_EQ(boxTop(map.feature(1)), boxTop(flat.feature(1)));
    EXPECT_EQ(boxTop(map.feature(2)), boxTop(flat.feature(2)) + lanes::LanePitch);
    EXPECT_EQ(boxTop(map.feature(3)), boxTop(flat.feature(3)) + lanes::LanePitch);
    EXPECT_EQ(textY(map.feature(2), "geneB"), textY(flat.feature(2), "geneB") + lanes::LanePitch);
    EXPECT_EQ(textY(map.lines, "CDS : "), textY(flat.lines, "CDS : ") + 2 * lanes::LanePitch);
    EXPECT_EQ(textY(map.lines, "20000"), textY(flat.lines, "20000") + lanes::LanePitch);
    // What is drawn is the same but for where: as many shapes.
    EXPECT_EQ(map.lines.size(), flat.lines.size());
}

TEST(LaneDriver, SamePictureWhereNothingOverlaps)
{
    auto apart = [](SequenceGFX& seq) {
        seq.addFeature(new CDS("geneA", 1000, 3000, 1, 0));
        seq.addFeature(new CDS("geneB", 4000, 6000, -1, 0));
        seq.addFeature(new tRNA("trnA", 2000, 2100, 1, 0));
        seq.addFeature(new CDS("geneC", 8000, 14000, 1, 0));   // over two lines
    };
    LaneMap without;
    apart(without.seq);
    without.draw(false);
    for (bool lanesOn : {false, true}) {
        LaneMap map;
        apart(map.seq);
        map.extras.lanes = lanesOn;
        map.draw();
        EXPECT_EQ(map.lines, without.lines) << "lanes " << lanesOn;
        // Set but off, nothing is laid out.
        EXPECT_EQ(map.laidOut.size(), lanesOn ? 2u : 0u);
    }
}

TEST(LaneDriver, AFeatureOnTwoLinesTakesALaneOnEach)
{
    LaneMap map;
    map.seq.addFeature(new CDS("long", 9000, 11000, 1, 0));   // lines 0 and 1
    map.seq.addFeature(new CDS("first", 8000, 9500, 1, 0));   // under it on line 0
    map.seq.addFeature(new CDS("second", 12000, 13000, 1, 0));
    map.extras.lanes = true;
    map.draw();
    ASSERT_EQ(map.laidOut.size(), 2u);
    auto laneOf = [&](int line, int number) {
        for (const lanes::Glyph& g : map.laidOut[line].glyphs)
            if (g.number == number)
                return g.lane;
        return -1;
    };
    // Under "first" on line 0 (which begins before it), alone on line 1.
    EXPECT_EQ(laneOf(0, 1), 1);
    EXPECT_EQ(laneOf(0, 2), 0);
    EXPECT_EQ(laneOf(1, 1), 0);
    EXPECT_EQ(laneOf(1, 3), 0);
    EXPECT_EQ(laneOf(1, 2), -1);
}

}   // namespace
