// A results file that can be read only once (a pipe, a process
// substitution): it is copied into a temporary file and drawn from there,
// with the same bytes on every output as the same file given by its name;
// the copy is gone at the end of the run, whatever the end.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli.h"
#include "cli_messages.h"
#include "results.h"

namespace {

const std::string Example = std::string(EXAMPLES_DIR) + "/NC_005816";

// How the results file reaches the program.
enum class Way { ByName, StandardInputPipe, ProcessSubstitution };

// The program run by the shell with the results file given one way, the
// copies made in tmpdir; the other arguments follow. $0 is the program,
// $1 the results file, $2 the directory of the copies.
RunResult runWith(Way way, const std::string& results, const std::string& tmpdir,
                  const std::vector<std::string>& rest)
{
    std::string script;
    switch (way) {
    case Way::ByName: script = "TMPDIR=\"$2\" exec \"$0\" -zorv \"$1\""; break;
    case Way::StandardInputPipe:
        script = "cat \"$1\" | TMPDIR=\"$2\" \"$0\" -zorv /dev/stdin";
        break;
    case Way::ProcessSubstitution: script = "TMPDIR=\"$2\" exec \"$0\" -zorv <(cat \"$1\")"; break;
    }
    std::vector<std::string> args = {"-c", script + " \"${@:3}\"", varnelBin(), results, tmpdir};
    args.insert(args.end(), rest.begin(), rest.end());
    return runProgram("/bin/bash", args);
}

struct Outputs {
    RunResult run;
    std::string gif, plage;
};

}   // namespace

TEST(ResultsPipe, SameOutputsAsTheFileByItsName)
{
    const std::string Head = "Essai#30\n1 0 2 2 0 N 0 0 0\n";
    const std::string early = Head + support::Results(2).run(20, 0, 0.7).run(9, 1, 0.8).records();
    struct Case {
        const char* name;
        bool example;          // the bundled example (three blocks of copy), else `results`
        std::string results;   // the results file's text
        std::string conf;
        int status;
        bool namesTheFile;   // the message names the results file
    } cases[] = {
        {"the example with its sequence and ranges", true, "", "", 0, false},
        {"the example, curves only", true, "", "dessinPl 0\n", 0, false},
        {"the example, from base 5000 to 9000", true, "", "start 5000\nstop 9000\n", 0, false},
        {"curves: one record early", false, early, "dessinPl 0\n", 1, false},
        {"ranges: one record early", false, early, "", 1, false},
        {"an empty file", false, "", "", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string copies = dir.file("tmp");
        ASSERT_EQ(0, mkdir(copies.c_str(), 0700));
        const std::string results = c.example ? Example + ".zorv" : dir.put("r.zorv", c.results);
        std::vector<std::string> rest = {"-gif", dir.file("a.gif"), "-plage", dir.file("r.plage")};
        if (c.example) {
            rest.push_back("-seq");
            rest.push_back(Example + ".gb");
        }
        if (!c.conf.empty()) {
            rest.push_back("-conf");
            rest.push_back(dir.put("c.conf", c.conf));
        }
        std::vector<Outputs> seen;
        for (Way way : {Way::ByName, Way::StandardInputPipe, Way::ProcessSubstitution}) {
            Outputs o;
            o.run = runWith(way, results, copies, rest);
            o.gif = readFile(dir.file("a.gif"));
            o.plage = readFile(dir.file("r.plage"));
            unlink(dir.file("a.gif").c_str());
            unlink(dir.file("r.plage").c_str());
            // Only an empty directory can be removed: no copy is left.
            EXPECT_EQ(0, rmdir(copies.c_str())) << "a copy is left behind";
            mkdir(copies.c_str(), 0700);
            seen.push_back(o);
        }
        EXPECT_EQ(c.status, seen[0].run.status) << seen[0].run.err;
        if (c.status == 0) {
            EXPECT_TRUE(seen[0].gif.compare(0, 4, "GIF8") == 0);
        }
        for (std::size_t k = 1; k < seen.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(seen[0].run.status, seen[k].run.status);
            EXPECT_EQ(seen[0].run.out, seen[k].run.out);
            if (!c.namesTheFile) {
                EXPECT_EQ(seen[0].run.err, seen[k].run.err);
            }
            EXPECT_TRUE(seen[0].gif == seen[k].gif);
            EXPECT_TRUE(seen[0].plage == seen[k].plage);
        }
    }
}

TEST(ResultsPipe, EmptyPipeSaysTheFileHasNoHead)
{
    ScratchDir dir;
    RunResult r = runProgram("/bin/bash", {"-c", "true | exec \"$0\" -zorv /dev/stdin -gif \"$1\"",
                                           varnelBin(), dir.file("a.gif")});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("", r.out);
    EXPECT_EQ("\nPas de titre ou de taille sur le fichier ZORV,/dev/stdin\n", r.err);
    EXPECT_FALSE(exists(dir.file("a.gif")));
}

TEST(ResultsPipe, NoPlaceForTheCopy)
{
    ScratchDir dir;
    const std::string nowhere = dir.file("no-such-directory");
    RunResult r = runWith(Way::StandardInputPipe, Example + ".zorv", nowhere,
                          {"-gif", dir.file("a.gif"), "-plage", dir.file("r.plage")});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("", r.out);
    EXPECT_EQ("\nLe fichier ZORV /dev/stdin ne se lit qu'une fois (un tube) : sa copie dans un "
              "fichier temporaire de " +
                  nowhere + " est impossible\n",
              r.err);
    EXPECT_FALSE(exists(dir.file("a.gif")));
    EXPECT_FALSE(exists(dir.file("r.plage")));
}
