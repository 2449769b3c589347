// Whole runs on LOCUS lines as vector editors write them and on files
// whose LOCUS line comes after other lines; the title of a record without
// a locus name; the names keyword, from its value to the listing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "cli.h"
#include "cli_messages.h"
#include "varnel.h"

namespace {

using Names = std::vector<std::string>;

// A small record whose LOCUS line and head are given.
std::string record(const std::string& locus, const std::string& head = "")
{
    return locus + "\n" + head +
           "FEATURES             Location/Qualifiers\n"
           "     CDS             100..900\n"
           "                     /gene=\"abcD\"\n"
           "ORIGIN\n"
           "//\n";
}

std::string NamesError(const std::string& value)
{
    return " names attend des noms de qualificatifs (lettres, chiffres, _) s\xe9par\xe9s par des "
           "virgules, par exemple gene,label,locus_tag,product,note : \"" +
           value + "\"\n Erreur sur le fichier de configuration. \n";
}

// Runs the program on a GenBank text kept in dir under name; the GIF's
// bytes are kept.
struct Drawn {
    RunResult run;
    std::string gif;
};

Drawn draw(const ScratchDir& dir, const std::string& name, const std::string& text)
{
    const std::string seq = dir.put(name, text);
    const std::string gif = dir.file(name + ".gif");
    Drawn d;
    d.run = runVarnel({"-gif", gif, "-seq", seq});
    d.gif = readFile(gif);
    return d;
}

}   // namespace

// ---- the LOCUS line ---------------------------------------------------------

TEST(LocusRun, LocusLineWithoutLength)
{
    ScratchDir dir;
    for (const std::string& locus :
         {std::string("LOCUS       E.coli DERA                bp    DNA     circular"),
          std::string("LOCUS       NONAME"), std::string("LOCUS ")}) {
        SCOPED_TRACE(locus);
        const std::string seq = dir.put("x.gb", record(locus));
        const std::string gif = dir.file("x.gif");
        const std::string conf = dir.put("c.conf", "printCDS 1\n");
        // With a configuration file or without, the message is the GenBank
        // file's, not the configuration's.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"-gif", gif, "-seq", seq},
              std::vector<std::string>{"-gif", gif, "-seq", seq, "-conf", conf}}) {
            RunResult r = runVarnel(args);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "Ligne LOCUS sans longueur de s\xe9quence (un nombre suivi de bp ou "
                             "aa) :\n " +
                                 locus + "\nLecture du fichier s\xe9quence " + seq +
                                 " impossible\n");
            EXPECT_FALSE(exists(gif));
        }
    }
}

// A name with a blank, or no name: the length is read, the map drawn.
TEST(LocusRun, VectorEditorLocusLines)
{
    struct Case {
        const char* file;
        int grad;
    };
    for (const Case& c : {Case{"gb_vector_editor.gb", 110}, Case{"gb_locus_no_name.gb", 430}}) {
        SCOPED_TRACE(c.file);
        ScratchDir dir;
        const std::string gif = dir.file("m.gif");
        RunResult r = runVarnel({"-gif", gif, "-seq", dataFile(c.file)});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, gradRemark(c.grad));
        EXPECT_EQ(r.out, closing(gif));
        EXPECT_TRUE(isGif(gif));
    }
}

// Blank lines and an NCBI release header before LOCUS: the same map as
// the record alone.
TEST(LocusRun, LinesBeforeLocus)
{
    ScratchDir dir;
    const std::string plain = readFile(dataFile("NC_005816.gb"));
    const Drawn alone = draw(dir, "plain.gb", plain);
    ASSERT_EQ(alone.run.status, 0);
    for (const std::string& before :
         {std::string("\n\n"), std::string(" \t\r\n\n"),
          std::string("GBBCT1.SEQ          Genetic Sequence Data Bank\n"
                      "                          February 15 2007\n\n"
                      "                NCBI-GenBank Flat File Release 158.0\n\n")}) {
        const Drawn d = draw(dir, "headed.gb", before + plain);
        EXPECT_EQ(d.run.status, 0);
        EXPECT_EQ(d.run.err, alone.run.err);
        EXPECT_EQ(d.gif, alone.gif);
    }
    const std::string gif = dir.file("release.gif");
    RunResult r = runVarnel({"-gif", gif, "-seq", dataFile("gb_release_header.seq")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, gradRemark(210));
    EXPECT_TRUE(isGif(gif));
}

// ---- the title of a record without a locus name -----------------------------
// A title is seen through the picture: two runs that differ only by the
// text of their title write the same GIF exactly when the titles are the
// same.

TEST(LocusRun, TitleWithoutLocusNameUsesTheAccession)
{
    ScratchDir dir;
    const Drawn named = draw(dir, "named.gb", record("LOCUS       PX123456 1000 bp DNA circular"));
    const Drawn other = draw(dir, "other.gb", record("LOCUS       PX123457 1000 bp DNA circular"));
    const Drawn unnamed =
        draw(dir, "unnamed.gb",
             record("LOCUS              1000 bp DNA circular", "ACCESSION   PX123456 PX000001\n"));
    ASSERT_EQ(named.run.status, 0);
    EXPECT_EQ(unnamed.run.status, 0);
    EXPECT_EQ(unnamed.run.err, named.run.err);
    EXPECT_EQ(unnamed.gif, named.gif);
    EXPECT_NE(other.gif, named.gif);   // the title shows in the picture
    // The name, when there is one, goes before the accession.
    const Drawn both =
        draw(dir, "both.gb",
             record("LOCUS       PX123456 1000 bp DNA circular", "ACCESSION   PX123457\n"));
    EXPECT_EQ(both.gif, named.gif);
}

TEST(LocusRun, TitleWithoutLocusNameNorAccessionUsesTheFileName)
{
    ScratchDir dir;
    const Drawn named = draw(dir, "dera.gb", record("LOCUS       dera.gb 1000 bp DNA linear"));
    ASSERT_EQ(named.run.status, 0);
    for (const std::string& head :
         {std::string(""), std::string("ACCESSION   \n"), std::string("ACCESSION   .\n")}) {
        SCOPED_TRACE(head);
        ScratchDir sub;   // another directory: only the last part of the path is used
        const Drawn unnamed = draw(sub, "dera.gb", record("LOCUS     1000 bp DNA linear", head));
        EXPECT_EQ(unnamed.run.status, 0);
        EXPECT_EQ(unnamed.gif, named.gif);
    }
}

// ---- the names keyword --------------------------------------------------------

TEST(NamesKeyword, ValuesRead)
{
    struct Case {
        const char* value;
        Names names;   // empty: refused
    };
    const Case cases[] = {
        {" gene,label,locus_tag,product,note", {"gene", "label", "locus_tag", "product", "note"}},
        {"label", {"label"}},
        {" label , gene\t", {"label", "gene"}},
        {"\tlocus_tag,gene\r", {"locus_tag", "gene"}},
        {"standard_name,EC_number,gene2", {"standard_name", "EC_number", "gene2"}},
        {"gene,gene", {"gene", "gene"}},
        {"", {}},
        {"   ", {}},
        {",", {}},
        {"gene,", {}},
        {",gene", {}},
        {"gene,,label", {}},
        {"gene label", {}},
        {"gene;label", {}},
        {"/gene", {}},
        {"gene # the genes", {}},
        {"g\xe8ne", {}},
        {"label-1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Names names = {"kept"};
        EXPECT_EQ(LireNoms(c.value, names), !c.names.empty());
        EXPECT_EQ(names, c.names.empty() ? Names{"kept"} : c.names);
    }
}

TEST(NamesKeyword, ReadAheadOfTheSequence)
{
    struct Case {
        const char* what;
        std::string conf;
        int result;
        Names names;
        std::string err;
    };
    const Case cases[] = {
        {"none", "bpl 500\nprintCDS 1\n", 0, {}, ""},
        {"one line", "bpl 500\nnames label,gene\nprintCDS 1\n", 0, {"label", "gene"}, ""},
        {"the last line", "names label\nnames product,note\n", 0, {"product", "note"}, ""},
        {"a comment", "# names label\n", 0, {}, ""},
        {"a title's next line is the title", "title\nnames label\n", 0, {}, ""},
        {"after an unknown word, nothing", "Bpl 500\nnames label\n", 0, {}, ""},
        {"start and stop are not checked", "stop 9\nstart 50\nnames label\n", 0, {"label"}, ""},
        {"malformed", "bpl 500\nnames label;gene\n", 1, {}, NamesError(" label;gene")},
        {"malformed, then a good one", "names ,\nnames label\n", 1, {}, NamesError(" ,")},
        {"empty", "names\n", 1, {}, NamesError("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.conf);
        Names names;
        std::string err;
        int result;
        {
            CerrCapture capture;
            result = LireNomsConfig(in, names);
            err = capture.str();
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(err, c.err);
    }
}

TEST(NamesKeyword, ReadWithTheRestOfTheConfiguration)
{
    int config[ConfigCount];
    for (int i = 0; i < ConfigCount; ++i)
        config[i] = ConfigDefaults[i];
    config[cfg::stop] = 1000;
    int titleFlag = 0;
    char title[TitleLength + 1] = "X Physical Map.";
    Names names;
    std::istringstream in("bpl 500\nnames label,gene\nprintCDS 1\n");
    EXPECT_EQ(LireConfig(in, config, titleFlag, title, &names), 0);
    EXPECT_EQ(names, (Names{"label", "gene"}));
    EXPECT_EQ(config[cfg::bpl], 500);
    EXPECT_EQ(config[cfg::printCDS], 1);

    // Without a list to fill, the line is still checked.
    std::istringstream good("names label\nwidth 300\n");
    EXPECT_EQ(LireConfig(good, config, titleFlag, title), 0);
    EXPECT_EQ(config[cfg::width], 300);
    std::istringstream bad("names label gene\nwidth 200\n");
    std::string err;
    {
        CerrCapture capture;
        EXPECT_EQ(LireConfig(bad, config, titleFlag, title), 1);
        err = capture.str();
    }
    EXPECT_EQ(err, NamesError(" label gene"));
    EXPECT_EQ(config[cfg::width], 300);   // the reading stopped at the bad line
}

TEST(NamesKeyword, ListingOfTheSettings)
{
    std::vector<int> c(ConfigDefaults, ConfigDefaults + ConfigCount);
    std::ostringstream plain, none, empty, listed;
    Printoptions(c.data(), 0.0, plain);
    Printoptions(c.data(), 0.0, none, nullptr);
    const Names noNames, someNames = {"gene", "label", "product"};
    Printoptions(c.data(), 0.0, empty, &noNames);
    Printoptions(c.data(), 0.0, listed, &someNames);
    EXPECT_EQ(none.str(), plain.str());
    EXPECT_EQ(empty.str(), plain.str());
    std::string expected = plain.str();
    const std::string seuil = "  seuil 0\n";
    expected.insert(expected.size() - seuil.size(), "          names gene,label,product\n");
    EXPECT_EQ(listed.str(), expected);
}

// Through the program: the listing of the coding sequences of the cloning
// vector, whose bla gene is labelled only.
TEST(NamesKeyword, ListingThroughTheProgram)
{
    ScratchDir dir;
    const std::string gif = dir.file("m.gif");
    const std::string head = "\n";   // the listing's lines come before the closing lines
    struct Case {
        std::string conf;
        std::string listing;
    };
    const Case cases[] = {
        {"printCDS 1\n", "        Cds: araC                1082-   1960  sens -1 fonction 0\n"
                         "        Cds:                     2867-   3730  sens  1 fonction 0\n"},
        {"printCDS 1\nnames gene,note\n",
         "        Cds: araC                1082-   1960  sens -1 fonction 0\n"
         "        Cds:                     2867-   3730  sens  1 fonction 0\n"},
        {"printCDS 1\nnames gene,label,locus_tag,product,note\n",
         "        Cds: araC                1082-   1960  sens -1 fonction 0\n"
         "        Cds: AP(R)               2867-   3730  sens  1 fonction 0\n"},
        {"names note,label\nprintCDS 1\n",
         "        Cds: araC                1082-   1960  sens -1 fonction 0\n"
         "        Cds: AP(R)               2867-   3730  sens  1 fonction 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conf);
        const std::string conf = dir.put("c.conf", c.conf);
        RunResult r = runVarnel({"-gif", gif, "-seq", dataFile("pBAD30.gb"), "-conf", conf});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.listing + closing(gif));
    }
    // The configuration of the test data, on an export of ApE.
    RunResult r = runVarnel(
        {"-gif", gif, "-seq", dataFile("gb_vector_editor.gb"), "-conf", dataFile("conf_names")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "        Cds: deoC                  51-    830  sens  1 fonction 0\n" + closing(gif));
}

TEST(NamesKeyword, MalformedValueEndsTheRun)
{
    ScratchDir dir;
    const std::string gif = dir.file("m.gif");
    const std::string notGenBank = dir.put("x.fa", ">x\nacgt\n");
    for (const std::string& value : {std::string(" gene,,label"), std::string(""),
                                     std::string(" gene label"), std::string(" g\xe8ne")}) {
        SCOPED_TRACE(value);
        const std::string conf = dir.put("c.conf", "printCDS 1\nnames" + value + "\n");
        RunResult r = runVarnel({"-gif", gif, "-seq", dataFile("pBAD30.gb"), "-conf", conf});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, NamesError(value));
        EXPECT_FALSE(exists(gif));
        // It is read before the GenBank file, whose failure is then not seen.
        RunResult first = runVarnel({"-gif", gif, "-seq", notGenBank, "-conf", conf});
        EXPECT_EQ(first.status, 1);
        EXPECT_EQ(first.err, NamesError(value));
    }
}

// Without a GenBank file there is nothing to name: the line is checked and
// has no effect.
TEST(NamesKeyword, ResultsFileAlone)
{
    ScratchDir dir;
    const std::string gif = dir.file("m.gif");
    const std::string z = dir.put("z.txt", "T#\n5\n1 0 2 2 0\nN 0 0\n0\n"
                                           "0.9 0.1\n0.8 0.2\n0.3 0.7\n0.4 0.6\n0.9 0.1\n");
    const std::string plainConf = dir.put("p.conf", "dessinPr 0\n");
    const std::string namesConf = dir.put("n.conf", "dessinPr 0\nnames label\n");
    RunResult plain = runVarnel({"-gif", gif, "-zorv", z, "-conf", plainConf});
    const std::string plainGif = readFile(gif);
    RunResult named = runVarnel({"-gif", gif, "-zorv", z, "-conf", namesConf});
    EXPECT_EQ(named.status, plain.status);
    EXPECT_EQ(named.err, plain.err);
    EXPECT_EQ(readFile(gif), plainGif);
    const std::string badConf = dir.put("b.conf", "names ;\n");
    RunResult bad = runVarnel({"-gif", gif, "-zorv", z, "-conf", badConf});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, NamesError(" ;"));
}

// A configuration file that cannot be read is reported where it always
// was, after the GenBank file.
TEST(NamesKeyword, UnreadableConfigurationStillReportedAfterTheSequence)
{
    ScratchDir dir;
    const std::string missing = dir.file("absent.conf");
    const std::string notGenBank = dir.put("x.fa", ">x\nacgt\n");
    RunResult r = runVarnel({"-gif", dir.file("m.gif"), "-seq", notGenBank, "-conf", missing});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Ce n'est pas un fichier GenBank\nLecture du fichier s\xe9quence " +
                         notGenBank + " impossible\n");
    RunResult r2 =
        runVarnel({"-gif", dir.file("m.gif"), "-seq", dataFile("pBAD30.gb"), "-conf", missing});
    EXPECT_EQ(r2.status, 1);
    EXPECT_EQ(r2.err, "Lecture du fichier de configuration " + missing + " impossible\n");
}
