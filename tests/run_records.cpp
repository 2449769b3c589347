// Whole runs on GenBank files of several records: the remark of a default
// run, the record chosen by -record (number, locus name, accession,
// version), a record the file does not have, the values -record refuses,
// and -record all: the name of each record's file, its content against
// the record drawn alone, the listing, a record that fails, and files
// replaced only by complete new ones.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_messages.h"
#include "files.h"
#include "gzip.h"
#include "records.h"

namespace {

// gb_multi.gb: gb_pri1.gb (HUGLUT1, accession U05344), pBAD30.gb (CR LF line
// ends, no accession) and gb_no_features.gb (NOFEAT, its "//" without a
// line end), one after the other.
const std::string Multi = dataFile("gb_multi.gb");

std::string remark(const std::string& file, int others)
{
    if (others == 1)
        return "Remarque: 1 autre enregistrement du fichier " + file +
               " est ignor\xe9 (option -record pour le dessiner)\n";
    return "Remarque: " + std::to_string(others) + " autres enregistrements du fichier " + file +
           " sont ignor\xe9s (option -record pour les dessiner)\n";
}

using support::filesOf;

// Three records of the test data (the ones of gb_multi.gb) with the name of
// each, its own file, and what a run draws of it alone.
struct Alone {
    const char* locus;
    const char* file;
};
const Alone MultiRecords[] = {
    {"HUGLUT1", "gb_pri1.gb"}, {"pBAD30", "pBAD30.gb"}, {"NOFEAT", "gb_no_features.gb"}};

}   // namespace

// ---- the default run -------------------------------------------------------

TEST(RecordsRun, DefaultDrawsTheFirstAndSaysHowManyAreLeft)
{
    ScratchDir dir;
    const std::string gif = dir.file("m.gif");
    const std::string two = dir.put("two.gb", readFile(dataFile("gb_pri1.gb")) +
                                                  readFile(dataFile("gb_no_features.gb")));
    RunResult alone = runVarnel({"-gif", gif, "-seq", dataFile("gb_pri1.gb")});
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(alone.err.find("Remarque: 1 autre"), std::string::npos);
    const std::string picture = readFile(gif);
    struct Case {
        std::string file;
        int others;
    };
    for (const Case& c : {Case{Multi, 2}, Case{two, 1}}) {
        SCOPED_TRACE(c.file);
        std::remove(gif.c_str());
        RunResult r = runVarnel({"-gif", gif, "-seq", c.file});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, alone.out);
        EXPECT_EQ(r.err, remark(c.file, c.others) + alone.err);
        EXPECT_EQ(readFile(gif), picture);
    }
}

TEST(RecordsRun, DefaultOnStandardInput)
{
    ScratchDir dir;
    RunResult r = runVarnel({"-gif", dir.file("m.gif"), "-seq", "-"}, readFile(Multi));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.substr(0, remark("-", 2).size()), remark("-", 2));
    EXPECT_TRUE(isGif(dir.file("m.gif")));
}

// ---- one record chosen ---------------------------------------------------------

TEST(RecordsRun, ChosenRecordIsDrawnAsIfAlone)
{
    ScratchDir dir;
    struct Case {
        const char* value;
        int record;   // in MultiRecords
    };
    const Case cases[] = {
        {"1", 0}, {"01", 0},     {"HUGLUT1", 0}, {"U05344", 0}, {"U05344.1", 0},
        {"2", 1}, {"pBAD30", 1}, {"3", 2},       {"NOFEAT", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const Alone& a = MultiRecords[c.record];
        // The record's own file, under the same picture name.
        RunResult alone = runVarnel({"-gif", dir.file("m.gif"), "-seq", dataFile(a.file)});
        ASSERT_EQ(alone.status, 0) << alone.err;
        const std::string picture = readFile(dir.file("m.gif"));
        std::remove(dir.file("m.gif").c_str());
        RunResult r = runVarnel({"-gif", dir.file("m.gif"), "-seq", Multi, "-record", c.value});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, alone.out);
        EXPECT_EQ(r.err, alone.err);   // no remark: the record was chosen
        EXPECT_EQ(readFile(dir.file("m.gif")), picture);
    }
}

TEST(RecordsRun, RecordTheFileDoesNotHave)
{
    ScratchDir dir;
    const std::string gif = dir.file("m.gif");
    const std::string one = dataFile("gb_pri1.gb");
    struct Case {
        std::string file, value, err;
    };
    const std::vector<Case> cases = {
        {Multi, "4",
         "Le fichier " + Multi + " n'a que 3 enregistrements : pas d'enregistrement 4\n"},
        {Multi, "99999999999999999999999",
         "Le fichier " + Multi +
             " n'a que 3 enregistrements : pas d'enregistrement 99999999999999999999999\n"},
        {one, "2", "Le fichier " + one + " n'a qu'un enregistrement : pas d'enregistrement 2\n"},
        {Multi, "XYZ", "Aucun enregistrement nomm\xe9 XYZ parmi les 3 du fichier " + Multi + "\n"},
        {Multi, "hUGLUT1",
         "Aucun enregistrement nomm\xe9 hUGLUT1 parmi les 3 du fichier " + Multi + "\n"},
        {one, "pBAD30",
         "Aucun enregistrement nomm\xe9 pBAD30 dans le fichier " + one + ", qui n'en a qu'un\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        RunResult r = runVarnel({"-gif", gif, "-seq", c.file, "-record", c.value});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(exists(gif));
    }
    // A file that holds no record at all is not GenBank, whatever -record asks.
    const std::string fasta = dir.put("seq.fa", ">seq\nACGT\n");
    for (const char* value : {"2", "NAME", "all"}) {
        SCOPED_TRACE(value);
        RunResult plain = runVarnel({"-gif", gif, "-seq", fasta});
        RunResult r = runVarnel({"-gif", gif, "-seq", fasta, "-record", value});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, plain.err);
        EXPECT_FALSE(exists(gif));
    }
}

TEST(RecordsRun, ValuesRefused)
{
    ScratchDir dir;
    const std::string gif = dir.file("m.gif");
    const std::string usage = usageLine();
    const std::string badValue = "La valeur de l'option -record doit \xeatre un num\xe9ro "
                                 "d'enregistrement (1, 2...), un nom ou all\n\n";
    const std::string zorv = dir.put("z.txt", "T#\n20\n1 0 2 2 0\nN 0 0\n0\n");
    struct Case {
        const char* label;
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"zero", {"-record", "0", "-seq", Multi}, badValue + usage},
        {"zeros", {"-record", "000", "-seq", Multi}, badValue + usage},
        {"negative", {"-record", "-2", "-seq", Multi}, badValue + usage},
        {"minus zero", {"-record", "-0", "-seq", Multi}, badValue + usage},
        {"empty", {"-record", "", "-seq", Multi}, badValue + usage},
        {"without its value", {"-seq", Multi, "-record"}, usage},
        {"without -seq",
         {"-zorv", zorv, "-record", "2"},
         "L'option -record choisit un enregistrement du fichier GenBank (argument -seq)\n\n" +
             usage},
        {"all with a results file",
         {"-seq", Multi, "-zorv", zorv, "-record", "all"},
         "Les options -record all et -zorv ne vont pas ensemble : un fichier ZORV ne d\xe9"
         "crit qu'une s\xe9quence\n\n" +
             usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> args = {"-gif", gif};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = runVarnel(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(exists(gif));
    }
}

// ---- every record --------------------------------------------------------------

TEST(RecordsRun, EveryRecordIntoItsOwnFileAsIfDrawnAlone)
{
    // A real file of six records (Biopython's cor6_6.gb), the coding
    // sequences and messengers listed.
    ScratchDir dir;
    const std::string conf = dir.put("c.conf", "printCDS 1\nprintmRNA 1\n");
    const std::string file = dataFile("gb_cor6_6.gb");
    const std::vector<std::string> loci = {"ATCOR66M",  "ATKIN2",   "BNAKINI",
                                           "ARU237582", "BRRBIF72", "AF297471"};
    RunResult all =
        runVarnel({"-gif", dir.file("maps.gif"), "-seq", file, "-conf", conf, "-record", "all"});
    ASSERT_EQ(all.status, 0) << all.err;
    std::set<std::string> want = {"c.conf"};
    std::string out, err;
    for (size_t k = 0; k < loci.size(); ++k) {
        SCOPED_TRACE(loci[k]);
        const std::string gif = dir.file("maps-" + loci[k] + ".gif");
        want.insert("maps-" + loci[k] + ".gif");
        const std::string picture = readFile(gif);
        EXPECT_TRUE(isGif(gif));
        // The same record drawn alone, into the same file.
        RunResult alone =
            runVarnel({"-gif", gif, "-seq", file, "-conf", conf, "-record", std::to_string(k + 1)});
        ASSERT_EQ(alone.status, 0) << alone.err;
        EXPECT_EQ(readFile(gif), picture);
        const std::string end = "\n*** Fin d'ex\351cution\n\n";
        ASSERT_GT(alone.out.size(), end.size());
        out += "Enregistrement " + std::to_string(k + 1) + " : " + loci[k] + "\n" +
               alone.out.substr(0, alone.out.size() - end.size());
        err += alone.err;
    }
    EXPECT_EQ(all.out, out + "\n*** Fin d'ex\351cution\n\n");
    EXPECT_EQ(all.err, err);
    EXPECT_EQ(filesOf(dir.path()), want);   // maps.gif itself is not written
}

TEST(RecordsRun, EveryRecordNamedForAFile)
{
    // Names that cannot stand in a file name, a name given twice, records
    // without a name.
    auto record = [](const std::string& locusAndLength, const std::string& accession) {
        std::string text = "LOCUS       " + locusAndLength + " bp    DNA     linear\n";
        if (!accession.empty())
            text += "ACCESSION   " + accession + "\n";
        return text + "FEATURES             Location/Qualifiers\n"
                      "     CDS             10..100\n"
                      "ORIGIN\n"
                      "        1 acgtacgtac\n"
                      "//\n";
    };
    ScratchDir dir;
    const std::string file =
        dir.put("named.gb", record("dup  300", "") + record("dup  300", "") +
                                record("../evil  300", "") + record("E.coli DERA  300", "") +
                                record("  300", "NONAME9") + record("  300", "") +
                                record(".hidden  300", "") + record("dup-2  300", ""));
    RunResult r = runVarnel({"-gif", dir.file("out/maps.gif"), "-seq", file, "-record", "all"});
    ASSERT_EQ(r.status, 1);   // out/ does not exist
    mkdir(dir.file("out").c_str(), 0755);
    r = runVarnel({"-gif", dir.file("out/maps.gif"), "-seq", file, "-record", "all"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(filesOf(dir.file("out")),
              (std::set<std::string>{"maps-dup.gif", "maps-dup-2.gif", "maps-_._evil.gif",
                                     "maps-E.coli_DERA.gif", "maps-NONAME9.gif", "maps-6.gif",
                                     "maps-_hidden.gif", "maps-dup-2-2.gif"}));
    EXPECT_NE(r.out.find("Enregistrement 4 : E.coli DERA\n"), std::string::npos);
    EXPECT_NE(r.out.find("Enregistrement 5 : NONAME9\n"), std::string::npos);
    EXPECT_NE(r.out.find("Enregistrement 6\n"), std::string::npos);
}

TEST(RecordFiles, PatternsAndNames)
{
    struct Case {
        const char* gif;
        SequenceGB::RecordHead head;
        long number;
        const char* file;
    };
    const Case cases[] = {
        {"maps.gif", {"U49845", "X1", ""}, 1, "maps-U49845.gif"},
        {"dir/maps.gif", {"U49845", "", ""}, 1, "dir/maps-U49845.gif"},
        {"out", {"U49845", "", ""}, 1, "out-U49845"},
        {"dir.v2/map", {"U49845", "", ""}, 1, "dir.v2/map-U49845"},
        {"a.b.gif", {"N", "", ""}, 1, "a.b-N.gif"},
        {".gif", {"N", "", ""}, 1, ".gif-N"},
        {"maps.gif", {"", "X1", ""}, 3, "maps-X1.gif"},
        {"maps.gif", {"", "", "X1.1"}, 3, "maps-3.gif"},
        {"maps.gif", {"a/b\tc\x01\xe9", "", ""}, 1, "maps-a_b_c__.gif"},
        {"maps.gif", {"..", "", ""}, 1, "maps-_..gif"},
        {"maps.gif", {"+x_y-z.1", "", ""}, 1, "maps-+x_y-z.1.gif"},
        {"maps.gif", {std::string(150, 'n'), "", ""}, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gif + std::string(" ") + c.head.name);
        RecordFiles files;
        const std::string file = files.next(c.gif, c.head, c.number);
        if (c.file)
            EXPECT_EQ(file, c.file);
        else
            EXPECT_EQ(file, "maps-" + std::string(RecordFiles::NameLimit, 'n') + ".gif");
    }
    // Names met again, and a name that is another's with its suffix.
    RecordFiles files;
    const SequenceGB::RecordHead same{"S", "", ""}, suffixed{"S-2", "", ""};
    EXPECT_EQ(files.next("m.gif", same, 1), "m-S.gif");
    EXPECT_EQ(files.next("m.gif", same, 2), "m-S-2.gif");
    EXPECT_EQ(files.next("m.gif", suffixed, 3), "m-S-2-2.gif");
    EXPECT_EQ(files.next("m.gif", same, 4), "m-S-3.gif");
    EXPECT_EQ(files.next("m.gif", suffixed, 5), "m-S-2-3.gif");
    EXPECT_EQ(files.next("n.gif", same, 6), "n-S.gif");
}

TEST(RecordsRun, FailedRecordLeavesItsFileAsItWasAndTheOthersAreDrawn)
{
    ScratchDir dir;
    // The last record ends in the middle of its feature table (the reader
    // ends the run); a configuration whose stretch is longer than the third
    // record.
    const std::string cut =
        dir.put("cut.gb", readFile(Multi) + "\n" + readFile(dataFile("gb_no_last_line_end.gb")));
    const std::string conf = dir.put("c.conf", "stop 700\n");
    struct Case {
        const char* label;
        std::vector<std::string> args;
        std::set<std::string> kept;          // files whose old content stays
        std::vector<std::string> messages;   // on the error stream
    };
    const std::vector<Case> cases = {
        {"premature end of the last record",
         {"-seq", cut},
         {"maps-CUT.gif"},
         {"fin pr\xe9matur\351e du fichier Sequence\n Derni\xe8re ligne lue: /gene=\"cutA\"\n"
          "Enregistrement 4 (CUT) du fichier " +
          cut + " non dessin\xe9\n\n1 enregistrement sur 4 du fichier " + cut +
          " n'a pas \xe9t\xe9 dessin\xe9\n"}},
        {"configuration refused by two records",
         {"-seq", cut, "-conf", conf},
         {"maps-NOFEAT.gif", "maps-CUT.gif"},
         {"Enregistrement 3 (NOFEAT) du fichier " + cut + " non dessin\xe9\n",
          "\n2 enregistrements sur 4 du fichier " + cut + " n'ont pas \xe9t\xe9 dessin\xe9s\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<std::string> names = {"maps-HUGLUT1.gif", "maps-pBAD30.gif",
                                                "maps-NOFEAT.gif", "maps-CUT.gif"};
        for (const std::string& n : names)
            writeFile(dir.file(n), "old");
        std::vector<std::string> args = {"-gif", dir.file("maps.gif"), "-record", "all"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = runVarnel(args);
        EXPECT_EQ(r.status, 1);
        for (const std::string& m : c.messages)
            EXPECT_NE(r.err.find(m), std::string::npos) << m << "\n" << r.err;
        EXPECT_EQ(r.out.find("Fin d'ex"), std::string::npos);
        for (const std::string& n : names) {
            SCOPED_TRACE(n);
            if (c.kept.count(n))
                EXPECT_EQ(readFile(dir.file(n)), "old");
            else
                EXPECT_TRUE(isGif(dir.file(n)));
        }
        // No temporary file is left behind.
        std::set<std::string> want(names.begin(), names.end());
        want.insert({"cut.gb", "c.conf"});
        EXPECT_EQ(filesOf(dir.path()), want);
    }
}

TEST(RecordsRun, FileThatCannotBeReplacedIsSaid)
{
    // The target is a directory: it cannot be opened as the picture's file
    // (as without -record), and nothing takes its place.
    ScratchDir dir;
    mkdir(dir.file("maps-HUGLUT1.gif").c_str(), 0755);
    RunResult r = runVarnel({"-gif", dir.file("maps.gif"), "-seq", Multi, "-record", "all"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("\nOuverture du fichier image " + dir.file("maps-HUGLUT1.gif") +
                         " impossible\nEnregistrement 1 (HUGLUT1) du fichier " + Multi +
                         " non dessin\xe9\n"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(isGif(dir.file("maps-pBAD30.gif")));
    EXPECT_TRUE(isGif(dir.file("maps-NOFEAT.gif")));
    EXPECT_EQ(filesOf(dir.path()),
              (std::set<std::string>{"maps-HUGLUT1.gif", "maps-pBAD30.gif", "maps-NOFEAT.gif"}));
}

TEST(RecordsRun, CompressedFileOfSeveralRecords)
{
    ScratchDir dir;
    const std::string gz = gzipBytes(readFile(Multi));
    const std::string whole = dir.put("multi.gb.gz", gz);
    // The gzip trailer (checksum and length) cut off: every record can be
    // read, the damage is met at the very end.
    const std::string cut = dir.put("cut.gb.gz", gz.substr(0, gz.size() - 8));
    const std::string gif = dir.file("m.gif");

    RunResult r = runVarnel({"-gif", gif, "-seq", whole});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.substr(0, remark(whole, 2).size()), remark(whole, 2));
    mkdir(dir.file("all").c_str(), 0755);
    r = runVarnel({"-gif", dir.file("all/m.gif"), "-seq", whole, "-record", "all"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(filesOf(dir.file("all")),
              (std::set<std::string>{"m-HUGLUT1.gif", "m-pBAD30.gif", "m-NOFEAT.gif"}));

    // One record, or the first: the damage is found before any picture.
    for (const std::vector<std::string>& more :
         {std::vector<std::string>{}, std::vector<std::string>{"-record", "2"}}) {
        std::vector<std::string> args = {"-gif", gif, "-seq", cut};
        args.insert(args.end(), more.begin(), more.end());
        std::remove(gif.c_str());
        r = runVarnel(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("Lecture du fichier s\xe9quence " + cut + " impossible : "),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(exists(gif));
    }
    // Every record: those read before the damage is met are drawn, and the
    // run says the file is damaged. Here the damage is met past a long
    // sequence, after the first record.
    std::string big = "LOCUS       BIG  600000 bp    DNA\nFEATURES             "
                      "Location/Qualifiers\n     CDS             1..100\nORIGIN\n";
    for (int at = 1; at <= 600000; at += 60)
        big += "        1 " + std::string(10, 'a') + " " + std::string(48, 'c') + "\n";
    const std::string gzBig =
        gzipBytes(readFile(dataFile("gb_pri1.gb")) + big + "//\n" + readFile(Multi));
    const std::string cutBig = dir.put("cutbig.gb.gz", gzBig.substr(0, gzBig.size() - 8));
    mkdir(dir.file("cut").c_str(), 0755);
    r = runVarnel({"-gif", dir.file("cut/m.gif"), "-seq", cutBig, "-record", "all"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Lecture du fichier s\xe9quence " + cutBig + " impossible : "),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(isGif(dir.file("cut/m-HUGLUT1.gif")));
    EXPECT_FALSE(exists(dir.file("cut/m-NOFEAT.gif")));
    EXPECT_EQ(r.out.find("Fin d'ex"), std::string::npos);
}

// A record with neither a feature table nor its "//" ends at its ORIGIN:
// the next record is not taken for a part of it.
TEST(RecordsRun, RecordWithoutFeaturesNorEndMarker)
{
    ScratchDir dir;
    const std::string file =
        dir.put("two.gb", "LOCUS       NOFEAT                   300 bp    DNA     linear\n"
                          "ACCESSION   X00001\n"
                          "ORIGIN\n"
                          "        1 acgtacgtac\n" +
                              readFile(dataFile("NC_005816.gb")));
    const std::string conf = dir.put("c.conf", "printCDS 1\n");
    RunResult first = runVarnel({"-gif", dir.file("a.gif"), "-seq", file, "-conf", conf});
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.err.find(remark(file, 1)), 0u) << first.err;
    EXPECT_EQ(first.out.find("Cds:"), std::string::npos) << first.out;
    RunResult all =
        runVarnel({"-gif", dir.file("maps.gif"), "-seq", file, "-conf", conf, "-record", "all"});
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_NE(all.out.find("Enregistrement 1 : NOFEAT\n"), std::string::npos) << all.out;
    EXPECT_NE(all.out.find("Enregistrement 2 : NC_005816\n"), std::string::npos) << all.out;
    EXPECT_TRUE(isGif(dir.file("maps-NC_005816.gif")));
}

// A locus name of any length is told cut to 80 characters.
TEST(RecordsRun, LongNameToldCut)
{
    ScratchDir dir;
    const std::string name(400, 'N');   // the LOCUS line holds at most 499 characters
    const std::string file =
        dir.put("long.gb", "LOCUS       " + name + " 300 bp    DNA     linear\nORIGIN\n//\n");
    RunResult all = runVarnel({"-gif", dir.file("maps.gif"), "-seq", file, "-record", "all"});
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_NE(all.out.find("Enregistrement 1 : " + name.substr(0, 80) + "\n"), std::string::npos)
        << all.out.substr(0, 300);
    EXPECT_LT(all.out.size(), 1000u);
}
