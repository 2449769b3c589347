// Runs that must not lose data: an output that is an input (or the other
// output) is refused before anything is written; closed standard streams
// are not taken by the run's files; a listing lost on standard output and
// memory that runs out fail the run with a message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_messages.h"
#include "results.h"

namespace {

const std::string Genbank = "LOCUS       TINY 100 bp    DNA\n"
                            "FEATURES             Location/Qualifiers\n"
                            "     CDS             1..20\n"
                            "                     /gene=\"abc\"\n"
                            "ORIGIN\n"
                            "//\n";
const std::string Conf = "bpl 100\n";

// The program run through the shell, with a redirection of its standard
// streams (">&-", "<&-", ">/dev/full"...) and, before it, shell commands
// (a limit on memory, say).
RunResult runRedirected(const std::string& redirection, const std::vector<std::string>& args,
                        const std::string& before = "", const std::string& input = "")
{
    std::vector<std::string> shArgs = {"-c", before + "exec \"$0\" \"$@\" " + redirection,
                                       varnelBin()};
    shArgs.insert(shArgs.end(), args.begin(), args.end());
    return runProgram("/bin/sh", shArgs, input);
}

// A GenBank file, a results file and a configuration file in a scratch
// directory, with an earlier map and an earlier range file.
struct Files {
    ScratchDir dir;
    std::string seq = dir.put("seq.gb", Genbank);
    std::string zorv = dir.put("res.zorv", support::Results(2).run(60, 0).run(40, 1).text());
    std::string conf = dir.put("map.conf", Conf);
    std::string gif = dir.put("map.gif", "an earlier map");
    std::string plage = dir.put("ranges.txt", "earlier ranges");

    // Every file's bytes, to see that none changed.
    std::vector<std::string> contents() const
    {
        std::vector<std::string> all;
        for (const std::string* f : {&seq, &zorv, &conf, &gif, &plage})
            all.push_back(readFile(*f));
        return all;
    }
};

std::string overwritten(const std::string& output, const std::string& outOption,
                        const std::string& input, const std::string& inOption)
{
    return "Le fichier " + output + " de l'option " + outOption + " est aussi le fichier " + input +
           " de l'option " + inOption + " : il serait \351cras\351 par la sortie\n";
}

struct SameFileCase {
    const char* name;
    // The command line; may make links in the directory.
    std::function<std::vector<std::string>(const Files&)> args;
    std::function<std::string(const Files&)> err;
};

}   // namespace

// An output that is an input, under any name, or the two outputs one file:
// the run is refused, status 1, before any file is opened for writing.
TEST(SafeOutputs, OutputThatIsAnInputIsRefused)
{
    const SameFileCase cases[] = {
        {"-plage is the results file",
         [](const Files& f) {
             return std::vector<std::string>{"-gif",  f.gif,  "-seq",   f.seq,
                                             "-zorv", f.zorv, "-plage", f.zorv};
         },
         [](const Files& f) { return overwritten(f.zorv, "-plage", f.zorv, "-zorv"); }},
        {"-plage is the GenBank file",
         [](const Files& f) {
             return std::vector<std::string>{"-gif",  f.gif,  "-seq",   f.seq,
                                             "-zorv", f.zorv, "-plage", f.seq};
         },
         [](const Files& f) { return overwritten(f.seq, "-plage", f.seq, "-seq"); }},
        {"-gif a hard link to the results file",
         [](const Files& f) {
             EXPECT_EQ(link(f.zorv.c_str(), f.dir.file("hard.gif").c_str()), 0);
             return std::vector<std::string>{"-gif", f.dir.file("hard.gif"), "-zorv", f.zorv};
         },
         [](const Files& f) {
             return overwritten(f.dir.file("hard.gif"), "-gif", f.zorv, "-zorv");
         }},
        {"-gif a symbolic link to the GenBank file",
         [](const Files& f) {
             EXPECT_EQ(symlink(f.seq.c_str(), f.dir.file("soft.gif").c_str()), 0);
             return std::vector<std::string>{"-gif", f.dir.file("soft.gif"), "-seq", f.seq};
         },
         [](const Files& f) { return overwritten(f.dir.file("soft.gif"), "-gif", f.seq, "-seq"); }},
        {"-gif the GenBank file spelt otherwise",
         [](const Files& f) {
             return std::vector<std::string>{"-gif", f.dir.path() + "/./seq.gb", "-seq", f.seq};
         },
         [](const Files& f) {
             return overwritten(f.dir.path() + "/./seq.gb", "-gif", f.seq, "-seq");
         }},
        {"-gif the configuration file",
         [](const Files& f) {
             return std::vector<std::string>{"-gif", f.conf, "-seq", f.seq, "-config", f.conf};
         },
         [](const Files& f) { return overwritten(f.conf, "-gif", f.conf, "-conf"); }},
        {"-gif the range file",
         [](const Files& f) {
             return std::vector<std::string>{"-gif",  f.plage, "-seq",   f.seq,
                                             "-zorv", f.zorv,  "-plage", f.plage};
         },
         [](const Files& f) {
             return "Le fichier " + f.plage + " de l'option -plage est aussi le fichier " +
                    f.plage + " de l'option -gif : une sortie \351craserait l'autre\n";
         }},
        // Two outputs to one file that does not exist yet: the second
        // renamed over the first would lose it.
        {"-gif and -plage one new file, spelt otherwise",
         [](const Files& f) {
             return std::vector<std::string>{
                 "-gif",   f.dir.file("new"),      "-seq", f.seq, "-zorv", f.zorv,
                 "-plage", f.dir.path() + "/./new"};
         },
         [](const Files& f) {
             return "Le fichier " + f.dir.path() + "/./new" +
                    " de l'option -plage est aussi le fichier " + f.dir.file("new") +
                    " de l'option -gif : une sortie \351craserait l'autre\n";
         }},
    };
    for (const SameFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Files f;
        const std::vector<std::string> before = f.contents();
        const RunResult r = runVarnel(c.args(f));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err(f));
        EXPECT_EQ(f.contents(), before);
    }
}

// What is not refused: an output that does not exist yet, a range file
// that is not written (no results file), a device written and read.
TEST(SafeOutputs, OutputsThatAreNoInputsAreWritten)
{
    Files f;
    const std::string gif = f.dir.file("new.gif");
    RunResult r = runVarnel({"-gif", gif, "-seq", f.seq, "-zorv", f.zorv, "-plage",
                             f.dir.file("new.txt"), "-conf", f.conf});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(gif).compare(0, 6, "GIF89a"), 0);
    EXPECT_TRUE(exists(f.dir.file("new.txt")));

    // -plage without -zorv is ignored, as it always was, even on the
    // GenBank file.
    const std::string seq = readFile(f.seq);
    r = runVarnel({"-gif", gif, "-seq", f.seq, "-plage", f.seq});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(f.seq), seq);

    // A device is no file that an output would destroy.
    r = runVarnel({"-gif", "/dev/null", "-seq", f.seq, "-conf", "/dev/null"});
    EXPECT_EQ(r.status, 0) << r.err;
}

// -record all: a record's file that would be an input is not written; the
// record is said not drawn.
TEST(SafeOutputs, RecordFileThatIsAnInputIsNotWritten)
{
    ScratchDir dir;
    const std::string seq = dir.put("maps-TINY.gif", Genbank);
    const RunResult r = runVarnel({"-gif", dir.file("maps.gif"), "-seq", seq, "-record", "all"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Enregistrement 1 : TINY\n");
    EXPECT_EQ(r.err, overwritten(seq, "-gif", seq, "-seq") + "Enregistrement 1 (TINY) du fichier " +
                         seq + " non dessin\xe9\n\n1 enregistrement sur 1 du fichier " + seq +
                         " n'a pas \xe9t\xe9 dessin\xe9\n");
    EXPECT_EQ(readFile(seq), Genbank);
}

// A closed standard output or input: the run's own files do not take its
// descriptor. With standard output closed, the spill file of the features
// (more than a megabyte of them) would take it and the listing would be
// written into it; the map must be the one drawn with the stream open.
// With standard input closed, the size question finds no answer instead of
// reading the results file as answers.
TEST(SafeOutputs, ClosedStandardStreams)
{
    Files f;
    std::string many =
        "LOCUS       MANY 100000 bp    DNA\nFEATURES             Location/Qualifiers\n";
    for (int i = 0; i < 15000; ++i)
        many += "     CDS             " + std::to_string(i % 99000 + 1) + ".." +
                std::to_string(i % 99000 + 500) + "\n                     /gene=\"" +
                std::string(70, 'x') + std::to_string(i) + "\"\n";
    many += "ORIGIN\n//\n";
    const std::vector<std::string> listed = {
        "-gif", f.gif, "-seq", "-", "-conf", f.dir.put("list.conf", "printCDS 1\n")};
    const RunResult open = runVarnel(listed, many);
    ASSERT_EQ(open.status, 0) << open.err;
    const std::string map = readFile(f.gif);
    ASSERT_EQ(map.compare(0, 6, "GIF89a"), 0);
    writeFile(f.gif, "an earlier map");
    RunResult r = runRedirected(">&-", listed, "", many);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, open.err);
    EXPECT_EQ(readFile(f.gif), map);

    // More than 100000 shapes (5000 genes of ten exons) on the first 1200
    // bases of 100000: the drawing leaves most of the results file unread.
    std::string exons;
    for (int k = 0; k < 10; ++k)
        exons += (k ? "," : "") + std::to_string(20 * k + 1) + ".." + std::to_string(20 * k + 10);
    std::string genbank =
        "LOCUS       BIG 100000 bp    DNA\nFEATURES             Location/Qualifiers\n";
    for (int i = 0; i < 5000; ++i)
        genbank += "     CDS             join(" + exons + ")\n";
    genbank += "ORIGIN\n//\n";
    const std::string seq = f.dir.put("big.gb", genbank);
    const std::string zorv = f.dir.put("big.zorv", support::Results(2).run(100000, 0).text());
    const std::string conf = f.dir.put("big.conf", "stop 1200\nbpl 1200\nwidth 1200\n");
    writeFile(f.gif, "an earlier map");
    r = runRedirected("<&-", {"-gif", f.gif, "-seq", seq, "-zorv", zorv, "-conf", conf});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.find("Erreur de frappe"), std::string::npos);
    EXPECT_EQ(r.out.substr(r.out.size() - 24), "Cr\351er l'image ? (y ou n)");
    EXPECT_EQ(r.err, gradRemark(120) + "\nPas de r\xe9ponse \xe0 la question : l'image n'est pas "
                                       "cr\xe9\351e.\n");
}

// Standard output on a full device: the listing is lost, the run says so
// and fails; the map and the ranges are written all the same.
TEST(SafeOutputs, ListingLostOnStandardOutput)
{
    Files f;
    const std::vector<std::string> args = {"-gif", f.gif,    "-seq",  f.seq,   "-zorv",
                                           f.zorv, "-plage", f.plage, "-conf", f.conf};
    const RunResult open = runVarnel(args);
    ASSERT_EQ(open.status, 0) << open.err;
    const std::string map = readFile(f.gif), ranges = readFile(f.plage);
    writeFile(f.gif, "an earlier map");
    writeFile(f.plage, "earlier ranges");
    const RunResult r = runRedirected(">/dev/full", args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, open.err + "\nErreur d'\351criture sur la sortie standard : listage perdu\n");
    EXPECT_EQ(readFile(f.gif), map);
    EXPECT_EQ(readFile(f.plage), ranges);
}

// Memory that runs out (a limit on the address space) ends the run with a
// message and status 1, not an abort, and no map is left half made. The
// limit is the lowest at which a small map is drawn; a map of long lines
// of nine curves then needs more. Skipped where no such limit can be set
// (a sanitizer's build reserves far more address space).
TEST(SafeOutputs, MemoryRunsOut)
{
    ScratchDir dir;
    const std::string small = dir.put("small.gb", "LOCUS       TINY 100 bp    DNA\nFEATURES"
                                                  "             Location/Qualifiers\nORIGIN\n//\n");
    const std::string probe = dir.file("probe.gif");
    auto drawsUnder = [&](long kb) {
        return runRedirected("", {"-gif", probe, "-seq", small},
                             "ulimit -v " + std::to_string(kb) + " || exit 99; ")
                   .status == 0;
    };
    // The lowest limit, to 1000 KB, between a limit too low for the
    // program to start and one of a gigabyte.
    long low = 10000, limit = 1000000;
    if (drawsUnder(low) || !drawsUnder(limit))
        GTEST_SKIP() << "no limit on the address space lets a small map be drawn";
    while (limit - low > 1000) {
        const long mid = (low + limit) / 2;
        (drawsUnder(mid) ? limit : low) = mid;
    }

    // The leading regime changes at every base: every curve has a point
    // at every base.
    support::Results results(9);
    for (int i = 0; i < 200000; ++i)
        results.run(1, i % 9);
    const std::string zorv = dir.put("long.zorv", results.text());
    const std::string conf = dir.put("long.conf", "bpl 200000\n");
    const std::string gif = dir.put("map.gif", "an earlier map");
    const RunResult r = runRedirected("", {"-gif", gif, "-zorv", zorv, "-conf", conf},
                                      "ulimit -v " + std::to_string(limit) + "; ");
    const std::string message = "\nM\xe9moire insuffisante : le dessin est abandonn\xe9\n";
    if (r.err.find(message) == std::string::npos && r.status != 134)
        GTEST_SKIP() << "the limit " << limit << " KB did not bite: status " << r.status;
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.substr(r.err.size() - std::min(r.err.size(), message.size())), message);
    EXPECT_EQ(readFile(gif), "an earlier map");
}
