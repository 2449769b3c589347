// The results file through the program: refused heads, files that end too
// early, records that are not numbers, the range listing and the range file,
// with their exact bytes and exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli.h"
#include "cli_messages.h"
#include "results.h"

namespace {

// The last line of every refused head. The space before its newline is part of the expected bytes.
const std::string HeadError =
    "Plage::Draw: Erreur en lisant l'en-t\xeate du fichier des sorties de ZORV \n";
// Every run here that gets past the head starts its error stream with this remark. The panel and
// regime tests put it in front of their own messages.
const std::string GradRemark = gradRemark(10);

// Records of two regimes: `first` bases where regime 1 wins (0.7 0.3), then
// `second` bases where regime 2 wins (0.2 0.8).
std::string records(int first, int second)
{
    // For example, records(20, 9) gives 29 records, one short of the 30 bases the head declares,
    // while records(20, 10) fills all 30.
    return support::Results(2).run(first, 0, 0.7).run(second, 1, 0.8).records();
}

// The head as written by hand, the length right after the title's mark.
const std::string Head = "Essai#30\n1 0 2 2 0 N 0 0 0\n";

// titleFailure picks the message that names the results file, whose path is known only once the
// case's file is written.
struct HeadCase {
    const char* name;
    std::string file;
    std::string out, err;   // err after the file name for the title failures
    bool titleFailure;
};

}   // namespace

// Every refused head ends the run with status 1. Only the regime-count failures print a newline on
// the standard output before the message.
TEST(ZorvCli, RefusedHeads)
{
    // "ends right after the length" has its length but no newline, and still counts as a title
    // failure. "head cut short" has seven of the nine fields.
    const HeadCase cases[] = {
        {"empty file", "", "", "", true},
        {"no hash", "a title without its mark\n30\n", "", "", true},
        {"ends right after the length", "Essai#30", "", "", true},
        {"length not a number", "Essai#trente 1 0 2 2 0 N 0 0 0\n", "", "", true},
        {"algorithm 6", "Essai#30\n1 0 2 2 6 N 0 0 0\n", "",
         "L'algorithme 6 lu sur le fichier est incorrect!\n" + HeadError, false},
        {"algorithm -1", "Essai#30\n1 0 2 2 -1 N 0 0 0\n", "",
         "L'algorithme -1 lu sur le fichier est incorrect!\n" + HeadError, false},
        {"negative output kind", "Essai#30\n1 0 2 2 0 N 0 0 -2\n", "",
         "Le fichier doit contenir les sorties principales de ZORV\n" + HeadError, false},
        {"eleven regimes", "Essai#30\n1 0 2 11 0 N 0 0 0\n", "\n",
         "Le nombre de chaines, 11 doit \xeatre inf\xe9rieur \xe0 10\n" + HeadError, false},
        {"no regime", "Essai#30\n1 0 2 0 0 N 0 0 0\n", "\n",
         "Le nombre de chaines, 0 doit \xeatre sup\xe9rieur ou \xe9gal \xe0 1\n" + HeadError,
         false},
        {"head cut short", "Essai#30\n1 0 2 2 0 N 0\n", "",
         "L'en-t\xeate du fichier des sorties de ZORV est incomplet ou illisible\n" + HeadError,
         false},
    };
    // Each case gets a fresh scratch directory, so no file from one case can serve another.
    for (const HeadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        std::string zorv = dir.put("r.zorv", c.file);
        RunResult r = runVarnel({"-zorv", zorv, "-gif", dir.file("a.gif")});
        EXPECT_EQ(1, r.status);
        EXPECT_EQ(c.out, r.out);
        // The path follows the comma with no space, so the expected text is built from the path
        // the program was given.
        if (c.titleFailure)
            EXPECT_EQ("\nPas de titre ou de taille sur le fichier ZORV," + zorv + "\n", r.err);
        else
            EXPECT_EQ(c.err, r.err);
    }
}

// Head declares 30 bases but only 5 records follow. Reaching base 11 needs more, and the message
// counts records, so the missing one is the 6th.
TEST(ZorvCli, FileEndingBeforeTheFirstRecordToDraw)
{
    ScratchDir dir;
    std::string zorv = dir.put("r.zorv", Head + records(5, 0));
    std::string conf = dir.put("c.conf", "start 11\nstop 25\n");
    RunResult r = runVarnel({"-zorv", zorv, "-conf", conf, "-gif", dir.file("a.gif")});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("\n", r.out);
    EXPECT_EQ("Fin du fichier \xe0 la 6i\xe8me valeur\n", r.err);
}

TEST(ZorvCli, RecordNotANumberBeforeTheFirstRecordToDraw)
{
    // A decimal comma: "0" is the second value of record 4, and ",3" the
    // first of record 5, which is not a number.
    ScratchDir dir;
    // 3 + 1 + 26 lines make 30 records, so the run stops on the comma and not on the end of the
    // file.
    std::string zorv = dir.put("r.zorv", Head + records(3, 0) + "0.7 0,3\n" + records(26, 0));
    std::string conf = dir.put("c.conf", "start 11\nstop 25\n");
    RunResult r = runVarnel({"-zorv", zorv, "-conf", conf, "-gif", dir.file("a.gif")});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("Valeur non num\xe9rique \xe0 la 5i\xe8me valeur du fichier des sorties de ZORV\n",
              r.err);
}

// Ranges cases fail in Plage::Draw, which names the base by its ordinal after the line from
// Plage::LitEtats. Curves cases ("dessinPl 0") give one line from Etat::Litpetat. For example,
// records(20, 2) is 22 records, so "1e+" falls on base 23.
TEST(ZorvCli, PanelsReadingPastTheEnd)
{
    struct Case {
        const char* name;
        std::string records;
        std::string conf;
        std::string err;
    } cases[] = {
        {"ranges: one record early", records(20, 9), "",
         "Plage::LitEtats: Fin du fichier\n"
         "Plage::Draw: Erreur en lisant les 30i\xe8mes petats sur le fichier des sorties de ZORV \n"},
        {"ranges: the last value ends the file", records(20, 9) + "0.2 0.8", "",
         "Plage::LitEtats: Fin du fichier\n"
         "Plage::Draw: Erreur en lisant les 30i\xe8mes petats sur le fichier des sorties de ZORV \n"},
        {"ranges: no record at all", "", "",
         "Plage::LitEtats: Fin du fichier\n"
         "Plage::Draw: Erreur en lisant les 1iers petats sur le fichier des sorties de ZORV \n"},
        {"ranges: a value that is not a number", records(6, 0) + "0.7 x\n" + records(0, 23), "",
         "Plage::LitEtats: Valeur non num\xe9rique pour la base 7 sur le fichier des sorties de ZORV\n"
         "Plage::Draw: Erreur en lisant les 7i\xe8mes petats sur le fichier des sorties de ZORV \n"},
        {"ranges: no most probable regime", records(6, 0) + "-1 -2\n" + records(0, 23), "",
         "Plage::LitEtats: Aucun r\xe9gime n'a de probabilit\xe9 sup\xe9rieure \xe0 -1 pour la base 7 "
         "sur le fichier des sorties de ZORV\n"
         "Plage::Draw: Erreur en lisant les 7i\xe8mes petats sur le fichier des sorties de ZORV \n"},
        {"curves: one record early", records(20, 9), "dessinPl 0\n",
         "Etat::Litpetat: Fin du fichier\n"},
        {"curves: a value that is not a number", records(20, 2) + "1e+ 0\n" + records(0, 7),
         "dessinPl 0\n",
         "Etat::Litpetat: Valeur non num\xe9rique pour la base 23 sur le fichier des sorties de ZORV\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        std::string zorv = dir.put("r.zorv", Head + c.records);
        std::vector<std::string> args = {"-zorv", zorv, "-gif", dir.file("a.gif")};
        // "-conf" is passed only when the case has text for it, so the ranges cases run on the
        // program's default settings.
        if (!c.conf.empty()) {
            args.push_back("-conf");
            args.push_back(dir.put("c.conf", c.conf));
        }
        RunResult r = runVarnel(args);
        EXPECT_EQ(1, r.status);
        EXPECT_EQ("\n", r.out);
        // All cases print only a newline on the standard output.
        EXPECT_EQ(GradRemark + c.err, r.err);
    }
}

// printP only switches the listing on the standard output. The range file gets the table either
// way.
TEST(ZorvCli, RangeListingAndRangeFile)
{
    // Window 11..25 of 30 bases: regime 1 up to base 20, regime 2 after.
    for (int printP : {0, 1}) {
        SCOPED_TRACE(printP);
        ScratchDir dir;
        std::string zorv = dir.put("r.zorv", Head + records(20, 10));
        std::string conf =
            dir.put("c.conf", "start 11\nstop 25\nprintP " + std::to_string(printP) + "\n");
        std::string gif = dir.file("a.gif"), plage = dir.file("r.plage");
        RunResult r = runVarnel({"-zorv", zorv, "-conf", conf, "-plage", plage, "-gif", gif});
        ASSERT_EQ(0, r.status) << r.err;
        // Each range holds one regime at a constant probability, so its minimum and maximum
        // probabilities are equal.
        const std::string l1 = "11     -     20        1 ", l2 = "21     -     25        2 ";
        const std::string p = "0.7         0.7        \n", q = "0.8         0.8        \n";
        const std::string count = "\n\nNombre de plages: 2\n";
        // The header is built from its pieces so that each column's width can be seen.
        std::string listing = std::string("\n") + "Debut  " + " " + "    Fin" + "   " + "Regime" +
                              " " + "Couleur  " + " " + "Petat_min  " + " " + "Petat_max  " +
                              "\n\n" + l1 + "Red       " + p + l2 + "Blue2     " + q;
        EXPECT_EQ("\n" + (printP ? listing : std::string()) + count + closing(gif), r.out);
        std::string file = readFile(plage);
        // "Essai\n" fills bytes 0 to 5, so searching from 6 skips the title and finds the end of
        // the next line. That line's text is not compared.
        std::size_t second = file.find('\n', 6);
        ASSERT_EQ(0u, file.find("Essai\n"));
        ASSERT_NE(std::string::npos, second);
        // In the file the colour column is ten spaces wide and holds no colour names.
        EXPECT_EQ(std::string("\n\n") + "Debut  " + " " + "    Fin" + "   " + "Regime" + " " +
                      "       " + " " + "Petat_min  " + " " + "Petat_max  " + "\n\n" + l1 +
                      "          " + p + l2 + "          " + q + count,
                  file.substr(second));
    }
}

// The model line declares 3 autocomplementary regimes against 2 in all. The ranges are still
// counted and printed before the legend refuses them, with status 1.
TEST(ZorvCli, MoreAutocomplementaryRegimesThanRegimes)
{
    ScratchDir dir;
    const std::string text = support::Results(2)
                                 .title("Essai")
                                 .model("1 0 2 2 0 A 3 0 0")
                                 .run(20, 0, 0.7)
                                 .run(10, 1, 0.8)
                                 .text();
    std::string zorv = dir.put("r.zorv", text);
    RunResult r = runVarnel({"-zorv", zorv, "-gif", dir.file("a.gif")});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("\n\n\nNombre de plages: 2\n", r.out);
    EXPECT_EQ(GradRemark +
                  "(Plage::Legend) Erreur sur le fichier de configuration :\n"
                  "le nombre de regimes autocomplementaires (3) doit etre inferieur ou egal au "
                  "nombre de regimes total (2).\n",
              r.err);
}

// Only landmarks of the range file are checked, since its full text follows from the bundled data.
TEST(ZorvCli, BundledExampleDrawsWithItsRanges)
{
    ScratchDir dir;
    std::string gif = dir.file("a.gif"), plage = dir.file("r.plage");
    RunResult r =
        runVarnel({"-seq", std::string(EXAMPLES_DIR) + "/NC_005816.gb", "-zorv",
                   std::string(EXAMPLES_DIR) + "/NC_005816.zorv", "-plage", plage, "-gif", gif});
    ASSERT_EQ(0, r.status) << r.err;
    std::string file = readFile(plage);
    EXPECT_EQ(0u, file.find("NC_005816: posterior probabilities of 2 regimes"));
    EXPECT_NE(std::string::npos, file.find("\n1      -"));
    EXPECT_NE(std::string::npos, file.find("   9609   "));
    EXPECT_NE(std::string::npos, file.find("Nombre de plages: "));
    // The first six bytes of the image must be the GIF89a signature.
    EXPECT_EQ("GIF89a", readFile(gif).substr(0, 6));
}
