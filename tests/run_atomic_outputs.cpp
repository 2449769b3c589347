// The outputs of a run (the GIF and the range file) replace the files they
// name only once both are complete: a run that fails on the way (the size
// question answered no or not answered, a full file system, a broken pipe)
// leaves the earlier files as they were and no temporary file beside them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_messages.h"
#include "files.h"
#include "results.h"

namespace {

using support::filesOf;

const std::string Seq = std::string(EXAMPLES_DIR) + "/NC_005816.gb";
const std::string Zorv = std::string(EXAMPLES_DIR) + "/NC_005816.zorv";
const std::set<std::string> Outputs = {"map.gif", "r.plage"};

// A directory holding the earlier outputs of a run.
struct EarlierOutputs {
    ScratchDir dir;
    std::string gif = dir.put("map.gif", "earlier map");
    std::string plage = dir.put("r.plage", "earlier ranges");

    void expectUntouched() const
    {
        EXPECT_EQ(readFile(gif), "earlier map");
        EXPECT_EQ(readFile(plage), "earlier ranges");
        EXPECT_EQ(filesOf(dir.path()), Outputs);
    }
};

TEST(AtomicOutputs, CompleteRunReplacesTheEarlierFiles)
{
    ScratchDir fresh;
    const RunResult first = runVarnel({"-gif", fresh.file("map.gif"), "-seq", Seq, "-zorv", Zorv,
                                       "-plage", fresh.file("r.plage")});
    ASSERT_EQ(first.status, 0) << first.err;
    EarlierOutputs earlier;
    const RunResult again =
        runVarnel({"-gif", earlier.gif, "-seq", Seq, "-zorv", Zorv, "-plage", earlier.plage});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(readFile(earlier.gif), readFile(fresh.file("map.gif")));
    EXPECT_EQ(readFile(earlier.plage), readFile(fresh.file("r.plage")));
    EXPECT_TRUE(isGif(earlier.gif));
    EXPECT_EQ(filesOf(earlier.dir.path()), Outputs);
}

// A map of more than 100000 shapes, for the size question: 5000 genes of
// ten exons on 1200 bases, with a results file of two regimes.
struct LargeMap {
    ScratchDir inputs;
    std::string seq, zorv, conf;
    LargeMap()
    {
        std::string exons;
        for (int k = 0; k < 10; ++k)
            exons +=
                (k ? "," : "") + std::to_string(20 * k + 1) + ".." + std::to_string(20 * k + 10);
        std::string genbank =
            "LOCUS       BIG 1200 bp    DNA\nFEATURES             Location/Qualifiers\n";
        for (int i = 0; i < 5000; ++i)
            genbank += "     CDS             join(" + exons + ")\n";
        genbank += "ORIGIN\n//\n";
        seq = inputs.put("many.gb", genbank);
        zorv = inputs.put("many.zorv", support::Results(2).run(600, 0).run(600, 1).text());
        conf = inputs.put("conf", "bpl 1200\nwidth 1200\n");
    }
    std::vector<std::string> args(const EarlierOutputs& out) const
    {
        return {"-gif", out.gif, "-seq", seq, "-zorv", zorv, "-conf", conf, "-plage", out.plage};
    }
};

const std::string NoAnswer =
    "\nPas de r\xe9ponse \xe0 la question : l'image n'est pas cr\xe9\351e.\n";

TEST(AtomicOutputs, QuestionNotAnsweredYesKeepsTheEarlierFiles)
{
    const LargeMap map;
    std::string xLines;
    for (int i = 0; i < 1000; ++i)
        xLines += "x\n";
    const struct {
        const char* label;
        std::string input;
        const char* inputFile;   // standard input read from this file instead
        bool said;               // the error stream says nobody answered
    } cases[] = {
        {"answer n", "n\n", nullptr, false},
        {"no answer", "", nullptr, true},
        {"1000 lines of x", xLines, nullptr, true},
        {"/dev/zero", "", "/dev/zero", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EarlierOutputs out;
        std::vector<std::string> args = map.args(out);
        RunResult r;
        if (c.inputFile) {
            // The shell hands the program the file as standard input; a
            // program that kept asking is stopped at 32 MB of listing.
            args.insert(args.begin(),
                        {"-c", "ulimit -f 65536; exec \"$0\" \"$@\" < " + std::string(c.inputFile),
                         varnelBin()});
            r = runProgram("/bin/sh", args);
        } else {
            r = runVarnel(args, c.input);
        }
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find("Cr\351er l'image ? (y ou n)"), std::string::npos);
        EXPECT_LT(r.out.size(), 10000u);   // a bounded number of prompts
        const bool said =
            r.err.size() >= NoAnswer.size() &&
            r.err.compare(r.err.size() - NoAnswer.size(), NoAnswer.size(), NoAnswer) == 0;
        EXPECT_EQ(said, c.said) << r.err;
        out.expectUntouched();
    }
}

// Standard output closed by its reader while the question waits for its
// answer: the next prompt ends the run by a broken pipe, as it did, and the
// temporary files go with it.
TEST(AtomicOutputs, BrokenPipeDuringTheQuestion)
{
    const LargeMap map;
    EarlierOutputs out;
    // What the run writes up to the question.
    const RunResult asked = runVarnel(map.args(out), "n\n");
    ASSERT_EQ(asked.status, 1);
    // The reader takes exactly that and goes; the answer comes after it.
    std::vector<std::string> args = {"-c",
                                     "{ sleep 1; echo x; } | \"$0\" \"$@\" | head -c " +
                                         std::to_string(asked.out.size()) +
                                         " >/dev/null; echo ${PIPESTATUS[1]} >&2",
                                     varnelBin()};
    const std::vector<std::string> more = map.args(out);
    args.insert(args.end(), more.begin(), more.end());
    const RunResult r = runProgram("/bin/bash", args);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("141\n"), std::string::npos) << r.err;   // 128 + SIGPIPE
    out.expectUntouched();
}

// A full file system: the target's directory is a tmpfs of three pages
// (the two earlier files and the range file take them), in a mount
// namespace of the run's own. Skipped where one cannot be made.
TEST(AtomicOutputs, FullFileSystemKeepsTheEarlierFiles)
{
    ScratchDir dir;
    const std::string script =
        "mkdir \"$1/full\" && mount -t tmpfs -o size=12k none \"$1/full\" || exit 99\n"
        "printf 'earlier map' > \"$1/full/map.gif\"\n"
        "printf 'earlier ranges' > \"$1/full/r.plage\"\n"
        "\"$2\" -gif \"$1/full/map.gif\" -seq \"$3\" -zorv \"$4\" -plage \"$1/full/r.plage\"\n"
        "status=$?\n"
        "cp \"$1/full/map.gif\" \"$1/full/r.plage\" \"$1\" && ls -A \"$1/full\" > \"$1/list\"\n"
        "exit $status\n";
    const RunResult r = runProgram("/usr/bin/unshare", {"-m", "/bin/sh", "-c", script, "sh",
                                                        dir.path(), varnelBin(), Seq, Zorv});
    if (r.status == 99 || r.status == 127 || (r.status == 1 && r.out.empty()))
        GTEST_SKIP() << "no private tmpfs here: " << r.err;
    EXPECT_EQ(r.status, 1);
    const std::string said =
        "\n\311criture du fichier image " + dir.file("full/map.gif") + " impossible\n";
    ASSERT_GE(r.err.size(), said.size());
    EXPECT_EQ(r.err.substr(r.err.size() - said.size()), said);
    EXPECT_EQ(readFile(dir.file("map.gif")), "earlier map");
    EXPECT_EQ(readFile(dir.file("r.plage")), "earlier ranges");
    EXPECT_EQ(readFile(dir.file("list")), "map.gif\nr.plage\n");
}

}   // namespace
