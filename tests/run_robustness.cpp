// Inputs of any size and shape: the map is drawn, or the run stops with
// status 1 and its message, whatever the numbers in the files; work and
// memory stay bounded by the map, not by the numbers.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "Image.h"
#include "Line.h"
#include "Point.h"
#include "Text.h"
#include "Xaxe.h"
#include "cli.h"
#include "cli_messages.h"
#include "image.h"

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

// The graduation ticks of each line: the small ticks an axis line makes
// before its first label, found through the tag of each unit (the axis tags
// its units with the map line) and at the height of that line.
std::vector<std::vector<int>> ticksOf(IMAGE& image, int y0, int lineHeight, int lines)
{
    std::vector<std::vector<int>> ticks(static_cast<size_t>(lines));
    std::vector<bool> labelled(static_cast<size_t>(lines), false);
    image.forEachUnit([&](GraphicUnit& u) {
        ASSERT_EQ(u.tag.layer, Layer::Axis);
        const int line = u.tag.item;
        ASSERT_GE(line, 0);
        ASSERT_LT(line, lines);
        if (dynamic_cast<Text*>(&u)) {
            labelled[static_cast<size_t>(line)] = true;
            return;
        }
        const Point* a = u.firstPoint;
        const Point* b = a->next;
        const int y = y0 + line * lineHeight;
        if (!labelled[static_cast<size_t>(line)] && a->x == b->x && a->y == y - 1 && b->y == y + 1)
            ticks[static_cast<size_t>(line)].push_back(a->x);
    });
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
        // A step of 31 keeps the steps of a column many (about 130) while the
        // test's own walk of every step stays short.
        {"top of int", INT_MAX - 20000000, INT_MAX, 5000000, 1200, 31},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.label);
        support::Canvas canvas;
        Xaxe axe(30, 100, c.width, c.start, c.stop, lastLineOf(c), c.bpl, c.grad, 150);
        axe.Draw(canvas.image, 1);
        EXPECT_EQ(ticksOf(*canvas.image, 100, 150, lastLineOf(c) + 1), expectedTicks(c, 30));
    }
}

TEST(RobustAxis, FiftyMegabasesOnTenLinesOfTwelveHundredPixels)
{
    // 5 000 000 bases a line of 1200 pixels, a tick every base: one tick per
    // column, every column of the line.
    const AxisCase c{"50 Mb", 1, 50000000, 5000000, 1200, 1};
    support::Canvas canvas;
    Xaxe axe(30, 100, c.width, c.start, c.stop, lastLineOf(c), c.bpl, c.grad, 150);
    axe.Draw(canvas.image, 1);
    std::vector<std::vector<int>> ticks = ticksOf(*canvas.image, 100, 150, 10);
    for (const std::vector<int>& line : ticks) {
        ASSERT_EQ(line.size(), 1200u);
        for (size_t i = 0; i < line.size(); ++i)
            EXPECT_EQ(line[i], 30 + static_cast<int>(i));
    }
    EXPECT_LT(canvas.image->objectCount, 10 * 1200 + 100);
}

TEST(RobustAxis, WholeIntRangeWithATickEveryBase)
{
    // Two thousand million bases in ten lines of 200 000 000.
    const AxisCase c{"2e9", 1, 2000000000, 200000000, 400, 1};
    support::Canvas canvas;
    Xaxe axe(30, 100, c.width, c.start, c.stop, lastLineOf(c), c.bpl, c.grad, 150);
    axe.Draw(canvas.image, 1);
    std::vector<std::vector<int>> ticks = ticksOf(*canvas.image, 100, 150, 10);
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
    std::string config;   // none when empty
    int status;
    std::string errHas;   // a line the error stream holds
};

std::string locus(long long length, const std::string& features)
{
    return "LOCUS       BIG " + std::to_string(length) +
           " bp    DNA\nFEATURES             Location/Qualifiers\n" + features + "ORIGIN\n//\n";
}

TEST(RobustRun, ExtremeLengthsAndPositions)
{
    const std::string cds =
        "     CDS             complement(join(10..20000000,30000000..49999999))\n"
        "                     /gene=\"big\"\n"
        "     promoter        49999990..50000000\n"
        "     terminator      1..2\n";
    const std::string top = "     CDS             2147483000..2147483647\n"
                            "     CDS             join(1..5,2147483640..2147483646)\n"
                            "     terminator      2147483646..2147483647\n";
    const RunCase cases[] = {
        {"50 Mb on 10 lines of 1200 pixels", locus(50000000, cds), "width 1200\nnlig 10\ngrad 1\n",
         0, ""},
        {"50 Mb, default settings", locus(50000000, cds), "", 0,
         " Remarque: par d\351faut, la graduation des axes est bpl/10, soit: 500000"},
        {"largest length, a tick every base", locus(INT_MAX, top), "grad 1\n", 0, ""},
        {"largest length, window at its top", locus(INT_MAX, top),
         "start 2147483000\nwidth 1200\ngrad 1\nprintCDS 1\n", 0, ""},
        {"a length beyond int", locus(99999999999LL, top), "grad 1\n", 0, ""},
        {"bpl at its largest", locus(INT_MAX, top), "bpl 2147483600\n", 0, ""},
        {"nlig of the largest int", locus(1000, ""), "nlig 2147483647\n", 0,
         " Remarque: la valeur de nlig (2147483647) \xe9tant sup\xe9rieure au maximum (10) on "
         "la fixe \xe0 10 et bpl \xe0 100"},
        {"nlig of the smallest int", locus(1000, ""), "nlig -2147483648\n", 1,
         " nlig (-2147483648) doit \352tre sup\xe9rieur \xe0 0 et inf\xe9rieur \xe0 10"},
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
    static const char* const pens[] = {"Black",   "Red",  "Blue", "Green",  "Cyan",
                                       "Magenta", "Gold", "Pink", "Brown4", "Grey"};
    ScratchDir dir;
    support::Canvas canvas;
    IMAGE*& image = canvas.image;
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

// A map of more than 100000 shapes asks on the standard output before it is
// made and reads the answer on the standard input: 'y' makes it, 'n' ends
// the run with status 1, and so does the end of the input, saying why.
// The map: 5000 genes of ten exons each on one line of 1200 bases, drawn
// as 21 shapes a gene (exons, introns, end bar and name) with the axis
// around them, 105000 and some; few features to read keep the run quick.
struct AnswerCase {
    const char* name;
    const char* input;
    int status;
    std::string outTail;   // after the question
    std::string errTail;   // after the graduation remark
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class SizeQuestion : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(SizeQuestion, AnswerReadOnStandardInput)
{
    const AnswerCase& c = GetParam();
    std::string exons;
    for (int k = 0; k < 10; ++k)
        exons += (k ? "," : "") + std::to_string(20 * k + 1) + ".." + std::to_string(20 * k + 10);
    std::string genes;
    for (int i = 0; i < 5000; ++i)
        genes += "     CDS             join(" + exons + ")\n";
    ScratchDir dir;
    const std::string gif = dir.file("map.gif");
    RunResult r = runVarnel({"-gif", gif, "-seq", dir.put("many.gb", locus(1200, genes)), "-conf",
                             dir.put("conf", "bpl 1200\nwidth 1200\n")},
                            c.input);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "\n*** Cr\351ation de l'image r\xe9sultat au format GIF: fichier " + gif +
                         "\nWarning !\nLa cr\351ation de l'image n\351cessite une place "
                         "m\xe9moire importante(de l'ordre de 525 Mo. Voir le fichier ReadMe).\n"
                         "Cr\351er l'image ? (y ou n)" +
                         c.outTail);
    EXPECT_EQ(r.err, gradRemark(120) + c.errTail);
    if (c.status == 0)
        EXPECT_EQ(readFile(gif).compare(0, 6, "GIF89a"), 0);
    else
        EXPECT_EQ(readFile(gif), "");
}

INSTANTIATE_TEST_SUITE_P(
    RobustRun, SizeQuestion,
    ::testing::Values(
        AnswerCase{"Yes", "y\n", 0, "*** Cr\351ation de l'image ***\n\n*** Fin d'ex\351cution\n\n",
                   ""},
        AnswerCase{"No", "n\n", 1, "", ""},
        AnswerCase{"NoAnswer", "", 1, "",
                   "\nPas de r\xe9ponse \xe0 la question : l'image n'est pas cr\xe9\351e.\n"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

}   // namespace
