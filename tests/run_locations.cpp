// Locations through the program: continued on the next lines, across the
// origin of a circular molecule, trans-spliced, order(), single bases: the
// listing, the messages, the status and the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli.h"

namespace {

const std::string Q = "                     ";

std::string q(const std::string& qualifier) { return Q + qualifier + "\n"; }

std::string record(const std::string& topology, const std::string& features)
{
    return "LOCUS       PLASMIDX                4361 bp    DNA     " + topology +
           "   SYN 01-JAN-2020\n"
           "FEATURES             Location/Qualifiers\n" +
           features + "ORIGIN\n//\n";
}

std::string key(const std::string& k, const std::string& location)
{
    return "     " + k + std::string(16 - k.size(), ' ') + location + "\n";
}

const std::string ListAll = "printF 1\nprintCDS 1\nprintmRNA 1\nprinttRNA 1\nprintrRNA 1\n";

struct Drawn {
    RunResult r;
    std::string gif;
};

Drawn draw(const std::string& gb, const std::string& conf = ListAll)
{
    ScratchDir dir;
    const std::string seq = dir.put("in.gb", gb);
    const std::string c = dir.put("c.conf", conf);
    Drawn run;
    run.r = runVarnel({"-gif", dir.file("o.gif"), "-seq", seq, "-conf", c});
    run.gif = readFile(dir.file("o.gif"));
    return run;
}

const std::string Err = "Erreur dans la s\xe9quence : \n";

}   // namespace

// Across the origin of a circular molecule: one feature each, listed from
// where it begins to where it ends, no message, drawn.
TEST(RunLocations, AcrossTheOriginOfACircularMolecule)
{
    const Drawn run = draw(record(
        "circular", key("CDS", "join(4300..4361,1..200)") + q("/gene=\"repA\"") +
                        key("CDS", "complement(join(4200..4361,1..60))") + q("/gene=\"bla\"")));
    EXPECT_EQ(run.r.status, 0);
    EXPECT_EQ(run.r.err.find(Err), std::string::npos) << run.r.err;
    EXPECT_NE(run.r.out.find("        Cds: repA                4300-    200  sens  1 fonction 0\n"),
              std::string::npos)
        << run.r.out;
    EXPECT_NE(run.r.out.find("        Cds: bla                 4200-     60  sens -1 fonction 0\n"),
              std::string::npos)
        << run.r.out;
    EXPECT_FALSE(run.gif.empty());
}

// The same location on a linear molecule stays an error, told as ever.
TEST(RunLocations, AcrossTheEndOfALinearMoleculeIsAnError)
{
    const Drawn run = draw(record("linear", key("CDS", "join(4300..4361,1..200)")));
    EXPECT_EQ(run.r.status, 0);
    EXPECT_EQ(run.r.err.find(Err +
                             "d\351but d'exon (1) inf\xe9rieur \xe0 la fin de l'exon pr\351c\351"
                             "dent (4361).\n\n"),
              0u)
        << run.r.err;
    EXPECT_NE(run.r.out.find("        Cds:                        1-   4361  sens  1 fonction 0\n"),
              std::string::npos)
        << run.r.out;
}

// Continued locations give the exons they would give on one line: the
// listing and the map are the same.
TEST(RunLocations, ContinuedLocationsAsOnOneLine)
{
    const std::string one = key("CDS", "join(100..200,300..400,500..600,700..800)") +
                            key("mRNA", "complement(join(1000..1100,1200..1300))") +
                            key("tRNA", "order(2000..2050,2100..2150)");
    const std::string continued = key("CDS", "join(100..200,300..400,") + Q + "500..600,70\n" + Q +
                                  "0..800)\n" + key("mRNA", "complement(join(1000..1100,") + Q +
                                  "1200..1300))\n" + key("tRNA", "order(2000..2050,") + Q +
                                  "2100..2150)\n";
    const Drawn a = draw(record("linear", one));
    const Drawn b = draw(record("linear", continued));
    EXPECT_EQ(a.r.status, 0);
    EXPECT_EQ(b.r.status, 0);
    // The listing, up to the line naming the picture's file.
    EXPECT_EQ(a.r.out.substr(0, a.r.out.find("*** ")), b.r.out.substr(0, b.r.out.find("*** ")));
    EXPECT_EQ(a.r.err, b.r.err);
    EXPECT_EQ(a.gif, b.gif);
    EXPECT_NE(b.r.out.find("  100-    800"), std::string::npos) << b.r.out;
    EXPECT_EQ(b.r.out.find("too complex"), std::string::npos) << b.r.out;
}

// Single bases: one feature of one base, no message on its positions.
TEST(RunLocations, SingleBases)
{
    const Drawn run =
        draw(record("linear", key("CDS", "467") + key("CDS", "complement(<2323)") +
                                  key("CDS", "<1") + q("/note=\"first base. really\"")));
    EXPECT_EQ(run.r.status, 0);
    EXPECT_EQ(run.r.err.find(Err), std::string::npos) << run.r.err;
    EXPECT_NE(run.r.out.find("  467-    467  sens  1"), std::string::npos) << run.r.out;
    EXPECT_NE(run.r.out.find(" 2323-   2323  sens -1"), std::string::npos) << run.r.out;
    EXPECT_NE(run.r.out.find("    1-      1  sens  1"), std::string::npos) << run.r.out;
}

// Trans-spliced parts on both strands and orders are drawn, not refused;
// a position in another entry still is.
TEST(RunLocations, OtherFormsDrawnOrRefused)
{
    const Drawn run = draw(
        record("linear", key("CDS", "join(complement(3000..3100),100..200,300..400)") +
                             key("CDS", "order(500..600,700..800)") +
                             key("CDS", "join(900..1000,J00194.1:1..50)") + q("/gene=\"far\"")));
    EXPECT_EQ(run.r.status, 0);
    EXPECT_NE(run.r.out.find("  100-   3100  sens  1"), std::string::npos) << run.r.out;
    EXPECT_NE(run.r.out.find("  500-    800  sens  1"), std::string::npos) << run.r.out;
    EXPECT_EQ(run.r.out.find("Feature CDS too complex : gene far\n"), 0u) << run.r.out;
}
