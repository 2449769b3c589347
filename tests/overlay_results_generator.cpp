// The results-file generator (tools/zorvgen): files the head readers
// accept, one record per base, the same bytes on every run, the bundled
// example remade; and its smooth mode: the bytes of the shared Python
// generator for the same arguments, data of the smooth character the
// benchmarks rely on (few curve segments, ranges of hundreds of bases), and
// its refused options.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ZorvRecords.h"
#include "capture.h"
#include "cli.h"
#include "varnel.h"

namespace {

std::string zorvgen()
{
    std::string bin = VARNEL_BIN;
    return bin.substr(0, bin.rfind('/')) + "/tools/zorvgen";
}

// Reads a whole file as the program would; returns the number of records.
long checkFile(const std::string& text, int wantRegimes, int wantLength)
{
    std::istringstream in(text);
    char title[TitleLength + 1];
    int length = 0, type = 0, second = 0, order = 0, n = 0, algo = 0, nAuto = 0, kind = 0;
    char letter;
    int head = 0;
    {
        CoutCapture quiet;   // LitDebut ends its line on standard output
        head = LireDebZorv(in, title, length) ||
               LitDebut(in, type, second, order, n, algo, letter, nAuto, kind);
    }
    EXPECT_EQ(0, head);
    EXPECT_EQ(wantRegimes, n);
    EXPECT_EQ(wantLength, length);
    zorv::RecordReader reader(in);
    long count = 0;
    for (;;) {
        double sum = 0, p = 0;
        zorv::ValueStatus s = zorv::ValueStatus::Ok;
        for (int r = 0; r < n && s == zorv::ValueStatus::Ok; ++r) {
            s = reader.read(p);
            sum += p;
        }
        if (s != zorv::ValueStatus::Ok)
            break;
        EXPECT_NEAR(1.0, sum, 1e-4);
        ++count;
    }
    return count;
}

// The records of a smooth file, n values each, after its three head lines.
std::vector<std::vector<double>> records(const std::string& text, int n)
{
    std::istringstream in(text);
    std::string line;
    for (int i = 0; i < 3; ++i)
        std::getline(in, line);
    std::vector<std::vector<double>> out;
    std::vector<double> r(n);
    while (true) {
        for (int k = 0; k < n; ++k)
            if (!(in >> r[k]))
                return out;
        out.push_back(r);
    }
}

}   // namespace

TEST(Zorvgen, SyntheticFiles)
{
    ScratchDir dir;
    std::string a = dir.file("a.zorv"), b = dir.file("b.zorv");
    for (int regimes : {1, 3, 10}) {
        SCOPED_TRACE(regimes);
        RunResult r = runProgram(zorvgen(),
                                 {"-length", "5000", "-regimes", std::to_string(regimes), "-o", a});
        ASSERT_EQ(0, r.status) << r.err;
        std::string text = readFile(a);
        EXPECT_EQ(5000, checkFile(text, regimes, 5000));
        EXPECT_EQ('\n', text.back());
        RunResult again = runProgram(
            zorvgen(), {"-length", "5000", "-regimes", std::to_string(regimes), "-o", b});
        ASSERT_EQ(0, again.status);
        EXPECT_EQ(text, readFile(b));
    }
    RunResult other = runProgram(zorvgen(), {"-length", "5000", "-seed", "2", "-o", b});
    ASSERT_EQ(0, other.status);
    EXPECT_NE(readFile(a), readFile(b));
}

TEST(Zorvgen, HeadOptions)
{
    RunResult r = runProgram(zorvgen(), {"-length", "3", "-regimes", "4", "-alg", "3", "-auto", "2",
                                         "-order", "2", "-title", "A # title"});
    ASSERT_EQ(0, r.status);
    EXPECT_EQ(0u, r.out.find("A - title#\n3\n1 0 2 4 3 A 2 0 0 0\n"));
    EXPECT_EQ(3, checkFile(r.out, 4, 3));
}

TEST(Zorvgen, RefusedOptions)
{
    for (std::vector<std::string> args :
         std::vector<std::vector<std::string>>{{},
                                               {"-length", "0"},
                                               {"-length", "10", "-regimes", "11"},
                                               {"-gb", "x", "-length", "3"},
                                               {"-length", "10", "-bogus", "1"},
                                               {"-length"},
                                               {"-length", "10", "-regimes", "2", "-auto", "3"}}) {
        RunResult r = runProgram(zorvgen(), args);
        EXPECT_EQ(2, r.status);
        EXPECT_NE(std::string::npos, r.err.find("usage:"));
    }
    EXPECT_EQ(1, runProgram(zorvgen(), {"-gb", "/nonexistent/file.gb"}).status);
}

TEST(Zorvgen, BundledExampleIsTheModelOfItsGenBankFile)
{
    RunResult r = runProgram(zorvgen(), {"-gb", std::string(EXAMPLES_DIR) + "/NC_005816.gb"});
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ(9609, checkFile(r.out, 2, 9609));
    EXPECT_EQ(readFile(std::string(EXAMPLES_DIR) + "/NC_005816.zorv"), r.out);
}

// Files written by the Python generator with the same arguments.
TEST(ZorvgenSmooth, SameBytesAsThePythonGenerator)
{
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {{"-length", "3", "-regimes", "2", "-seed", "9"},
         "Synthetic results: 3 bases, 2 regimes, seed 9\n#\n3 1 0 2 2 0 N 0 0 0\n"
         "0.999998 1.60397e-06\n0.999998 1.6021e-06\n0.999998 1.60023e-06\n"},
        {{"-length", "2", "-regimes", "1"},
         "Synthetic results: 2 bases, 1 regimes, seed 1\n#\n2 1 0 2 1 0 N 0 0 0\n1\n1\n"},
        {{"-length", "2", "-regimes", "3", "-seed", "1"},
         "Synthetic results: 2 bases, 3 regimes, seed 1\n#\n2 1 0 2 3 0 N 0 0 0\n"
         "0.999473 0.000112725 0.000414475\n0.999475 0.000112519 0.0004125\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"-mode", "smooth"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = runProgram(zorvgen(), args);
        ASSERT_EQ(0, r.status) << r.err;
        EXPECT_EQ(c.expected, r.out);
    }
    // Further in: the first record and the last of 20000 with short segments.
    RunResult r = runProgram(zorvgen(), {"-mode", "smooth", "-length", "20000", "-regimes", "4",
                                         "-seed", "5", "-minseg", "100", "-maxseg", "200"});
    ASSERT_EQ(0, r.status);
    EXPECT_NE(std::string::npos, r.out.find("\n0.991499 1.43088e-05 1.56114e-06 0.00848469\n"));
    EXPECT_EQ("\n0.00130521 0.991421 0.0067956 0.000478155\n", r.out.substr(r.out.size() - 43));
}

TEST(ZorvgenSmooth, SmoothCharacter)
{
    RunResult r = runProgram(
        zorvgen(), {"-mode", "smooth", "-length", "100000", "-regimes", "3", "-seed", "2"});
    ASSERT_EQ(0, r.status);
    auto recs = records(r.out, 3);
    ASSERT_EQ(100000u, recs.size());
    // The head readers take it as they take the other mode's files.
    EXPECT_EQ(100000, checkFile(r.out, 3, 100000));
    int changes = 0, prevBest = -1;
    double smallest = 1;
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const std::vector<double>& p = recs[i];
        EXPECT_NEAR(1.0, p[0] + p[1] + p[2], 1e-5);
        int best = 0;
        for (int k = 1; k < 3; ++k)
            if (p[k] > p[best])
                best = k;
        if (i > 0 && best != prevBest)
            ++changes;
        prevBest = best;
        for (double v : p)
            smallest = std::min(smallest, v);
        for (int k = 0; i > 0 && k < 3; ++k)
            ASSERT_LT(std::fabs(p[k] - recs[i - 1][k]), 0.1) << "record " << i + 1;
    }
    // Segments of 300 to 5000 bases: tens of ranges, not thousands.
    EXPECT_GT(changes, 100000 / 5000);
    EXPECT_LT(changes, 100000 / 300);
    // The background of the minor regimes spans several magnitudes.
    EXPECT_LT(smallest, 1e-5);
}

TEST(ZorvgenSmooth, RefusedOptions)
{
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"-mode", "wavy", "-length", "10"},
             {"-mode", "smooth", "-gb", "x.gb"},
             {"-mode", "smooth", "-length", "10", "-minseg", "50", "-maxseg", "40"},
             {"-mode", "smooth", "-length", "10", "-minseg", "0"}}) {
        RunResult r = runProgram(zorvgen(), args);
        EXPECT_EQ(2, r.status) << args[1];
        EXPECT_NE(std::string::npos, r.err.find("usage: zorvgen"));
    }
}
