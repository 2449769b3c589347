// Numbered graduation ticks (configuration `ticknumbers 1`): a label under
// every k-th tick, k the smallest that leaves a character of room between
// labels as wide as the widest number of the map; none crowding another
// label or an end number, none past the line's right end number; and the
// axis of before, unit for unit, without the keyword.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "BaseScale.h"
#include "Image.h"
#include "Text.h"
#include "Xaxe.h"
#include "cli.h"
#include "gif.h"
#include "image.h"
#include "shapes.h"

namespace {

using Strings = std::vector<std::string>;

// A label of the axis as the display list holds it.
struct Label {
    long long value;
    int line;         // the map line of its tag
    int minX, maxX;   // its extent: [minX, maxX)
};

struct Drawn {
    support::Canvas canvas;
    Xaxe axe;
    Strings units;
    std::vector<Label> labels;
    std::map<int, std::set<int>> tickColumns;   // line: columns of its ticks
    int lastLine;

    Drawn(int start, int stop, int bpl, int grad, int width, bool numbers, int x0 = 30)
        : axe(x0, 100, width, start, stop, lastLineOf(start, stop, bpl), bpl, grad, 150),
          lastLine(lastLineOf(start, stop, bpl))
    {
        axe.tickNumbers = numbers;
        axe.Draw(canvas.image, 1);
        units = support::dump(*canvas.image);
        canvas.image->forEachUnit([&](GraphicUnit& u) {
            const int line = u.tag.item;
            if (auto* t = dynamic_cast<Text*>(&u)) {
                labels.push_back({std::atoll(t->text), line, u.MinX, u.MaxX});
                EXPECT_EQ(t->size, 10) << t->text;
                EXPECT_EQ(u.firstPoint->y, 100 + 150 * line + 8) << t->text;
            } else if (u.firstPoint && u.lastPoint && u.firstPoint->x == u.lastPoint->x &&
                       u.firstPoint->y == 100 + 150 * line - 1) {
                tickColumns[line].insert(u.firstPoint->x);
            }
        });
    }
    static int lastLineOf(int start, int stop, int bpl)
    {
        const int span = stop - start;
        return span / bpl - (span % bpl == 0 ? 1 : 0);
    }
};

struct Case {
    const char* name;
    int start, stop, bpl, grad, width;
    long long k;   // the step expected; 0: worked out by the checks alone
    // Whether no smaller step would do: steps of over 65536 ticks a pixel
    // are not searched one by one.
    bool smallest = true;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The labels of the map that are not end numbers, found by their units:
// the units with the keyword that the axis without it does not have.
std::vector<Label> tickLabels(const Drawn& with, const Drawn& without)
{
    std::vector<Label> out;
    std::multiset<std::string> before(without.units.begin(), without.units.end());
    for (size_t i = 0, l = 0; i < with.units.size(); ++i) {
        const bool text = with.units[i].rfind("Text ", 0) == 0;
        const auto at = before.find(with.units[i]);
        if (at != before.end())
            before.erase(at);
        else if (text)
            out.push_back(with.labels[l]);
        if (text)
            ++l;
    }
    return out;
}

class TickNumbers : public ::testing::TestWithParam<Case> {};

TEST_P(TickNumbers, KeptTicksNumberedWithRoomAroundEveryLabel)
{
    const Case& c = GetParam();
    const Drawn with(c.start, c.stop, c.bpl, c.grad, c.width, true);
    const Drawn without(c.start, c.stop, c.bpl, c.grad, c.width, false);

    // The units of before are all there, in their order: the keyword only
    // adds labels, and the picture is no wider.
    Strings kept;
    std::multiset<std::string> before(without.units.begin(), without.units.end());
    for (const std::string& u : with.units)
        if (before.count(u) != 0)
            kept.push_back(u);
    EXPECT_EQ(kept, without.units);
    EXPECT_EQ(with.canvas.image->width, without.canvas.image->width);
    EXPECT_EQ(with.canvas.image->height, without.canvas.image->height);

    const std::vector<Label> ticks = tickLabels(with, without);
    EXPECT_EQ(with.units.size(), without.units.size() + ticks.size());
    const int widest =
        static_cast<int>(std::max(std::to_string(c.start).size(), std::to_string(c.stop).size()));
    const float scale = with.axe.scale;
    auto column = [&](long long m) { return 30 + basescale::offsetPixels(m * c.grad, scale); };
    auto lineStart = [&](int line) { return static_cast<long long>(c.start) + 1LL * line * c.bpl; };
    auto lastStepOf = [&](int line) {
        const long long last = std::min<long long>(lineStart(line) + c.bpl - 1, c.stop);
        return (last - lineStart(line)) / c.grad;
    };

    // Every label names a tick of its line, m steps from the line's start,
    // centred under that tick as the end numbers are.
    long long k = 0;
    std::map<int, std::set<long long>> steps;
    for (const Label& l : ticks) {
        const long long offset = l.value - lineStart(l.line);
        ASSERT_GT(offset, 0) << l.value;
        ASSERT_EQ(offset % c.grad, 0) << l.value;
        const long long m = offset / c.grad;
        ASSERT_LE(m, lastStepOf(l.line)) << l.value;
        const int n = static_cast<int>(std::to_string(l.value).size());
        EXPECT_EQ(l.minX, column(m) - 6 * (n / 2)) << l.value;
        EXPECT_EQ(l.maxX, l.minX + 6 * n) << l.value;
        EXPECT_EQ(with.tickColumns.at(l.line).count(column(m)), 1u) << "no tick under " << l.value;
        steps[l.line].insert(m);
        k = k == 0 ? m : std::min(k, m);
    }
    if (c.k != 0) {
        EXPECT_EQ(k, c.k);
    }

    // No label crowds another label of its line (a character of room), and
    // none reaches past the line's right end number.
    for (const Label& t : ticks) {
        for (const Label& o : with.labels) {
            if (o.line != t.line || (o.value == t.value && o.minX == t.minX))
                continue;
            EXPECT_TRUE(t.maxX + 6 <= o.minX || o.maxX + 6 <= t.minX)
                << t.value << " [" << t.minX << "," << t.maxX << ") crowds " << o.value << " ["
                << o.minX << "," << o.maxX << ")";
        }
        int rightEnd = 0;
        for (const Label& o : with.labels)
            if (o.line == t.line)
                rightEnd = std::max(rightEnd, o.maxX);
        EXPECT_LT(t.maxX, rightEnd) << t.value;
    }
    if (k == 0)
        return;

    // Every k-th tick: a multiple of k without a label would crowd an end
    // number of its line.
    for (int line = 0; line <= with.lastLine; ++line) {
        for (long long m = k; m <= lastStepOf(line); m += k) {
            if (steps[line].count(m))
                continue;
            const long long value = lineStart(line) + m * c.grad;
            const int n = static_cast<int>(std::to_string(value).size());
            const int minX = column(m) - 6 * (n / 2), maxX = minX + 6 * n;
            bool crowds = false;
            for (const Label& o : with.labels)
                if (o.line == line && std::find_if(ticks.begin(), ticks.end(), [&](const Label& t) {
                                          return t.value == o.value && t.line == o.line;
                                      }) == ticks.end())
                    crowds = crowds || !(maxX + 6 <= o.minX || o.maxX + 6 <= minX);
            EXPECT_TRUE(crowds) << "tick " << value << " of line " << line << " not numbered";
        }
        for (long long m : steps[line])
            EXPECT_EQ(m % k, 0) << m;
    }

    // The smallest such k: with k - 1, two labels as wide as the widest
    // number would have less than a character between them.
    if (k > 1 && c.smallest) {
        bool tooClose = false;
        const long long last = lastStepOf(0);
        for (long long m = 0; m + k - 1 <= last; m += k - 1)
            tooClose = tooClose || column(m + k - 1) - column(m) < 6 * (widest + 1);
        EXPECT_TRUE(tooClose) << "k " << k << " is not the smallest";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Axes, TickNumbers,
    ::testing::Values(
        // 10 pixels a tick, 7-digit numbers: every fifth tick.
        Case{"narrow_big_numbers_thinned", 4600001, 4660000, 20000, 1000, 200, 5},
        // 100 pixels a tick: every tick numbered.
        Case{"narrow_big_numbers_all_kept", 4600001, 4660000, 20000, 10000, 200, 1},
        Case{"narrow_two_ticks_a_line", 4600001, 4640000, 20000, 7000, 200, 1},
        // 24 pixels a tick, 6-digit numbers: every second tick.
        Case{"wide_thinned", 1, 150000, 50000, 1000, 1200, 2},
        Case{"wide_all_kept", 1, 150000, 50000, 5000, 1200, 1},
        // Numbers of 5 to 6 digits: spaced for the widest.
        Case{"wide_numbers_growing", 1, 300000, 100000, 2000, 1200, 0},
        // Ticks far finer than a pixel.
        Case{"ticks_finer_than_a_pixel", 1, 1000000, 500000, 7, 400, 0},
        Case{"one_base_ticks", 1, 90000, 30000, 1, 400, 0},
        Case{"one_base_ticks_on_long_lines", 1, 2000000000, 1000000000, 1, 200, 0, false},
        // A short last line: its right number is at stop.
        Case{"short_last_line", 1, 25000, 10000, 1000, 400, 1},
        Case{"last_line_of_few_bases", 1, 20101, 10000, 1000, 400, 1},
        Case{"one_line", 501, 1000, 1000, 50, 400, 0},
        // A step wider than a line: no tick but the line's start.
        Case{"step_past_the_line", 1, 30000, 10000, 20000, 400, 0},
        Case{"no_step", 1, 30000, 10000, 0, 400, 0},
        Case{"near_the_top_of_the_range", 2147000001, 2147483647, 200000, 10000, 400, 0}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(TickNumbers, NoneWithoutAStepOrTicks)
{
    for (const int grad : {20000, 0, -5}) {
        const Drawn with(1, 30000, 10000, grad, 400, true);
        const Drawn without(1, 30000, 10000, grad, 400, false);
        EXPECT_EQ(with.units, without.units) << grad;
    }
}

TEST(TickNumbers, AxisOfBeforeWithoutTheKeyword)
{
    // Unset, the axis is the one kept as a golden list.
    const Drawn a(1, 25000, 10000, 1000, 400, false);
    support::expectGolden("map_axis_two_and_a_half_lines", support::dumpText(*a.canvas.image));
}

TEST(TickNumbers, LabelsOfAnAxisInOrder)
{
    // Line 0: 40 pixels a tick and 5-digit numbers need 36; line 2 stops
    // at 25000, whose number at x 229 leaves room for 24001 at x 190.
    const Drawn a(1, 25000, 10000, 1000, 400, true);
    Strings texts;
    for (const std::string& l : support::only(a.units, "Text"))
        texts.push_back(l.substr(0, l.find(" pen=")));
    EXPECT_EQ(texts, (Strings{"Text \"10000\" pts=(418,108)", "Text \"1\" pts=(30,108)",
                              "Text \"1001\" pts=(58,108)",   "Text \"2001\" pts=(98,108)",
                              "Text \"3001\" pts=(138,108)",  "Text \"4001\" pts=(178,108)",
                              "Text \"5001\" pts=(218,108)",  "Text \"6001\" pts=(258,108)",
                              "Text \"7001\" pts=(298,108)",  "Text \"8001\" pts=(338,108)",
                              "Text \"9001\" pts=(378,108)",  "Text \"20000\" pts=(418,258)",
                              "Text \"10001\" pts=(18,258)",  "Text \"11001\" pts=(58,258)",
                              "Text \"12001\" pts=(98,258)",  "Text \"13001\" pts=(138,258)",
                              "Text \"14001\" pts=(178,258)", "Text \"15001\" pts=(218,258)",
                              "Text \"16001\" pts=(258,258)", "Text \"17001\" pts=(298,258)",
                              "Text \"18001\" pts=(338,258)", "Text \"19001\" pts=(378,258)",
                              "Text \"25000\" pts=(217,408)", "Text \"20001\" pts=(18,408)",
                              "Text \"21001\" pts=(58,408)",  "Text \"22001\" pts=(98,408)",
                              "Text \"23001\" pts=(138,408)", "Text \"24001\" pts=(178,408)"}));
}

// ---- whole runs ---------------------------------------------------------

// The texts of the axis groups of an SVG map.
Strings axisTexts(const std::string& svg)
{
    Strings out;
    const std::regex group("<g class=\"axis\">([\\s\\S]*?)</g>");
    const std::regex text("<text[^>]*>([^<]*)</text>");
    for (std::sregex_iterator g(svg.begin(), svg.end(), group), end; g != end; ++g) {
        const std::string body = (*g)[1];
        for (std::sregex_iterator t(body.begin(), body.end(), text); t != end; ++t)
            out.push_back((*t)[1]);
    }
    return out;
}

TEST(TickNumbersRun, ConfigurationKeywordNumbersTheTicks)
{
    ScratchDir dir;
    const std::string head = "start 1\nstop 9000\nnlig 2\ngrad 500\n";
    struct Run {
        const char* extra;
        const char* name;
    };
    for (const Run& r :
         {Run{"", "plain"}, Run{"ticknumbers 0\n", "off"}, Run{"ticknumbers 1\n", "on"}}) {
        const std::string conf = dir.put(std::string(r.name) + ".conf", head + r.extra);
        const RunResult run = runVarnel({"-gif", dir.file(std::string(r.name) + ".gif"), "-o",
                                         dir.file(std::string(r.name) + ".svg"), "-seq",
                                         dataFile("NC_005816.gb"), "-conf", conf});
        ASSERT_EQ(run.status, 0) << r.name << run.err;
    }
    EXPECT_EQ(readFile(dir.file("off.gif")), readFile(dir.file("plain.gif")));
    EXPECT_EQ(readFile(dir.file("off.svg")), readFile(dir.file("plain.svg")));
    EXPECT_EQ(axisTexts(readFile(dir.file("plain.svg"))), (Strings{"4500", "1", "9000", "4501"}));
    // 4500 bases a line of 400 pixels, a tick every 500 bases (44 pixels):
    // every tick numbered.
    EXPECT_EQ(
        axisTexts(readFile(dir.file("on.svg"))),
        (Strings{"4500", "1",    "501",  "1001", "1501", "2001", "2501", "3001", "3501", "4001",
                 "9000", "4501", "5001", "5501", "6001", "6501", "7001", "7501", "8001", "8501"}));
    // The picture keeps its size.
    const GdImage plain = readGif(dir.file("plain.gif")), on = readGif(dir.file("on.gif"));
    ASSERT_TRUE(plain && on);
    EXPECT_EQ(gdImageSX(on.get()), gdImageSX(plain.get()));
    EXPECT_EQ(gdImageSY(on.get()), gdImageSY(plain.get()));
    EXPECT_NE(readFile(dir.file("on.gif")), readFile(dir.file("plain.gif")));
}

}   // namespace
