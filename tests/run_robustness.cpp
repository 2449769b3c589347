// Inputs of any size and shape: the map is drawn, or the run stops with
// status 1 and its message, whatever the numbers in the files; work and
// memory stay bounded by the map, not by the numbers.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Image.h"
#include "Line.h"
#include "Point.h"
#include "Text.h"
#include "Xaxe.h"
#include "cli.h"

namespace {

// ---------------------------------------------------------------------------
// Graduation ticks of the scale axis at any scale

struct AxisCase {
    const char* label;
    int start, stop, bpl, width, grad;
};

// The column of a base offset, as the axis computes it.
int columnOf(long long offset, float scale)
{
    float v = static_cast<float>(offset) / scale;
    return static_cast<int>(v);
}

int lastLineOf(const AxisCase& c)
{
    long long span = static_cast<long long>(c.stop) - c.start;
    int last = static_cast<int>(span / c.bpl);
    if (span % c.bpl == 0)
        --last;
    return last;
}

// The graduation ticks of each line: the small ticks made before the first
// label of the line.
std::vector<std::vector<int>> ticksOf(IMAGE* image, int y0, int lineHeight, int lines)
{
    std::vector<std::vector<int>> ticks(static_cast<size_t>(lines));
    int line = -1;
    bool labelled = false;
    for (GraphicUnit* u = image->firstObject; u; u = u->next) {
        if (dynamic_cast<Text*>(u)) {
            labelled = true;
            continue;
        }
        const Point* a = u->firstPoint;
        const Point* b = a->next;
        // The left big tick opens a line.
        if (a->x == b->x && b->y - a->y == 6) {
            if (line < 0 || labelled) {
                ++line;
                labelled = false;
            }
            continue;
        }
        const int y = y0 + line * lineHeight;
        if (!labelled && a->x == b->x && a->y == y - 1 && b->y == y + 1)
            ticks[static_cast<size_t>(line)].push_back(a->x);
    }
    return ticks;
}

// Every step visited, one tick per new column.
std::vector<std::vector<int>> expectedTicks(const AxisCase& c, int x0)
{
    const float scale = static_cast<float>(c.bpl) / (static_cast<float>(x0 + c.width) - x0);
    std::vector<std::vector<int>> all;
    long long lineStart = c.start;
    for (int L = 0; L <= lastLineOf(c); ++L) {
        long long next = lineStart + c.bpl;
        if (next - 1 > c.stop)
            next = static_cast<long long>(c.stop) + 1;
        std::vector<int> line;
        for (long long p = lineStart; p < next; p += c.grad) {
            int x = x0 + columnOf(p - c.start - static_cast<long long>(L) * c.bpl, scale);
            if (line.empty() || line.back() != x)
                line.push_back(x);
        }
        all.push_back(line);
        lineStart = next;
    }
    return all;
}

TEST(RobustAxis, OneTickPerColumnFoundWithoutVisitingEveryStep)
{
    const AxisCase cases[] = {
        {"coarse", 1, 25000, 10000, 400, 1000},
        {"one base", 1, 25000, 10000, 400, 1},
        {"prime step", 1, 25000, 10000, 400, 7},
        {"a pixel", 1, 25000, 10000, 400, 25},
        {"just over a pixel", 1, 25000, 10000, 400, 26},
        {"odd window", 137, 91234, 9200, 1200, 3},
        {"top of int", INT_MAX - 20000000, INT_MAX, 5000000, 1200, 3},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<IMAGE> owner(new IMAGE);
        IMAGE* image = owner.get();
        Xaxe axe(30, 100, c.width, c.start, c.stop, lastLineOf(c), c.bpl, c.grad, 150);
        axe.Draw(image, 1);
        EXPECT_EQ(ticksOf(image, 100, 150, lastLineOf(c) + 1), expectedTicks(c, 30));
    }
}

TEST(RobustAxis, FiftyMegabasesOnTenLinesOfTwelveHundredPixels)
{
    // 5 000 000 bases a line of 1200 pixels, a tick every base: one tick per
    // column, every column of the line.
    const AxisCase c{"50 Mb", 1, 50000000, 5000000, 1200, 1};
    std::unique_ptr<IMAGE> owner(new IMAGE);
    IMAGE* image = owner.get();
    Xaxe axe(30, 100, c.width, c.start, c.stop, lastLineOf(c), c.bpl, c.grad, 150);
    axe.Draw(image, 1);
    std::vector<std::vector<int>> ticks = ticksOf(image, 100, 150, 10);
    for (const std::vector<int>& line : ticks) {
        ASSERT_EQ(line.size(), 1200u);
        for (size_t i = 0; i < line.size(); ++i)
            EXPECT_EQ(line[i], 30 + static_cast<int>(i));
    }
    EXPECT_LT(image->objectCount, 10 * 1200 + 100);
}

TEST(RobustAxis, WholeIntRangeWithATickEveryBase)
{
    // Two thousand million bases in ten lines of 200 000 000.
    const AxisCase c{"2e9", 1, 2000000000, 200000000, 400, 1};
    std::unique_ptr<IMAGE> owner(new IMAGE);
    IMAGE* image = owner.get();
    Xaxe axe(30, 100, c.width, c.start, c.stop, lastLineOf(c), c.bpl, c.grad, 150);
    axe.Draw(image, 1);
    std::vector<std::vector<int>> ticks = ticksOf(image, 100, 150, 10);
    // Single precision rounds the last bases of a line up to its end: the
    // column at the end of the line may get a tick too.
    for (const std::vector<int>& line : ticks) {
        ASSERT_GE(line.size(), 400u);
        ASSERT_LE(line.size(), 401u);
        for (size_t i = 0; i < line.size(); ++i)
            EXPECT_EQ(line[i], 30 + static_cast<int>(i));
    }
}

// ---------------------------------------------------------------------------
// Whole runs on extreme numbers

struct RunCase {
    const char* label;
    std::string genbank;
    std::string config;     // none when empty
    int status;
    std::string errHas;     // a line the error stream holds
};

std::string locus(long long length, const std::string& features)
{
    return "LOCUS       BIG " + std::to_string(length) +
           " bp    DNA\nFEATURES             Location/Qualifiers\n" + features + "ORIGIN\n//\n";
}

TEST(RobustRun, ExtremeLengthsAndPositions)
{
    const std::string cds = "     CDS             complement(join(10..20000000,30000000..49999999))\n"
                            "                     /gene=\"big\"\n"
                            "     promoter        49999990..50000000\n"
                            "     terminator      1..2\n";
    const std::string top = "     CDS             2147483000..2147483647\n"
                            "     CDS             join(1..5,2147483640..2147483646)\n"
                            "     terminator      2147483646..2147483647\n";
    const RunCase cases[] = {
        {"50 Mb on 10 lines of 1200 pixels", locus(50000000, cds), "width 1200\nnlig 10\ngrad 1\n", 0, ""},
        {"50 Mb, default settings", locus(50000000, cds), "", 0,
         " Remarque: par d\xe9" "faut, la graduation des axes est bpl/10, soit: 500000"},
        {"largest length, a tick every base", locus(INT_MAX, top), "grad 1\n", 0, ""},
        {"largest length, window at its top", locus(INT_MAX, top),
         "start 2147483000\nwidth 1200\ngrad 1\nprintCDS 1\n", 0, ""},
        {"a length beyond int", locus(99999999999LL, top), "grad 1\n", 0, ""},
        {"bpl at its largest", locus(INT_MAX, top), "bpl 2147483600\n", 0, ""},
        {"nlig of the largest int", locus(1000, ""), "nlig 2147483647\n", 0,
         " Remarque: la valeur de nlig (2147483647) \xe9tant sup\xe9rieure au maximum (10) on "
         "la fixe \xe0 10 et bpl \xe0 100"},
        {"nlig of the smallest int", locus(1000, ""), "nlig -2147483648\n", 1,
         " nlig (-2147483648) doit \xea" "tre sup\xe9rieur \xe0 0 et inf\xe9rieur \xe0 10"},
        {"stop below start", locus(1000, ""), "start 900\nstop 100\n", 1,
         " Erreur sur le fichier de configuration. "},
    };
    ScratchDir dir;
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> args = {"-gif", dir.file("map.gif"), "-seq",
                                         dir.put("seq.gb", c.genbank)};
        if (!c.config.empty()) {
            args.push_back("-conf");
            args.push_back(dir.put("conf", c.config));
        }
        RunResult r = runVarnel(args);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (!c.errHas.empty()) {
            EXPECT_NE(r.err.find(c.errHas + "\n"), std::string::npos) << r.err;
        }
        if (c.status == 0) {
            EXPECT_GT(readFile(dir.file("map.gif")).size(), 0u);
        }
    }
}

// Lines of many widths and colours: more brushes than the library keeps,
// so that some belong to their lines. Run under the leak checker, nothing
// the drawing made may be left unreleased at exit.
TEST(RobustImage, BrushesOfManyWidthsAndColours)
{
    static const char* const pens[] = {"Black", "Red", "Blue", "Green", "Cyan", "Magenta",
                                       "Gold", "Pink", "Brown4", "Grey"};
    ScratchDir dir;
    std::unique_ptr<IMAGE> owner(new IMAGE);
    IMAGE* image = owner.get();
    for (int width = 1; width <= 30; ++width)
        for (const char* pen : pens)
            new Line(image, 5, 5 + width, 200, 5 + width, pen, width);
    new Line(image, 0, 0, 10, 10, "Red", 1, 4);   // dashed
    const std::string gif = dir.file("lines.gif");
    std::istringstream answers;
    std::ostringstream questions;
    image->Gif(gif.c_str(), answers, questions);
    EXPECT_GT(readFile(gif).size(), 0u);
    EXPECT_EQ(questions.str(), "");
}

// A map of more than 100000 shapes asks before it is made; with no answer
// on standard input the run ends with status 1 and says why.
TEST(RobustRun, SizeQuestionWithoutAnAnswer)
{
    std::string features;
    for (int i = 1; i <= 50000; ++i)
        features += "     terminator      " + std::to_string(2 * i - 1) + ".." +
                    std::to_string(2 * i) + "\n";
    ScratchDir dir;
    const std::vector<std::string> args = {"-gif", dir.file("map.gif"), "-seq",
                                           dir.put("many.gb", locus(100000, features))};
    RunResult none = runVarnel(args, "");
    EXPECT_EQ(none.status, 1);
    const std::string why = "\nPas de r\xe9ponse \xe0 la question : l'image n'est pas cr\xe9\xe9" "e.\n";
    ASSERT_GE(none.err.size(), why.size());
    EXPECT_EQ(none.err.substr(none.err.size() - why.size()), why);
    EXPECT_EQ(readFile(dir.file("map.gif")), "");

    RunResult no = runVarnel(args, "n\n");
    EXPECT_EQ(no.status, 1);
    EXPECT_EQ(no.err.find("Pas de r\xe9ponse"), std::string::npos);

    RunResult yes = runVarnel(args, "y\n");
    EXPECT_EQ(yes.status, 0);
    EXPECT_GT(readFile(dir.file("map.gif")).size(), 0u);
}

}   // namespace
