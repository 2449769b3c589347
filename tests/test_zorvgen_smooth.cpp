// The smooth mode of the results-file generator: the bytes of the shared
// Python generator for the same arguments, data of the smooth character the
// benchmarks rely on (few curve segments, ranges of hundreds of bases), and
// its refused options.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"

namespace {

std::string zorvgen()
{
    std::string bin = VARNEL_BIN;
    return bin.substr(0, bin.rfind('/')) + "/tools/zorvgen";
}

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
    RunResult r = runProgram(zorvgen(), {"-mode", "smooth", "-length", "20000", "-regimes", "4", "-seed", "5",
                                         "-minseg", "100", "-maxseg", "200"});
    ASSERT_EQ(0, r.status);
    EXPECT_NE(std::string::npos, r.out.find("\n0.991499 1.43088e-05 1.56114e-06 0.00848469\n"));
    EXPECT_EQ("\n0.00130521 0.991421 0.0067956 0.000478155\n", r.out.substr(r.out.size() - 43));
}

TEST(ZorvgenSmooth, SmoothCharacter)
{
    RunResult r = runProgram(zorvgen(), {"-mode", "smooth", "-length", "100000", "-regimes", "3", "-seed", "2"});
    ASSERT_EQ(0, r.status);
    auto recs = records(r.out, 3);
    ASSERT_EQ(100000u, recs.size());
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
