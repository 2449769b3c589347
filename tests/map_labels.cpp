// Labels (labels 1): where a name goes when it does not fit its glyph or
// its place is taken (beside the glyph, in a label row of its lane, in a
// row added under its band with a leader line, cut where it is drawn by
// default, or nowhere), rows added only when they hold every name left
// out, no name over another or over another's glyph, and the driver
// drawing each name and leader where the line's layout put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CDS.h"
#include "LanePlan.h"
#include "lanemap.h"

namespace {

using lanes::Box;
using lanes::Spot;

// A gene band on band 20 from column x0 to x1 (its bars 5 pixels over and
// under its 2 pixels), named, its name drawn by default under it
// (direct strand) or over it.
lanes::Item gene(int number, int x0, int x1, const std::string& name, bool under = true)
{
    lanes::Item item;
    item.number = number;
    item.pos = 20;
    item.bases = {{x0 * 10, x1 * 10}};
    item.glyph = Box{x0, 15, x1, 27};
    item.labelled = !name.empty();
    item.name = name;
    item.spanStart = x0;
    item.spanEnd = x1;
    item.under = under;
    item.labelY = under ? 29 : 15;
    return item;
}

lanes::Item obstacle(int number, Box box)
{
    lanes::Item item;
    item.number = number;
    item.signal = true;
    item.glyph = box;
    return item;
}

const lanes::Options Line{true, true, 30, 430};

const lanes::Label* labelOf(const lanes::LineLayout& l, int number)
{
    for (const lanes::Label& label : l.labels)
        if (label.number == number)
            return &label;
    return nullptr;
}

// ---- one name among obstacles ---------------------------------------------

struct PlaceCase {
    const char* name;
    std::string text;   // the feature's name
    bool under;
    std::vector<Box> obstacles;
    bool shown;
    Spot spot;
    int x, y;
    std::string drawn;
    int extraHeight;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class LabelPlace : public ::testing::TestWithParam<PlaceCase> {};

// The glyph lies on columns 200 to 240: "longname" (48 pixels) does not
// fit. Beside it the name sits on the band's middle (y 22 for cells 15 to
// 27), in its label rows at 15 (over) and 29 (under), in a row added under
// the band at 42; centred on the glyph it begins at 196.
const Box RightOfIt{250, 19, 300, 21}, LeftOfIt{140, 19, 190, 21};
const Box UnderRow{150, 22, 260, 34}, OverRow{150, 8, 260, 20};
const Box UnderRowButItsMiddle[2] = {{150, 22, 201, 34}, {238, 22, 260, 34}};
const Box AddedRows{30, 35, 430, 100};

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelPlace,
    ::testing::Values(
        PlaceCase{"fits inside", "abc", true, {}, true, Spot::Inside, 211, 29, "abc", 0},
        PlaceCase{"fits, complementary", "abc", false, {}, true, Spot::Inside, 211, 15, "abc", 0},
        PlaceCase{"after", "longname", true, {}, true, Spot::After, 244, 22, "longname", 0},
        PlaceCase{
            "before", "longname", true, {RightOfIt}, true, Spot::Before, 149, 22, "longname", 0},
        PlaceCase{"its own row, direct",
                  "longname",
                  true,
                  {RightOfIt, LeftOfIt},
                  true,
                  Spot::Under,
                  196,
                  29,
                  "longname",
                  0},
        PlaceCase{"its own row, complementary",
                  "longname",
                  false,
                  {RightOfIt, LeftOfIt},
                  true,
                  Spot::Over,
                  200,
                  15,
                  "longname",
                  0},
        PlaceCase{"the other row",
                  "longname",
                  true,
                  {RightOfIt, LeftOfIt, UnderRow},
                  true,
                  Spot::Over,
                  196,
                  15,
                  "longname",
                  0},
        PlaceCase{"row added",
                  "longname",
                  true,
                  {RightOfIt, LeftOfIt, UnderRow, OverRow},
                  true,
                  Spot::Row,
                  200,
                  42,
                  "longname",
                  lanes::LabelRow},
        PlaceCase{"cut where it is drawn",
                  "longname",
                  true,
                  {RightOfIt, LeftOfIt, UnderRowButItsMiddle[0], UnderRowButItsMiddle[1], OverRow,
                   AddedRows},
                  true,
                  Spot::Cut,
                  202,
                  29,
                  "long..",
                  lanes::LabelRow},
        PlaceCase{"no room at all",
                  "longname",
                  true,
                  {RightOfIt, LeftOfIt, UnderRow, OverRow, AddedRows},
                  false,
                  Spot::Cut,
                  0,
                  0,
                  "",
                  lanes::LabelRow}));

TEST_P(LabelPlace, FirstFreePlace)
{
    const PlaceCase& c = GetParam();
    std::vector<lanes::Item> items = {gene(1, 200, 240, c.text, c.under)};
    int n = 2;
    for (const Box& b : c.obstacles)
        items.push_back(obstacle(n++, b));
    const lanes::LineLayout l = lanes::layOutLine(0, items, Line);
    EXPECT_EQ(l.extraHeight, c.extraHeight);
    const lanes::Label* label = labelOf(l, 1);
    ASSERT_EQ(label != nullptr, c.shown);
    if (!label)
        return;
    EXPECT_EQ(label->spot, c.spot);
    EXPECT_EQ(label->x, c.x);
    EXPECT_EQ(label->y, c.y);
    EXPECT_EQ(label->text, c.drawn);
    const Box box = lanes::textBox(c.x, c.y, static_cast<int>(c.drawn.size()));
    EXPECT_EQ(label->box.x0, box.x0);
    EXPECT_EQ(label->box.y1, box.y1);
    // A leader line down from the band to a name in an added row only.
    EXPECT_EQ(label->leader, c.spot == Spot::Row);
    if (label->leader) {
        EXPECT_EQ(label->leaderXY[0], 224);   // over the name's middle
        EXPECT_EQ(label->leaderXY[1], 23);    // under the band
        EXPECT_EQ(label->leaderXY[2], 224);
        EXPECT_EQ(label->leaderXY[3], 42 - 7 - 1);   // over the name
    }
}

// Rows of names are added under a band only when they hold every name
// left out: a crowded band keeps its height and its names are cut.
TEST(LabelRows, OnlyWhenTheyHoldEveryNameLeftOut)
{
    for (int crowd : {4, 5}) {
        // crowd names of 60 pixels over glyphs 2 pixels apart under a
        // stretch of obstacles beside and over them: each needs a row.
        std::vector<lanes::Item> items;
        for (int i = 0; i < crowd; ++i)
            items.push_back(gene(i + 1, 200 + 2 * i, 200 + 2 * i, "ABCDEFGHIJ"));
        items.push_back(obstacle(90, Box{60, 8, 190, 34}));
        items.push_back(obstacle(91, Box{212, 8, 400, 34}));
        const lanes::LineLayout l = lanes::layOutLine(0, items, Line);
        if (crowd <= lanes::MaxLabelRows) {
            EXPECT_EQ(l.bands[0].labelRows, crowd);
            EXPECT_EQ(l.extraHeight, crowd * lanes::LabelRow);
            for (const lanes::Label& label : l.labels)
                EXPECT_EQ(label.spot, Spot::Row);
            EXPECT_EQ(l.labels.size(), static_cast<size_t>(crowd));
        } else {
            EXPECT_EQ(l.bands[0].labelRows, 0);
            EXPECT_EQ(l.extraHeight, 0);
            for (const lanes::Label& label : l.labels)
                EXPECT_EQ(label.spot, Spot::Cut);
            EXPECT_LT(l.labels.size(), static_cast<size_t>(crowd));
        }
    }
}

// The rows of a band push the bands under it down, and a little more so
// that theirs keep clear of them.
TEST(LabelRows, MoveTheBandsUnder)
{
    std::vector<lanes::Item> items = {gene(1, 200, 200, "ABCDEFGHIJ"),
                                      obstacle(2, Box{60, 8, 190, 34}),
                                      obstacle(3, Box{202, 8, 400, 34})};
    lanes::Item trna = gene(4, 300, 320, "");
    trna.pos = 45;
    trna.glyph.y0 += 25;
    trna.glyph.y1 += 25;
    items.push_back(trna);
    const lanes::LineLayout l = lanes::layOutLine(0, items, Line);
    ASSERT_EQ(l.bands.size(), 2u);
    EXPECT_EQ(l.bands[0].labelRows, 1);
    const int pad = lanes::LanePitch - (45 - 20);
    EXPECT_EQ(l.bands[1].shift, lanes::LabelRow + pad);
    EXPECT_EQ(l.extraHeight, lanes::LabelRow + pad);
}

// ---- no overlaps ----------------------------------------------------------

TEST(LabelPlace, NoNameOverAnotherNorOverAnotherGlyph)
{
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        std::vector<lanes::Item> items;
        const int n = 5 + static_cast<int>(random() % 40);
        for (int i = 0; i < n; ++i) {
            const int x = 30 + static_cast<int>(random() % 380);
            const int w = static_cast<int>(random() % 40);
            const std::string name(1 + random() % 12, static_cast<char>('a' + i % 26));
            lanes::Item item = gene(i + 1, x, std::min(430, x + w), name, random() % 2 == 0);
            if (random() % 3 == 0) {
                item.pos = 45;
                item.glyph.y0 += 25;
                item.glyph.y1 += 25;
                item.labelY += 25;
            }
            items.push_back(item);
        }
        const lanes::LineLayout l = lanes::layOutLine(0, items, Line);
        for (size_t i = 0; i < l.labels.size(); ++i) {
            const lanes::Label& a = l.labels[i];
            for (size_t j = i + 1; j < l.labels.size(); ++j)
                EXPECT_FALSE(lanes::meets(a.box, l.labels[j].box))
                    << "round " << round << ": " << a.text << " and " << l.labels[j].text;
            for (const lanes::Glyph& g : l.glyphs) {
                if (g.number == a.number)
                    continue;
                EXPECT_FALSE(lanes::meets(a.box, g.box))
                    << "round " << round << ": " << a.text << " over glyph " << g.number;
            }
            if (a.spot != Spot::Cut) {
                EXPECT_GE(a.box.x0, Line.left);
                EXPECT_LE(a.box.x1, Line.right);
            }
        }
    }
}

// ---- the driver -----------------------------------------------------------

using LabelMap = support::LaneMap;

bool drawn(const std::vector<std::string>& lines, const std::string& head)
{
    for (const std::string& l : lines)
        if (l.rfind(head, 0) == 0)
            return true;
    return false;
}

TEST(LabelDriver, NamesAndLeadersDrawnWhereTheLayoutPutsThem)
{
    LabelMap map;
    // Short genes side by side on line 0, long names; one on line 1.
    const char* names[] = {"ribosomalA", "ribosomalB", "ribosomalC", "ribosomalD", "ribosomalE"};
    for (int i = 0; i < 5; ++i)
        map.seq.addFeature(new CDS(names[i], 3000 + 150 * i, 3100 + 150 * i, 1, 0));
    map.seq.addFeature(new CDS("photosystemII", 15000, 15100, -1, 0));
    map.extras.lanes = true;
    map.extras.labels = true;
    map.draw();
    ASSERT_EQ(map.laidOut.size(), 2u);
    const int height = map.graph->lineHeight;
    EXPECT_EQ(height, 80 + std::max(map.laidOut[0].extraHeight, map.laidOut[1].extraHeight));
    int leaders = 0, rows = 0;
    std::set<std::string> shown;
    for (const lanes::LineLayout& l : map.laidOut)
        for (const lanes::Label& label : l.labels) {
            const int axis = map.graph->yStart + l.line * height;
            char text[120];
            std::snprintf(text, sizeof text, "Text \"%s\" pts=(%d,%d) pen=Magenta3",
                          label.text.c_str(), label.x, axis + label.y);
            EXPECT_TRUE(drawn(map.lines, text)) << text;
            shown.insert(label.text);
            rows += label.spot == Spot::Row;
            if (!label.leader)
                continue;
            ++leaders;
            std::snprintf(text, sizeof text, "Line pts=(%d,%d)(%d,%d) pen=Magenta3",
                          label.leaderXY[0], axis + label.leaderXY[1], label.leaderXY[2],
                          axis + label.leaderXY[3]);
            EXPECT_TRUE(drawn(map.lines, text)) << text;
        }
    // Every name whole: beside, in the rows of the lane, in an added row.
    for (const char* n : names)
        EXPECT_EQ(shown.count(n), 1u) << n;
    EXPECT_EQ(shown.count("photosystemII"), 1u);
    EXPECT_GT(rows, 0);
    EXPECT_EQ(leaders, rows);
    // No name is cut.
    for (const std::string& l : support::only(map.lines, "Text "))
        EXPECT_EQ(l.find(".."), std::string::npos) << l;
}

TEST(LabelDriver, SamePictureWhereEveryNameFits)
{
    auto roomy = [](SequenceGFX& seq) {
        seq.addFeature(new CDS("geneA", 1000, 3000, 1, 0));
        seq.addFeature(new CDS("geneB", 4000, 6000, -1, 0));
        seq.addFeature(new CDS("geneC", 8000, 14000, 1, 0));
    };
    LabelMap without;
    roomy(without.seq);
    without.draw(false);
    LabelMap map;
    roomy(map.seq);
    map.extras.labels = true;
    map.draw();
    EXPECT_EQ(map.lines, without.lines);
    ASSERT_EQ(map.laidOut.size(), 2u);
    for (const lanes::LineLayout& l : map.laidOut)
        for (const lanes::Label& label : l.labels)
            EXPECT_EQ(label.spot, Spot::Inside) << label.text;
}

}   // namespace
