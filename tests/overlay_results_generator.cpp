// The results-file generator: files the head readers accept, one record
// per base, the same bytes on every run, and the bundled example remade.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ZorvRecords.h"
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
    int length = 0, type, second, order, n, algo, nAuto, kind;
    char letter;
    std::ostringstream sink;
    std::streambuf* old = std::cout.rdbuf(sink.rdbuf());
    int head = LireDebZorv(in, title, length) || LitDebut(in, type, second, order, n, algo, letter, nAuto, kind);
    std::cout.rdbuf(old);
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

}   // namespace

TEST(Zorvgen, SyntheticFiles)
{
    ScratchDir dir;
    std::string a = dir.file("a.zorv"), b = dir.file("b.zorv");
    for (int regimes : {1, 3, 10}) {
        SCOPED_TRACE(regimes);
        RunResult r = runProgram(zorvgen(), {"-length", "5000", "-regimes", std::to_string(regimes), "-o", a});
        ASSERT_EQ(0, r.status) << r.err;
        std::string text = readFile(a);
        EXPECT_EQ(5000, checkFile(text, regimes, 5000));
        EXPECT_EQ('\n', text.back());
        RunResult again = runProgram(zorvgen(), {"-length", "5000", "-regimes", std::to_string(regimes), "-o", b});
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
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {}, {"-length", "0"}, {"-length", "10", "-regimes", "11"}, {"-gb", "x", "-length", "3"},
             {"-length", "10", "-bogus", "1"}, {"-length"}, {"-length", "10", "-regimes", "2", "-auto", "3"}}) {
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
