// Whole runs on real GenBank files, alone or with a results file: the
// sequence length drives the layout, the two lengths are compared, and a
// range file needs a results file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_messages.h"
#include "results.h"

namespace {

// A results file of `records` records; the most probable regime (0.8)
// changes every 1000 bases.
std::string zorvText(int length, int regimes, int records)
{
    // Runs are added in blocks of 1000 records, the last one shorter. The regime cycles as (from /
    // 1000) % regimes, each with probability 0.8. With 9609 records and 2 regimes, that is ten
    // runs with regimes 0, 1, 0, 1 and so on, the tenth of 609 records. With 0 records the loop
    // never runs and only the length is written.
    support::Results r(regimes);
    r.length(length);
    for (int from = 0; from < records; from += 1000)
        r.run(std::min(1000, records - from), (from / 1000) % regimes, 0.8);
    return r.text();
}

bool endsWith(const std::string& s, const std::string& tail)
{
    // The size test comes first so compare is never given a start position before the beginning of
    // s.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}   // namespace

TEST(GenBankRun, LayoutFollowsTheSequenceLength)
{
    struct Case {
        const char* file;
        std::string err;   // the end of the error stream
    };
    // In every case of this document, gradRemark takes a tenth of the final bpl: 9700 gives 970,
    // 5000 gives 500, 10000 gives 1000, and 15600 gives 1560.
    const Case cases[] = {
        // 9609 bases: the default bpl is fitted silently to 9700, one line.
        {"NC_005816.gb", gradRemark(970)},
        // 4923 bases: 5000 on one line.
        {"pBAD30.gb", gradRemark(500)},
        // 28192 bases: bpl 10000 stays, 3 lines.
        {"BG_plasmid.gbk", gradRemark(1000)},
        // 154478 bases: 16 lines of 10000 are too many.
        {"NC_000932.gb",
         "\n Remarque: la valeur de nlig (16) \xe9tant sup\xe9rieure au maximum (10) on la fixe "
         "\xe0 10 et bpl \xe0 15600\n\n" +
             gradRemark(1560)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ScratchDir dir;
        const std::string gif = dir.file("map.gif");
        RunResult r = runVarnel({"-gif", gif, "-seq", dataFile(c.file)});
        EXPECT_EQ(r.status, 0) << r.err;
        // Only the end of the error stream is compared, since the NC_000932 case writes its nlig
        // remark before the grad remark.
        EXPECT_TRUE(endsWith(r.err, c.err)) << r.err;
        EXPECT_TRUE(endsWith(r.out, closing(gif))) << r.out;
        EXPECT_TRUE(isGif(gif));
    }
}

TEST(GenBankRun, WholeStandardStreamsOfACleanFile)
{
    ScratchDir dir;
    const std::string gif = dir.file("map.gif");
    RunResult r = runVarnel({"-gif", gif, "-seq", dataFile("NC_005816.gb")});
    EXPECT_EQ(r.status, 0);
    // The clean file gives exactly the grad remark on the error stream and exactly the closing
    // lines on standard output.
    EXPECT_EQ(r.err, gradRemark(970));
    EXPECT_EQ(r.out, closing(gif));
}

TEST(GenBankRun, ConfigurationOnTheSequence)
{
    struct Case {
        const char* name;
        std::string conf;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"bounds are 1 and the sequence length", "stop 9610\n", 1,
         " stop doit etre compris entre les bornes 1 et 9609\n"
         " Erreur sur le fichier de configuration. \n"},
        {"start narrows the bounds of stop", "start 5000\nstop 4000\n", 1,
         " stop doit etre compris entre les bornes 5000 et 9609\n"
         " Erreur sur le fichier de configuration. \n"},
        {"bpl and nlig on 2000 bases", "stop 2000\nbpl 1000\nnlig 2\n", 0,
         "\n Remarque: la valeur de bpl indiqu\xe9"
         "e (1000) est chang\xe9"
         "e en fonction de nlig (2)\nbpl= 1000\n" +
             gradRemark(100)},
        {"a window of three bases", "start 100\nstop 102\n", 0, gradRemark(10)},
        {"a window of two bases", "start 100\nstop 101\n", 1,
         gradRemark(10) + E +
             " stop (101) doit \xeatre sup\xe9rieur ou \xe9gal \xe0 (start+2), ( 102)\n" +
             RunConfigError},
        {"configured title, ignored", "notitle 1\ntitle Plasmide pPCP1\n", 0,
         gradRemark(970) +
             "\nRemarque: notitle \xe9tant fix\xe9 \xe0 1, le titre:\nPlasmide pPCP1\n est "
             "ignor\xe9. \n"},
        {"narrow map with a title", "width 150\ntitle Plasmide pPCP1\n", 0, gradRemark(970)},
        {"narrow map without a title", "width 150\n", 1,
         gradRemark(970) + E +
             " width (150) ne peut \xeatre inf\xe9rieure \xe0 200 quand aucun titre n'est "
             "donn\xe9.\n" +
             RunConfigError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string gif = dir.file("map.gif");
        const std::string conf = dir.put("c.conf", c.conf);
        RunResult r = runVarnel({"-gif", gif, "-seq", dataFile("NC_005816.gb"), "-conf", conf});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        // A map is written only by a successful run, and a failed run writes nothing on standard
        // output.
        EXPECT_EQ(exists(gif), c.status == 0);
        if (c.status == 0)
            EXPECT_EQ(r.out, closing(gif));
        else
            EXPECT_EQ(r.out, "");
    }
}

TEST(GenBankRun, RangeFileWithoutResultsFileIsIgnored)
{
    ScratchDir dir;
    const std::string gif = dir.file("map.gif");
    const std::string ranges = dir.file("ranges.txt");
    RunResult r = runVarnel({"-gif", gif, "-plage", ranges, "-seq", dataFile("NC_005816.gb")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, gradRemark(970) + "\nLe fichier -plage " + ranges +
                         " est ignor\xe9 car il n'y a pas de fichier -zorv :\n"
                         " on ne peut pas calculer des plages d'\xe9tat.\n");
    EXPECT_EQ(r.out, closing(gif));
    // The ignored -plage file is never created.
    EXPECT_FALSE(exists(ranges));
    EXPECT_TRUE(isGif(gif));
}

TEST(GenBankRun, LengthsOfTheTwoFilesDiffer)
{
    ScratchDir dir;
    const std::string gif = dir.file("map.gif");
    const std::string z = dir.put("z.txt", zorvText(9000, 2, 0));
    const std::string conf = dir.put("c.conf", NoPanels);
    const std::string gb = dataFile("NC_005816.gb");
    RunResult r = runVarnel({"-gif", gif, "-seq", gb, "-zorv", z, "-conf", conf});
    EXPECT_EQ(r.status, 0);
    // The GenBank length is the one used: 9700 bases on one line.
    EXPECT_EQ(r.err, "Remarque: la longueur de la s\xe9quence est 9609 sur le fichier " + gb +
                         "\n et 9000 sur le fichier -zorv\n\n" + gradRemark(970));
    // Here the closing lines are preceded by one empty line on standard output.
    EXPECT_EQ(r.out, "\n" + closing(gif));
}

TEST(GenBankRun, SameLengthNoRemark)
{
    ScratchDir dir;
    const std::string gif = dir.file("map.gif");
    const std::string z = dir.put("z.txt", zorvText(9609, 2, 0));
    const std::string conf = dir.put("c.conf", NoPanels);
    RunResult r =
        runVarnel({"-gif", gif, "-seq", dataFile("NC_005816.gb"), "-zorv", z, "-conf", conf});
    EXPECT_EQ(r.status, 0);
    // Equal lengths give no length remark, only the grad remark.
    EXPECT_EQ(r.err, gradRemark(970));
}

TEST(GenBankRun, AnnotationAndResultsWithRangeFile)
{
    ScratchDir dir;
    const std::string gif = dir.file("map.gif");
    const std::string ranges = dir.file("ranges.txt");
    // A results file covering every one of the 9609 bases, so the range file can be computed.
    const std::string z = dir.put("z.txt", zorvText(9609, 2, 9609));
    RunResult r =
        runVarnel({"-gif", gif, "-seq", dataFile("NC_005816.gb"), "-zorv", z, "-plage", ranges});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, gradRemark(970));
    EXPECT_TRUE(endsWith(r.out, closing(gif))) << r.out;
    const std::string head = "Titre ZORV\nProbabilites et plages homogenes des 2 regimes caches. "
                             "Algorithme EM, modele M1-M2, type 1. Annotations GENBANK.\n\n";
    // Only the heading of the range file is checked; it names the 2 regimes of the results file.
    EXPECT_EQ(readFile(ranges).substr(0, head.size()), head);
    EXPECT_TRUE(isGif(gif));
}

TEST(GenBankRun, WindowInsideTheResultsFile)
{
    // start 3001: the results stream is moved to record 3001 before the
    // panels read.
    ScratchDir dir;
    const std::string gif = dir.file("map.gif");
    const std::string z = dir.put("z.txt", zorvText(9609, 3, 9609));
    const std::string conf = dir.put("c.conf", "start 3001\nstop 7000\nbpl 2000\n");
    RunResult r =
        runVarnel({"-gif", gif, "-seq", dataFile("NC_005816.gb"), "-zorv", z, "-conf", conf});
    EXPECT_EQ(r.status, 0) << r.err;
    // The window 3001 to 7000 with bpl 2000 gives gradRemark(200).
    EXPECT_EQ(r.err, gradRemark(200));
    EXPECT_TRUE(endsWith(r.out, closing(gif))) << r.out;
}

TEST(GenBankRun, ListingsAskedByTheConfiguration)
{
    // printCDS lists the genes that reach the window before the closing
    // lines; the range listing needs a results file and is dropped without.
    struct Case {
        const char* name;
        std::string conf;
        std::string listing;
    };
    const Case cases[] = {
        {"genes of the window", "printCDS 1\nstop 3000\n",
         "        Cds: similar               87-   1109  sens  1 fonction 0\n"
         "        Cds: similar             1106-   1888  sens  1 fonction 0\n"
         "        Cds: rop                 2925-   3119  sens  1 fonction 0\n"},
        {"ranges without a results file", "printP 1\nstop 3000\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string gif = dir.file("map.gif");
        RunResult r = runVarnel(
            {"-gif", gif, "-seq", dataFile("NC_005816.gb"), "-conf", dir.put("c.conf", c.conf)});
        EXPECT_EQ(r.status, 0) << r.err;
        // stop 3000 gives the same grad remark in both cases, whatever the listing asked for.
        EXPECT_EQ(r.err, gradRemark(300));
        // A listing goes before the closing lines; printP without a results file adds nothing.
        EXPECT_EQ(r.out, c.listing + closing(gif));
        EXPECT_TRUE(isGif(gif));
    }
}
