// The map in several formats from one run: -o FILE (the format told by its
// extension), -scale, -transparent and -link on the command line, the
// files each run leaves, and what it says. The formats' own drawing is
// tested with the image library; here, the runs as a user makes them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_messages.h"
#include "files.h"
#include "gif.h"

namespace {

using support::filesOf;

const std::string Seq = std::string(EXAMPLES_DIR) + "/NC_005816.gb";
const std::string Zorv = std::string(EXAMPLES_DIR) + "/NC_005816.zorv";

std::string announce(const std::string& format, const std::string& file)
{
    return "\n*** Cr\351ation de l'image r\xe9sultat au format " + format + ": fichier " + file +
           "\n";
}

// The colour of a pixel as red, green and blue, whatever the image's kind.
unsigned rgbAt(gdImagePtr im, int x, int y)
{
    const int c = gdImageGetPixel(im, x, y);
    return (static_cast<unsigned>(gdImageRed(im, c)) << 16) |
           (static_cast<unsigned>(gdImageGreen(im, c)) << 8) |
           static_cast<unsigned>(gdImageBlue(im, c));
}

bool hasTool(const char* name)
{
    return runProgram("/bin/sh", {"-c", std::string("command -v ") + name}).status == 0;
}

}   // namespace

// ---- Options -------------------------------------------------------------------

TEST(OutputFormats, OptionErrorsEndTheRunBeforeAnythingIsWritten)
{
    ScratchDir dir;
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    };
    const std::string unknown = "Format inconnu pour le fichier de sortie ";
    const std::string ext = " : son extension doit \xeatre .gif, .png, .svg ou .pdf\n";
    const std::string scale =
        "L'\351chelle de l'option -scale doit \xeatre un nombre de 1 \xe0 8 : ";
    const std::vector<Case> cases = {
        {"unknown extension", {"-o", dir.file("map.jpg")}, unknown + dir.file("map.jpg") + ext},
        {"no extension", {"-o", dir.file("map")}, unknown + dir.file("map") + ext},
        {"extension alone", {"-o", dir.file(".svg")}, unknown + dir.file(".svg") + ext},
        {"second -o wrong",
         {"-o", dir.file("a.svg"), "-o", dir.file("b.tiff")},
         unknown + dir.file("b.tiff") + ext},
        {"scale 0", {"-o", dir.file("a.png"), "-scale", "0"}, scale + "0\n"},
        {"scale 9", {"-o", dir.file("a.png"), "-scale", "9"}, scale + "9\n"},
        {"scale 8.5", {"-o", dir.file("a.png"), "-scale", "8.5"}, scale + "8.5\n"},
        {"scale not a number", {"-o", dir.file("a.png"), "-scale", "4x"}, scale + "4x\n"},
        {"scale empty", {"-o", dir.file("a.png"), "-scale", ""}, scale + "\n"},
        {"scale nan", {"-o", dir.file("a.png"), "-scale", "nan"}, scale + "nan\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-seq", Seq});
        const RunResult r = runVarnel(args);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.err, c.err) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_TRUE(filesOf(dir.path()).empty()) << c.name;
    }
}

TEST(OutputFormats, ScalesAccepted)
{
    ScratchDir dir;
    for (const char* k : {"1", "2.5", "8", "4.0"}) {
        const RunResult r = runVarnel({"-o", dir.file("a.png"), "-scale", k, "-seq", Seq});
        EXPECT_EQ(r.status, 0) << k << r.err;
    }
}

// -o names a map's file as -gif does: an input, or another output, is
// refused before anything is written.
TEST(OutputFormats, OutputsThatAreInputsOrOneAnotherAreRefused)
{
    ScratchDir dir;
    // An input whose name is that of an output format.
    const std::string seq = dir.put("in.svg", readFile(Seq));
    const std::string svg = dir.file("m.svg");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"-o", seq, "-seq", seq},
         "Le fichier " + seq + " de l'option -o est aussi le fichier " + seq +
             " de l'option -seq : il serait \351cras\351 par la sortie\n"},
        {{"-gif", dir.file("m.gif"), "-o", dir.file("m.gif"), "-seq", seq},
         "Le fichier " + dir.file("m.gif") + " de l'option -o est aussi le fichier " +
             dir.file("m.gif") + " de l'option -gif : une sortie \351craserait l'autre\n"},
        {{"-o", svg, "-o", dir.file("./m.svg"), "-seq", seq},
         "Le fichier " + dir.file("./m.svg") + " de l'option -o est aussi le fichier " + svg +
             " de l'option -o : une sortie \351craserait l'autre\n"},
    };
    for (const Case& c : cases) {
        writeFile(dir.file("m.gif"), "earlier");
        const RunResult r = runVarnel(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(readFile(seq), readFile(Seq));
        EXPECT_EQ(readFile(dir.file("m.gif")), "earlier");
        EXPECT_FALSE(exists(svg));
    }
}

// ---- Files written ---------------------------------------------------------------

// -o with a .gif file gives the bytes of -gif; every file of a run comes
// from the one drawing, each announced on the standard output in order.
TEST(OutputFormats, EveryFormatFromOneRun)
{
    ScratchDir dir;
    const RunResult alone = runVarnel({"-gif", dir.file("alone.gif"), "-seq", Seq});
    ASSERT_EQ(alone.status, 0) << alone.err;
    const std::vector<std::string> files = {"m.gif", "m.PNG", "m.svg", "m.pdf", "m2.gif"};
    const RunResult r =
        runVarnel({"-gif", dir.file("m.gif"), "-o", dir.file("m.PNG"), "-o", dir.file("m.svg"),
                   "-o", dir.file("m.pdf"), "-o", dir.file("m2.gif"), "-seq", Seq});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, alone.err);
    EXPECT_EQ(readFile(dir.file("m.gif")), readFile(dir.file("alone.gif")));
    EXPECT_EQ(readFile(dir.file("m2.gif")), readFile(dir.file("alone.gif")));
    const std::string said =
        announce("GIF", dir.file("m.gif")) + announce("PNG", dir.file("m.PNG")) +
        announce("SVG", dir.file("m.svg")) + announce("PDF", dir.file("m.pdf")) +
        announce("GIF", dir.file("m2.gif"));
    EXPECT_NE(r.out.find(said + "\n*** Fin d'ex\351cution\n"), std::string::npos) << r.out;
    EXPECT_EQ(readFile(dir.file("m.svg")).compare(0, 5, "<?xml"), 0);
    EXPECT_EQ(readFile(dir.file("m.pdf")).compare(0, 5, "%PDF-"), 0);
    EXPECT_EQ(filesOf(dir.path()),
              std::set<std::string>({"alone.gif", "m.gif", "m.PNG", "m.svg", "m.pdf", "m2.gif"}));
}

// The PNG at scale 1 has the GIF's pixels on an opaque white ground (or
// the GIF's transparent one with -transparent); at scale 4 it is four
// times the size, drawn again.
TEST(OutputFormats, PngAtScaleOneIsTheGifsPixels)
{
    ScratchDir dir;
    const RunResult r = runVarnel({"-gif", dir.file("m.gif"), "-o", dir.file("m.png"), "-o",
                                   dir.file("t.png"), "-seq", Seq, "-zorv", Zorv});
    ASSERT_EQ(r.status, 0) << r.err;
    GdImage gif = readGif(dir.file("m.gif"));
    GdImage png = readPng(dir.file("m.png"));
    ASSERT_TRUE(gif && png);
    ASSERT_EQ(gdImageSX(png.get()), gdImageSX(gif.get()));
    ASSERT_EQ(gdImageSY(png.get()), gdImageSY(gif.get()));
    long differing = 0;
    for (int y = 0; y < gdImageSY(gif.get()); ++y)
        for (int x = 0; x < gdImageSX(gif.get()); ++x)
            differing += rgbAt(gif.get(), x, y) != rgbAt(png.get(), x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(gdImageGetTransparent(png.get()), -1);

    const RunResult t = runVarnel({"-o", dir.file("t.png"), "-transparent", "-seq", Seq});
    ASSERT_EQ(t.status, 0) << t.err;
    GdImage clear = readPng(dir.file("t.png"));
    ASSERT_TRUE(clear);
    EXPECT_EQ(gdImageGetTransparent(clear.get()), 0);

    const RunResult big =
        runVarnel({"-o", dir.file("big.png"), "-scale", "4", "-seq", Seq, "-zorv", Zorv});
    ASSERT_EQ(big.status, 0) << big.err;
    GdImage four = readPng(dir.file("big.png"));
    ASSERT_TRUE(four);
    EXPECT_EQ(gdImageSX(four.get()), 4 * gdImageSX(gif.get()));
    EXPECT_EQ(gdImageSY(four.get()), 4 * gdImageSY(gif.get()));
    // Opaque white where the map has nothing (its top left corner).
    EXPECT_EQ(rgbAt(four.get(), 0, 0), 0xFFFFFFu);
}

// The SVG names every feature drawn in a tooltip and, with -link, makes it
// a link whose fields are the feature's.
TEST(OutputFormats, SvgTooltipsAndLinks)
{
    ScratchDir dir;
    const std::string gb = dir.put("two.gb", "LOCUS       TWO 2000 bp    DNA     circular\n"
                                             "ACCESSION   AB000001\n"
                                             "FEATURES             Location/Qualifiers\n"
                                             "     CDS             100..400\n"
                                             "                     /gene=\"dnaA\"\n"
                                             "     CDS             complement(900..1500)\n"
                                             "                     /gene=\"r&d <b>\"\n"
                                             "ORIGIN\n//\n");
    const RunResult r =
        runVarnel({"-o", dir.file("m.svg"), "-link",
                   "https://example.org/{accession}/{name}?at={start}-{stop}{strand}", "-seq", gb});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string svg = readFile(dir.file("m.svg"));
    EXPECT_NE(svg.find("<title>Cds dnaA 100..400 brin +</title>"), std::string::npos);
    EXPECT_NE(svg.find("<title>Cds r&amp;d &lt;b&gt; 900..1500 brin -</title>"), std::string::npos);
    EXPECT_NE(svg.find("https://example.org/AB000001/dnaA?at=100-400%2B"), std::string::npos);
    EXPECT_NE(svg.find("https://example.org/AB000001/r%26d%20%3Cb%3E?at=900-1500-"),
              std::string::npos);
    if (hasTool("xmllint")) {
        const RunResult lint =
            runProgram("/bin/sh", {"-c", "xmllint --noout \"$1\"", "sh", dir.file("m.svg")});
        EXPECT_EQ(lint.status, 0) << lint.err;
    }
}

// -record all with -o: each record in each format, named as the GIF's.
TEST(OutputFormats, EveryRecordInEveryFormat)
{
    ScratchDir dir;
    const std::string one = "LOCUS       ONE 500 bp    DNA\nFEATURES             "
                            "Location/Qualifiers\n     CDS             10..200\nORIGIN\n//\n";
    const std::string two = "LOCUS       TWO 800 bp    DNA\nFEATURES             "
                            "Location/Qualifiers\n     CDS             30..600\nORIGIN\n//\n";
    const std::string gb = dir.put("two.gb", one + two);
    const RunResult r = runVarnel(
        {"-o", dir.file("maps.svg"), "-o", dir.file("maps.png"), "-seq", gb, "-record", "all"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(filesOf(dir.path()), std::set<std::string>({"two.gb", "maps-ONE.svg", "maps-ONE.png",
                                                          "maps-TWO.svg", "maps-TWO.png"}));
}

// ---- Files that cannot be written ----------------------------------------------

// A file in a missing directory: said with its name, status 1, and the
// other files of the run not replaced.
TEST(OutputFormats, UnwritableOutputLeavesTheEarlierFiles)
{
    ScratchDir dir;
    const std::string earlier = dir.put("m.gif", "earlier map");
    for (const char* name : {"none/m.svg", "none/m.pdf", "none/m.png"}) {
        const RunResult r =
            runVarnel({"-gif", earlier, "-o", dir.file(name), "-scale", "2", "-seq", Seq});
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_NE(r.err.find(dir.file(name) + " impossible\n"), std::string::npos)
            << name << ": " << r.err;
        EXPECT_EQ(readFile(earlier), "earlier map") << name;
        EXPECT_EQ(filesOf(dir.path()), std::set<std::string>({"m.gif"})) << name;
    }
}

// A full file system under each format: the earlier file stays whole and
// no temporary file is left (a tmpfs of a mount namespace of the run's
// own; skipped where one cannot be made).
TEST(OutputFormats, FullFileSystemKeepsTheEarlierFile)
{
    for (const char* name : {"m.svg", "m.pdf", "m.png"}) {
        ScratchDir dir;
        const std::string script =
            "mkdir \"$1/full\" && mount -t tmpfs -o size=8k none \"$1/full\" || exit 99\n"
            "printf 'earlier map' > \"$1/full/$5\"\n"
            "\"$2\" -o \"$1/full/$5\" -scale 4 -seq \"$3\" -zorv \"$4\"\n"
            "status=$?\n"
            "cp \"$1/full/$5\" \"$1\" && ls -A \"$1/full\" > \"$1/list\"\n"
            "exit $status\n";
        const RunResult r =
            runProgram("/usr/bin/unshare", {"-m", "/bin/sh", "-c", script, "sh", dir.path(),
                                            varnelBin(), Seq, Zorv, name});
        if (r.status == 99 || r.status == 127 || (r.status == 1 && r.out.empty()))
            GTEST_SKIP() << "no private tmpfs here: " << r.err;
        EXPECT_EQ(r.status, 1) << name;
        const std::string said = "\n\311criture du fichier image " +
                                 dir.file(std::string("full/") + name) + " impossible\n";
        ASSERT_GE(r.err.size(), said.size()) << name;
        EXPECT_EQ(r.err.substr(r.err.size() - said.size()), said) << name;
        EXPECT_EQ(readFile(dir.file(name)), "earlier map") << name;
        EXPECT_EQ(readFile(dir.file("list")), std::string(name) + "\n") << name;
    }
}

// ---- Titles in UTF-8 ---------------------------------------------------------------

// A title written in UTF-8 draws in the GIF as the same title written in
// Latin-1; the SVG holds it in UTF-8 either way. A title with a character
// Latin-1 does not have keeps its bytes in the GIF, as it always did, and
// shows as written in the SVG.
TEST(OutputFormats, TitlesInLatin1AndUtf8)
{
    ScratchDir dir;
    const std::string latin1 = dir.put("l.conf", "title G\xe9nome de Yersinia\n");
    const std::string utf8 = dir.put("u.conf", "title G\xc3\xa9nome de Yersinia\n");
    const std::string greek = dir.put("g.conf", "title \xce\xb1-h\xc3\xa9lices\n");
    for (const auto& run :
         std::vector<std::vector<std::string>>{{"l", latin1}, {"u", utf8}, {"g", greek}}) {
        const RunResult r = runVarnel({"-gif", dir.file(run[0] + ".gif"), "-o",
                                       dir.file(run[0] + ".svg"), "-seq", Seq, "-conf", run[1]});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    EXPECT_EQ(readFile(dir.file("u.gif")), readFile(dir.file("l.gif")));
    EXPECT_NE(readFile(dir.file("u.svg")).find(">G\xc3\xa9nome de Yersinia<"), std::string::npos);
    EXPECT_NE(readFile(dir.file("l.svg")).find(">G\xc3\xa9nome de Yersinia<"), std::string::npos);
    EXPECT_NE(readFile(dir.file("g.svg")).find(">\xce\xb1-h\xc3\xa9lices<"), std::string::npos);
}

// A read-only place (a tmpfs mounted again read-only, in a mount namespace
// of the run's own): every format is said with its file's name, status 1,
// and the earlier file stays as it was.
TEST(OutputFormats, ReadOnlyPlaceKeepsTheEarlierFile)
{
    for (const char* name : {"m.gif", "m.svg", "m.pdf", "m.png"}) {
        ScratchDir dir;
        const std::string script =
            "mkdir \"$1/ro\" && mount -t tmpfs none \"$1/ro\" || exit 99\n"
            "printf 'earlier map' > \"$1/ro/$4\" && mount -o remount,ro \"$1/ro\" || exit 99\n"
            "\"$2\" -o \"$1/ro/$4\" -seq \"$3\"\n"
            "status=$?\n"
            "cp \"$1/ro/$4\" \"$1\" && ls -A \"$1/ro\" > \"$1/list\"\n"
            "exit $status\n";
        const RunResult r = runProgram("/usr/bin/unshare", {"-m", "/bin/sh", "-c", script, "sh",
                                                            dir.path(), varnelBin(), Seq, name});
        if (r.status == 99 || r.status == 127)
            GTEST_SKIP() << "no private tmpfs here: " << r.err;
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_NE(r.err.find(" du fichier image " + dir.file(std::string("ro/") + name) +
                             " impossible\n"),
                  std::string::npos)
            << name << ": " << r.err;
        EXPECT_EQ(readFile(dir.file(name)), "earlier map") << name;
        EXPECT_EQ(readFile(dir.file("list")), std::string(name) + "\n") << name;
    }
}

// ---- Every feature and every text in the vector formats ------------------------

namespace {

// The texts of the <text> elements of an SVG document, unescaped.
std::vector<std::string> svgTexts(const std::string& svg)
{
    std::vector<std::string> texts;
    for (size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at)) {
        const size_t from = svg.find('>', at) + 1;
        const size_t to = svg.find("</text>", from);
        std::string t = svg.substr(from, to - from);
        for (const auto& e : std::vector<std::pair<std::string, std::string>>{
                 {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
            for (size_t p = t.find(e.first); p != std::string::npos; p = t.find(e.first, p + 1))
                t.replace(p, e.first.size(), e.second);
        texts.push_back(t);
        at = to;
    }
    return texts;
}

size_t countOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}   // namespace

// On a real map of many features (NC_000932, its tRNAs and spliced
// genes): the SVG has one tooltip for each feature drawn, as many as the
// listing of every kind has lines; every text of the map is in the PDF's
// text (pdftotext) as in the SVG.
TEST(OutputFormats, EveryFeatureAndTextInTheVectorFormats)
{
    ScratchDir dir;
    const std::string conf = dir.put("all.conf", "printF 1\nprintCDS 1\nprintmRNA 1\nprinttRNA 1\n"
                                                 "printrRNA 1\nprintR 1\nwidth 1200\n");
    const RunResult r = runVarnel({"-o", dir.file("m.svg"), "-o", dir.file("m.pdf"), "-seq",
                                   dataFile("NC_000932.gb"), "-conf", conf});
    ASSERT_EQ(r.status, 0) << r.err;
    size_t listed = 0;
    for (const char* word : {"       Cds: ", "      mRNA: ", "      tRNA: ", "      rRNA: ",
                             "    Repeat: ", "  Promoter: ", "Terminator: "})
        listed += countOf(r.out, word);
    const std::string svg = readFile(dir.file("m.svg"));
    ASSERT_GT(listed, 100u);
    EXPECT_EQ(countOf(svg, "<g class=\"feature\">\n<title>"), listed);

    if (!hasTool("pdftotext"))
        GTEST_SKIP() << "no pdftotext";
    const RunResult text =
        runProgram("/bin/sh", {"-c", "pdftotext -raw \"$1\" -", "sh", dir.file("m.pdf")});
    ASSERT_EQ(text.status, 0) << text.err;
    std::string squeezed;   // the PDF's text without its blanks and line ends
    for (char c : text.out)
        if (c != ' ' && c != '\n' && c != '\f')
            squeezed += c;
    const std::vector<std::string> texts = svgTexts(svg);
    ASSERT_FALSE(texts.empty());
    for (std::string t : texts) {
        t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
        EXPECT_NE(squeezed.find(t), std::string::npos) << t;
    }
}

// A PNG past what cairo draws (32767 pixels a side) is said with its size
// before anything is written; the SVG of the same map is written.
TEST(OutputFormats, PngTooLargeIsSaid)
{
    ScratchDir dir;
    const std::string gb = dir.put("x.gb", "LOCUS       X 1000 bp    DNA\nFEATURES             "
                                           "Location/Qualifiers\nORIGIN\n//\n");
    const std::string conf = dir.put("tall.conf", "width 1200\nnlig 10\nys 2000\n");
    RunResult r = runVarnel({"-o", dir.file("m.png"), "-scale", "8", "-seq", gb, "-conf", conf});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("\nCr\351ation de l'image " + dir.file("m.png") + " impossible ("),
              std::string::npos)
        << r.err;
    EXPECT_EQ(filesOf(dir.path()), std::set<std::string>({"x.gb", "tall.conf"}));
    r = runVarnel({"-o", dir.file("m.svg"), "-scale", "8", "-seq", gb, "-conf", conf});
    EXPECT_EQ(r.status, 0) << r.err;
}

// Outputs that would be one file with -record all are said for each
// record, which is not drawn; more -o than a run can keep safe are
// refused; a link carries a Latin-1 name in UTF-8.
TEST(OutputFormats, OutputLimitsAndEncodings)
{
    ScratchDir dir;
    const std::string one = "LOCUS       ONE 500 bp    DNA\nFEATURES             "
                            "Location/Qualifiers\n     CDS             10..200\n"
                            "                     /gene=\"r\xe9p\"\nORIGIN\n//\n";
    const std::string gb = dir.put("one.gb", one + one);
    RunResult r = runVarnel(
        {"-gif", dir.file("m.png"), "-o", dir.file("m.png"), "-seq", gb, "-record", "all"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Le fichier " + dir.file("m-ONE.png") +
                         " de l'option -o est aussi le fichier " + dir.file("m-ONE.png") +
                         " de l'option -gif : une sortie \351craserait l'autre\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(filesOf(dir.path()), std::set<std::string>({"one.gb"}));

    std::vector<std::string> many;
    for (int i = 0; i < 33; ++i)
        many.insert(many.end(), {"-o", dir.file("m" + std::to_string(i) + ".svg")});
    many.insert(many.end(), {"-seq", gb});
    r = runVarnel(many);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Trop de fichiers de sortie : au plus 32 options -o\n");
    many.erase(many.begin(), many.begin() + 2);
    r = runVarnel(many);
    EXPECT_EQ(r.status, 0) << r.err;

    r = runVarnel({"-o", dir.file("l.svg"), "-link", "https://x/{name}", "-seq", gb});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(readFile(dir.file("l.svg")).find("https://x/r%C3%A9p"), std::string::npos);
}
