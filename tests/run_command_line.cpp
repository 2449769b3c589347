// The whole run from the command line: usage, the order of the inputs, the
// derived layout's remarks, the checks and every failure, with the exact
// bytes written and the exit status. These runs use a results file alone,
// and switch its panels off wherever the records do not matter.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_messages.h"
#include "results.h"

namespace {

// Printed alone when an option lacks its value or a word is stray, and after NoGif or NoInput
// otherwise.
const std::string Usage = usageLine();

// Printed before Usage when no image output is named; the cases show this check comes before the
// inputs check.
const std::string NoGif =
    "Le fichier de sortie de l'image est obligatoire (argument -gif ou -o)\n\n";
const std::string NoInput = "L'une au moins des 2 options -seq ou -zorv est obligatoire\n\n";
// A results file: title, length, a head with `regimes` regimes (algorithm
// 0, order 2, type 1) and `records` records, the leading regime changing at
// each record.
std::string zorvText(long long length, int regimes, int records,
                     const std::string& title = "Titre ZORV")
{
    // Record p is led by regime p % regimes: two regimes and five records give 0, 1, 0, 1, 0. Zero
    // records is allowed.
    support::Results r(regimes);
    r.title(title).length(length);
    for (int p = 0; p < records; ++p)
        r.run(1, p % regimes);
    return r.text();
}

// With its panels on, the drawing lists the number of ranges on the
// standard output between the head reader's empty line and the closing lines.
void expectPanelRunOutput(const std::string& out, const std::string& tail)
{
    // Only the head reader's leading empty line and the closing lines are compared; the range
    // counts between them depend on the records.
    EXPECT_EQ(out.substr(0, 1), "\n");
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

}   // namespace

// ---- Command line ------------------------------------------------------------

TEST(CommandLine, UsageErrors)
{
    // A valid results file, so each failure comes from the command line alone.
    ScratchDir dir;
    const std::string gif = dir.file("a.gif");
    const std::string z = dir.put("z.txt", zorvText(20, 2, 20));
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"no argument", {}, NoGif + Usage},
        {"no -gif", {"-zorv", z}, NoGif + Usage},
        {"no -seq nor -zorv", {"-gif", gif}, NoInput + Usage},
        {"-gif checked before the inputs", {"-conf", "c"}, NoGif + Usage},
        {"-gif as last argument", {"-zorv", z, "-gif"}, Usage},
        {"-seq as last argument", {"-gif", gif, "-seq"}, Usage},
        {"-conf as last argument", {"-gif", gif, "-zorv", z, "-conf"}, Usage},
        {"-plage as last argument", {"-gif", gif, "-zorv", z, "-plage"}, Usage},
        {"-zorv alone", {"-zorv"}, Usage},
        {"stray word after a value", {"-gif", gif, "-zorv", z, "z2.txt"}, Usage},
        {"stray word first", {"carte.gif", "-gif", gif, "-zorv", z}, Usage},
        {"options match exactly", {"-GIF", gif, "-zorv", z}, Usage},
        {"-gifx is not -gif", {"-gifx", gif, "-zorv", z}, Usage},
        {"-seqs is not -seq", {"-gif", gif, "-seqs", z}, Usage},
        {"-con is not -conf", {"-gif", gif, "-zorv", z, "-con", "c"}, Usage},
        {"-Conf is not -conf", {"-gif", gif, "-zorv", z, "-Conf", "c"}, Usage},
        {"single dash", {"-", "-gif", gif, "-zorv", z}, Usage},
    };
    // Each case must fail with status 1, an empty standard output, the exact error text, and no
    // image created.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = runVarnel(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(exists(gif));
    }
}

// Each spelling is taken as the configuration option: the run fails reading the missing file, not
// with the usage text.
TEST(CommandLine, AnyArgumentBeginningWithConfNamesTheConfigurationFile)
{
    ScratchDir dir;
    const std::string z = dir.put("z.txt", zorvText(20, 2, 20));
    const std::string missing = dir.file("absent.conf");
    for (const char* option : {"-conf", "-config", "-confXYZ", "-conf-"}) {
        SCOPED_TRACE(option);
        RunResult r = runVarnel({"-gif", dir.file("a.gif"), "-zorv", z, option, missing});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "Lecture du fichier de configuration " + missing + " impossible\n");
    }
}

// "-seq" after -zorv is taken as the results file's name, so the run fails reading a file of that
// name.
TEST(CommandLine, ValueMayBeginWithADash)
{
    // The word after an option is its value whatever it looks like.
    ScratchDir dir;
    const std::string z = dir.put("-z.txt", zorvText(20, 1, 0));
    RunResult r = runVarnel({"-gif", dir.file("a.gif"), "-zorv", "-seq"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "\nLecture du fichier ZORV -seq impossible\n");
}

TEST(CommandLine, LaterRepetitionReplacesEarlierValue)
{
    ScratchDir dir;
    const std::string z = dir.put("z.txt", zorvText(20, 2, 20));
    const std::string c = dir.put("c.conf", NoPanels);
    // Each repeated option keeps its last value: the missing results and configuration files are
    // never read, and only second.gif is written.
    RunResult r =
        runVarnel({"-gif", dir.file("first.gif"), "-zorv", dir.file("absent"), "-zorv", z, "-conf",
                   dir.file("absent.conf"), "-config", c, "-gif", dir.file("second.gif")});
    EXPECT_EQ(r.status, 0) << r.err;
    // A length of 20 gives one line of 100 bases, and grad is a tenth of that.
    EXPECT_EQ(r.err, gradRemark(10));
    // Panels off: standard output holds only the head reader's empty line and the closing lines.
    EXPECT_EQ(r.out, "\n" + closing(dir.file("second.gif")));
    EXPECT_FALSE(exists(dir.file("first.gif")));
    EXPECT_TRUE(isGif(dir.file("second.gif")));
}

// ---- A run on a results file alone ---------------------------------------------

TEST(ResultsFileRun, WholeRunWithItsPanels)
{
    // 20 bases: bpl 10000 is the default, so it is fitted to the length
    // without a remark (one line of 100 bases), and grad is bpl/10.
    ScratchDir dir;
    const std::string z = dir.put("z.txt", zorvText(20, 2, 20));
    const std::string gif = dir.file("map.gif");
    RunResult r = runVarnel({"-gif", gif, "-zorv", z});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, gradRemark(10));
    expectPanelRunOutput(r.out, closing(gif));
    EXPECT_TRUE(isGif(gif));
}

TEST(ResultsFileRun, RangeFileHead)
{
    ScratchDir dir;
    // A two-line title checks that the results title is copied into the range file as it is.
    const std::string z = dir.put("z.txt", zorvText(20, 2, 20, "Segmentation de\ntest"));
    const std::string ranges = dir.put("ranges.txt", "old content that must go\n");
    const std::string gif = dir.file("map.gif");
    RunResult r = runVarnel({"-gif", gif, "-zorv", z, "-plage", ranges});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, gradRemark(10));
    // The second line follows zorvText's head (two regimes, algorithm 0, order 2, type 1); the old
    // content is replaced.
    std::string head = "Segmentation de\ntest\n"
                       "Probabilites et plages homogenes des 2 regimes caches. Algorithme EM, "
                       "modele M1-M2, type 1. \n\n";
    EXPECT_EQ(readFile(ranges).substr(0, head.size()), head);
    EXPECT_TRUE(isGif(gif));
}

TEST(ResultsFileRun, RangeFileHeadFollowsThePanelsAndKeepsTheResultsTitle)
{
    // A configured title replaces the map's title, not the results title
    // written at the head of the range file.
    ScratchDir dir;
    const std::string z = dir.put("z.txt", zorvText(20, 3, 20));
    // With dessinPr 0 the range file's second line drops the probabilities wording seen in
    // RangeFileHead.
    const std::string c = dir.put("c.conf", "dessinPr 0\ntitle Carte configur\351e\n");
    const std::string ranges = dir.file("ranges.txt");
    RunResult r =
        runVarnel({"-gif", dir.file("map.gif"), "-zorv", z, "-conf", c, "-plage", ranges});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string head = "Titre ZORV\nPlages homogenes des 3 regimes caches. Algorithme EM, "
                       "modele M1-M2, type 1. \n\n";
    EXPECT_EQ(readFile(ranges).substr(0, head.size()), head);
}

TEST(ResultsFileRun, TitleOfConfigurationReachesTheChecks)
{
    // The title itself is only seen on the standard streams in this remark.
    ScratchDir dir;
    const std::string z = dir.put("z.txt", zorvText(20, 2, 20));
    // The spaces between keyword and title are dropped: the remark shows "Ma carte".
    const std::string c = dir.put("c.conf", NoPanels + "notitle 1\ntitle   Ma carte\n");
    RunResult r = runVarnel({"-gif", dir.file("map.gif"), "-zorv", z, "-conf", c});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, gradRemark(10) +
                         "\nRemarque: notitle \xe9tant fix\xe9 \xe0 1, le titre:\nMa carte\n est "
                         "ignor\xe9. \n");
}

// ---- Lines, bases per line and graduation ----------------------------------------

TEST(DerivedLayout, RemarksOfBplNligAndGrad)
{
    struct Case {
        const char* name;
        long long length;   // of the results file
        std::string conf;   // the panels are always off
        std::string err;
    };
    // In every case grad is a tenth of the resulting bpl: 10000 gives 1000, 15600 gives 1560.
    // Lines are capped at 10, bpl is reduced to the length when above it, and with nlig given bpl
    // is derived from it, 1000 bases over 2 lines giving 500. The window (start 2 to 4001, 4000
    // bases) is what is cut, not the 100000 of the file. INT_MAX bases still give positive,
    // bounded values.
    const std::vector<Case> cases = {
        {"25000 bases, no settings: 3 lines of 10000", 25000, "", gradRemark(1000)},
        {"4000 bases, default bpl fitted silently", 4000, "", gradRemark(400)},
        {"4923 bases: bpl rounded up", 4923, "", gradRemark(500)},
        {"bpl and nlig: the remark even when bpl is unchanged", 2000, "bpl 1000\nnlig 2\n",
         "\n Remarque: la valeur de bpl indiqu\xe9"
         "e (1000) est chang\xe9"
         "e en fonction de nlig (2)\nbpl= 1000\n" +
             gradRemark(100)},
        {"bpl 150 replaced through nlig", 1000, "bpl 150\nnlig 2\n",
         "\n Remarque: la valeur de bpl indiqu\xe9"
         "e (150) est chang\xe9"
         "e en fonction de nlig (2)\nbpl= 500\n" +
             gradRemark(50)},
        {"nlig alone: bpl set silently", 1000, "nlig 3\n", gradRemark(50)},
        {"nlig 12 on 120000 bases", 120000, "nlig 12\n",
         "\n Remarque: la valeur de nlig (12) \xe9tant sup\xe9rieure au maximum (10) on la fixe "
         "\xe0 10 et bpl \xe0 12000\n\n" +
             gradRemark(1200)},
        {"default bpl on 154478 bases: 16 lines cut to 10", 154478, "",
         "\n Remarque: la valeur de nlig (16) \xe9tant sup\xe9rieure au maximum (10) on la fixe "
         "\xe0 10 et bpl \xe0 15600\n\n" +
             gradRemark(1560)},
        {"bpl above the length", 4000, "bpl 5000\n",
         "\n Remarque: la valeur de bpl (5000) \xe9tant sup\xe9rieure \xe0 la longueur de la "
         "s\xe9quence (4000), on la fixe \xe0 celle-ci\n\n" +
             gradRemark(400)},
        {"the window, not the sequence, is cut into lines", 100000,
         "start 2\nstop 4001\nbpl 5000\n",
         "\n Remarque: la valeur de bpl (5000) \xe9tant sup\xe9rieure \xe0 la longueur de la "
         "s\xe9quence (4000), on la fixe \xe0 celle-ci\n\n" +
             gradRemark(400)},
        {"bpl equal to the length", 3000, "bpl 3000\n", gradRemark(300)},
        {"configured grad: no remark", 25000, "grad 2500\n", ""},
        {"grad equal to bpl: remark of the checks", 25000, "grad 10000\n",
         "\nRemarque:  grad (10000) est sup\xe9rieur \xe0 bpl (10000\n"},
        {"a sequence of 2147483647 bases", INT_MAX, "",
         "\n Remarque: la valeur de nlig (214749) \xe9tant sup\xe9rieure au maximum (10) on la "
         "fixe \xe0 10 et bpl \xe0 214748500\n\n" +
             gradRemark(21474850)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        // One regime and one record: only the head's length matters here.
        const std::string z = dir.put("z.txt", zorvText(c.length, 1, 1));
        const std::string conf = dir.put("c.conf", NoPanels + c.conf);
        const std::string gif = dir.file("map.gif");
        RunResult r = runVarnel({"-gif", gif, "-zorv", z, "-conf", conf});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.err);
        // Every case succeeds, remarks included, and writes the image.
        EXPECT_EQ(r.out, "\n" + closing(gif));
        EXPECT_TRUE(isGif(gif));
    }
}

// ---- Configuration file and checks -------------------------------------------------

TEST(ConfigurationRun, FailuresOfTheFileAndOfTheChecks)
{
    // Printed after an unknown keyword; keywords are matched with their case, so "Bpl" is refused
    // after "bpl".
    const std::string keywords =
        " Erreur sur le fichier de configuration. \n\nListe des mots reconnus: \n\nstart\nstop\n"
        "bpl\nnlig\nnotitle\nut\ngrad\nys\nmx\nmy\nwidth\nprintF\nprintCDS\nprintmRNA\n"
        "printtRNA\nprintrRNA\nprintR\nprintP\ndessinF\ndessinCDS\ndessinmRNA\ndessintRNA\n"
        "dessinrRNA\ndessinR\ndessinPl\ndessinPr\ntitle\nnames\nlanes\nlabels\nkinds\nlegend\n"
        "colour\nfeaturecolours\nticknumbers\n";
    // 1000 bases; the grad remark comes before every check.
    const std::string g = gradRemark(100);
    struct Case {
        const char* name;
        std::string conf;
        std::string err;
    };
    // 1000 bases give bpl 1000 and grad 100. The reader's own failures stop before the layout, so
    // no grad remark precedes them; the checks follow it, with grad a tenth of bpl even when bpl
    // is refused (150 gives 15, 0 gives 0, -200 gives -20). A configured grad gives no remark. The
    // ut check is skipped under notitle 1, and width needs a title below 200.
    const std::vector<Case> cases = {
        // The reader's own failures: its messages only.
        {"start below the range", "start 0\n",
         " start doit etre compris entre les bornes 1 et 1000\n"
         " Erreur sur le fichier de configuration. \n"},
        {"stop beyond the length", "stop 1001\n",
         " stop doit etre compris entre les bornes 1 et 1000\n"
         " Erreur sur le fichier de configuration. \n"},
        {"unknown keyword", "bpl 500\nBpl 300\n",
         " Le mot Bpl n'est pas reconnu sur le fichier de configuration \n" + keywords},
        // The checks: their message, then the run's line.
        {"stop = start + 1", "start 10\nstop 11\n",
         gradRemark(10) + E +
             " stop (11) doit \xeatre sup\xe9rieur ou \xe9gal \xe0 (start+2), ( 12)\n" +
             RunConfigError},
        {"bpl 150: nlig derived from it, then refused", "bpl 150\n",
         gradRemark(15) + E + " bpl (150) doit etre multiple de 100 \n" + RunConfigError},
        {"bpl 0: no division by zero", "bpl 0\n",
         gradRemark(0) + E + " bpl (0) doit \xeatre sup\xe9rieur \xe0 0\n" + RunConfigError},
        {"negative bpl", "bpl -200\n",
         gradRemark(-20) + E + " bpl (-200) doit \xeatre sup\xe9rieur \xe0 0\n" + RunConfigError},
        {"negative nlig", "nlig -2\n",
         gradRemark(-50) + E +
             " nlig (-2) doit \xeatre sup\xe9rieur \xe0 0 et inf\xe9rieur \xe0 10\n" +
             RunConfigError},
        {"notitle 2", "notitle 2\n", g + "\n notitle doit \xeatre  0 ou 1 \n" + RunConfigError},
        {"ut 5", "ut 5\n",
         g + E + " ut (5) doit \xeatre sup\xe9rieur \xe0  20 et inf\xe9rieur \xe0 500\n" +
             RunConfigError},
        {"notitle 1 with ut 5", "notitle 1\nut 5\n", g},
        {"mx 12", "mx 12\n",
         g + E + " mx (12) doit \xeatre sup\xe9rieur \xe0 12 et inf\xe9rieur \xe0 500\n" +
             RunConfigError},
        {"mx 13", "mx 13\n", g},
        {"my 0", "my 0\n",
         g + E + " my (0) doit \xeatre sup\xe9rieur \xe0 0 et inf\xe9rieur \xe0 500\n" +
             RunConfigError},
        {"width 1200", "width 1200\n", g},
        {"width 1201", "width 1201\n",
         g + E +
             " width (1201) doit \xeatre inf\xe9rieur \xe0 1200.\n(Pour cr\xe9"
             "er des images plus larges, modifiez dans le fichier 'Text' la taille de la "
             "variable 'text' : taille max = (width max) / 6 )\n" +
             RunConfigError},
        {"negative grad", "grad -5\n",
         E + " grad (-5) doit \xeatre sup\xe9rieur ou \xe9gal \xe0 0\n" + RunConfigError},
        {"width 150 without a title", "width 150\n",
         g + E +
             " width (150) ne peut \xeatre inf\xe9rieure \xe0 200 quand aucun titre n'est donn\xe9.\n" +
             RunConfigError},
        {"width alone on its line", "width\n",
         g + E +
             " width (0) ne peut \xeatre inf\xe9rieure \xe0 200 quand aucun titre n'est donn\xe9.\n" +
             RunConfigError},
        {"width 150 with a title", "width 150\ntitle Carte\n", g},
        {"width 0 with a title", "width 0\ntitle Carte\n",
         g + E + " width (0) doit \xeatre sup\xe9rieur ou \xe9gal \xe0 12\n" + RunConfigError},
        {"ys -1", "ys -1\n",
         g + E +
             "  ys (-1) doit \xeatre sup\xe9rieur ou \xe9gal \xe0 0 et inf\xe9rieur \xe0 2000\n" +
             RunConfigError},
        {"ys 2000", "ys 2000\n", g},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string z = dir.put("z.txt", zorvText(1000, 1, 20));
        const std::string cpath = dir.put("c.conf", NoPanels + c.conf);
        const std::string gif = dir.file("map.gif");
        RunResult r = runVarnel({"-gif", gif, "-zorv", z, "-conf", cpath});
        // A case succeeds exactly when its expected text holds only remarks, with no word
        // "Erreur".
        bool ok = c.err.find("Erreur") == std::string::npos;
        EXPECT_EQ(r.status, ok ? 0 : 1);
        EXPECT_EQ(r.err, c.err);
        // Even on failure the head reader's empty line is there: the results file is read before
        // the configuration checks.
        EXPECT_EQ(r.out, ok ? "\n" + closing(gif) : "\n");
        EXPECT_EQ(exists(gif), ok);
    }
}

TEST(ConfigurationRun, FileThatCannotBeRead)
{
    ScratchDir dir;
    const std::string z = dir.put("z.txt", zorvText(20, 2, 20));
    // A directory opens but cannot be read.
    RunResult r = runVarnel({"-gif", dir.file("a.gif"), "-zorv", z, "-conf", dir.path()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Lecture du fichier de configuration " + dir.path() + " impossible\n");
    EXPECT_FALSE(exists(dir.file("a.gif")));
}

TEST(ConfigurationRun, ResultsFileLengthLimitsTheWindow)
{
    // Without a GenBank file the window ends at the results file's length;
    // a results length below 3 bases fails the stop check.
    struct Case {
        long long length;
        std::string err;
    };
    // Without a GenBank file stop is the results length, and stop must be at least start + 2:
    // length 3 passes, 2, -5 and INT_MIN fail.
    const Case cases[] = {
        {2, gradRemark(10) + E +
                " stop (2) doit \xeatre sup\xe9rieur ou \xe9gal \xe0 (start+2), ( 3)\n" +
                RunConfigError},
        {-5, gradRemark(10) + E +
                 " stop (-5) doit \xeatre sup\xe9rieur ou \xe9gal \xe0 (start+2), ( 3)\n" +
                 RunConfigError},
        {INT_MIN,
         gradRemark(-214748350) + E +
             " stop (-2147483648) doit \xeatre sup\xe9rieur ou \xe9gal \xe0 (start+2), ( 3)\n" +
             RunConfigError},
        {3, gradRemark(10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ScratchDir dir;
        // Written by hand: a negative length is the point here.
        const std::string z =
            dir.put("z.txt", "Titre ZORV#\n" + std::to_string(c.length) + "\n1 0 2 1 0 N 0 0 0\n");
        const std::string conf = dir.put("c.conf", NoPanels);
        RunResult r = runVarnel({"-gif", dir.file("a.gif"), "-zorv", z, "-conf", conf});
        EXPECT_EQ(r.status, c.err.find("Erreur") == std::string::npos ? 0 : 1);
        EXPECT_EQ(r.err, c.err);
    }
}

// ---- Failures of the inputs and outputs ---------------------------------------------

TEST(RunFailures, ResultsFile)
{
    ScratchDir dir;
    const std::string gif = dir.file("a.gif");
    struct Case {
        const char* name;
        const char* content;   // null: the file is not created
        std::string out;
        std::string err;   // %s stands for the path
    };
    // Follows the reader's own message whenever the model head is refused.
    const std::string headError =
        "Plage::Draw: Erreur en lisant l'en-t\xeate du fichier des sorties de ZORV \n";
    const std::vector<Case> cases = {
        {"cannot be opened", nullptr, "", "\nLecture du fichier ZORV %s impossible\n"},
        {"empty", "", "", "\nPas de titre ou de taille sur le fichier ZORV,%s\n"},
        {"no #", "Titre sans fin\n", "", "\nPas de titre ou de taille sur le fichier ZORV,%s\n"},
        {"unknown algorithm", "T#\n20 1 0 2 2 6 N 0 0 0\n", "",
         "L'algorithme 6 lu sur le fichier est incorrect!\n" + headError},
        {"too many regimes", "T#\n20 1 0 2 11 0 N 0 0 0\n", "\n",
         "Le nombre de chaines, 11 doit \xeatre inf\xe9rieur \xe0 10\n" + headError},
        {"negative output kind", "T#\n20 1 0 2 2 0 N 0 0 -1\n", "",
         "Le fichier doit contenir les sorties principales de ZORV\n" + headError},
    };
    // Each case gets its own path, so the file of the unopened case never exists.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.file("z" + std::to_string(n++));
        if (c.content)
            writeFile(path, c.content);
        RunResult r = runVarnel({"-gif", gif, "-zorv", path});
        std::string err = c.err;
        // The path is known only at run time, so it replaces %s in the expected text.
        std::string::size_type at = err.find("%s");
        if (at != std::string::npos)
            err.replace(at, 2, path);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, err);
        EXPECT_FALSE(exists(gif));
    }
}

TEST(RunFailures, ResultsFileEndsBeforeStart)
{
    // The head announces 20 bases, only 5 records follow: start 10 cannot
    // be reached. The reader's message only.
    ScratchDir dir;
    // Five records against start 10: the message names record 6, the first one missing.
    const std::string z = dir.put("z.txt", zorvText(20, 2, 5));
    const std::string c = dir.put("c.conf", "start 10\n");
    RunResult r = runVarnel({"-gif", dir.file("a.gif"), "-zorv", z, "-conf", c});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "\n");
    EXPECT_EQ(r.err, "Fin du fichier \xe0 la 6i\xe8me valeur\n");
}

TEST(RunFailures, StartWithinTheResultsFile)
{
    ScratchDir dir;
    const std::string z = dir.put("z.txt", zorvText(20, 2, 20));
    const std::string c = dir.put("c.conf", "start 10\n");
    const std::string gif = dir.file("a.gif");
    // The same start succeeds when the records reach it.
    RunResult r = runVarnel({"-gif", gif, "-zorv", z, "-conf", c});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, gradRemark(10));
    expectPanelRunOutput(r.out, closing(gif));
}

TEST(RunFailures, RangeFileCannotBeCreated)
{
    ScratchDir dir;
    const std::string z = dir.put("z.txt", zorvText(20, 2, 20));
    const std::string ranges = dir.file("no/such/dir/ranges.txt");
    // The range file is opened before the image, so its failure leaves no image.
    RunResult r = runVarnel({"-gif", dir.file("a.gif"), "-zorv", z, "-plage", ranges});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "\n");
    EXPECT_EQ(r.err, gradRemark(10) + "\nOuverture du fichier de sortie des plages  " + ranges +
                         " impossible\n");
    EXPECT_FALSE(exists(dir.file("a.gif")));
}

TEST(RunFailures, RangeFileCannotBeWritten)
{
    // /dev/full opens, but nothing written to it arrives: the run must not
    // report success.
    ScratchDir dir;
    const std::string z = dir.put("z.txt", zorvText(20, 2, 20));
    // /dev/full opens but every write fails; the message differs from the open failure.
    RunResult r = runVarnel({"-gif", dir.file("a.gif"), "-zorv", z, "-plage", "/dev/full"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "\n");
    EXPECT_EQ(r.err, gradRemark(10) +
                         "\n\311criture du fichier de sortie des plages  /dev/full impossible\n");
}

TEST(RunFailures, GifCannotBeWritten)
{
    ScratchDir dir;
    const std::string z = dir.put("z.txt", zorvText(20, 2, 20));
    const std::string gif = dir.file("no/such/dir/a.gif");
    // The image is opened only after the drawing, so standard output ends with the creation line
    // naming the file.
    RunResult r = runVarnel({"-gif", gif, "-zorv", z});
    EXPECT_EQ(r.status, 1);
    expectPanelRunOutput(r.out, "\n*** Cr\351ation de l'image r\xe9sultat au format GIF: fichier " +
                                    gif + "\n");
    EXPECT_EQ(r.err, gradRemark(10) + "\nOuverture du fichier image " + gif + " impossible\n");
}

TEST(RunFailures, GenBankFileCannotBeOpened)
{
    ScratchDir dir;
    const std::string missing = dir.file("absent.gb");
    RunResult r = runVarnel({"-gif", dir.file("a.gif"), "-seq", missing});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "\nLecture du fichier s\xe9quence " + missing + " impossible\n");
}

TEST(RunFailures, GenBankFileThatIsADirectory)
{
    // It opens, but the first read fails: refused like any unreadable file.
    ScratchDir dir;
    const std::string sub = dir.file("folder.gb");
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    // A directory opens but its first read fails, so it gets the same two messages as an
    // unreadable file.
    RunResult r = runVarnel({"-gif", dir.file("a.gif"), "-seq", sub});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Ce n'est pas un fichier GenBank\nLecture du fichier s\xe9quence " + sub +
                         " impossible\n");
}

TEST(RunFailures, ResultsFileIsReadBeforeTheGenBankFile)
{
    ScratchDir dir;
    const std::string missing = dir.file("absent.txt");
    // Only the results file's message appears: it is read before the GenBank file.
    RunResult r =
        runVarnel({"-gif", dir.file("a.gif"), "-seq", dir.file("absent.gb"), "-zorv", missing});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "\nLecture du fichier ZORV " + missing + " impossible\n");
}

TEST(RunFailures, NotAGenBankFile)
{
    ScratchDir dir;
    // Lines may come before LOCUS, but not 64 KiB of them.
    for (const std::string& content :
         {std::string(""), std::string("bpl 500\n"), std::string("LOCU\n"),
          std::string(" LOCUS x 10 bp\n"), std::string("\n \n\t\n"), std::string(">seq\nacgt\n"),
          std::string("ID   X56734; SV 1; linear; mRNA; STD; PLN; 1859 BP.\nXX\n//\n"),
          std::string(70000, 'x') + "\nLOCUS       LATE 1000 bp\nFEATURES\nORIGIN\n//\n"}) {
        SCOPED_TRACE(content);
        const std::string f = dir.put("x.gb", content);
        RunResult r = runVarnel({"-gif", dir.file("a.gif"), "-seq", f});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "Ce n'est pas un fichier GenBank\nLecture du fichier s\xe9quence " + f +
                             " impossible\n");
    }
}

TEST(RunFailures, ConfigurationFileIsReadAfterTheInputs)
{
    ScratchDir dir;
    const std::string missing = dir.file("absent.conf");
    RunResult r =
        runVarnel({"-conf", missing, "-gif", dir.file("a.gif"), "-zorv", dir.file("absent.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "\nLecture du fichier ZORV " + dir.file("absent.txt") + " impossible\n");
}
