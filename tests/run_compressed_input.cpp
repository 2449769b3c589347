// The GenBank file as it comes: gzip-compressed (one member or several),
// on standard input with -seq -, with a byte-order mark, with CR-only line
// ends. Each gives the map, listing and messages of the plain file; damaged
// compressed data ends the run with a message naming the file and writes
// no image; a sequence read from standard input leaves no answer there for
// the size question of a very large map.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_messages.h"
#include "gzip.h"

namespace {

const std::string ListAll = "printCDS 1\nprintmRNA 1\nprinttRNA 1\nprintrRNA 1\nprintR 1\n"
                            "printF 1\n";

std::string replaceAll(std::string s, const std::string& from, const std::string& to)
{
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
        s.replace(at, from.size(), to);
    return s;
}

// Every line end made a lone CR.
std::string crOnly(const std::string& text)
{
    return replaceAll(replaceAll(text, "\r\n", "\n"), "\n", "\r");
}

// The program run with its sequence piped on standard input by cat.
RunResult runFromPipe(const std::string& seqFile, const std::vector<std::string>& args)
{
    std::vector<std::string> sh = {"-c", "cat \"$0\" | exec \"$@\"", seqFile, varnelBin(), "-seq",
                                   "-"};
    sh.insert(sh.end(), args.begin(), args.end());
    return runProgram("/bin/sh", sh);
}

}   // namespace

TEST(CompressedInput, SameMapWhateverTheWayTheFileComes)
{
    struct Variant {
        const char* name;
        std::string (*bytes)(const std::string& text);
        bool piped;
    };
    const Variant variants[] = {
        {"gzip", [](const std::string& t) { return gzipBytes(t); }, false},
        {"two gzip members",
         [](const std::string& t) {
             return gzipBytes(t.substr(0, t.size() / 3)) + gzipBytes(t.substr(t.size() / 3));
         },
         false},
        {"byte-order mark", [](const std::string& t) { return "\xef\xbb\xbf" + t; }, false},
        {"CR-only line ends", crOnly, false},
        {"gzip of a marked CR-only file",
         [](const std::string& t) { return gzipBytes("\xef\xbb\xbf" + crOnly(t)); }, false},
        {"standard input", [](const std::string& t) { return t; }, true},
        {"gzip on standard input", [](const std::string& t) { return gzipBytes(t); }, true},
    };
    ScratchDir dir;
    const std::string gif = dir.file("map.gif"), conf = dir.put("conf", ListAll);
    for (const char* file : {"NC_005816.gb", "pBAD30.gb", "BG_plasmid.gbk"}) {
        const std::string text = readFile(dataFile(file));
        const RunResult plain = runVarnel({"-gif", gif, "-seq", dataFile(file), "-conf", conf});
        ASSERT_EQ(plain.status, 0) << file << plain.err;
        const std::string plainGif = readFile(gif);
        ASSERT_TRUE(isGif(gif));
        for (const Variant& v : variants) {
            SCOPED_TRACE(std::string(file) + ", " + v.name);
            std::remove(gif.c_str());
            const std::string seq = dir.put("seq.bin", v.bytes(text));
            const std::vector<std::string> args = {"-gif", gif, "-conf", conf};
            RunResult r = v.piped ? runFromPipe(seq, args)
                                  : runVarnel({"-gif", gif, "-seq", seq, "-conf", conf});
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out, plain.out);
            EXPECT_EQ(r.err, plain.err);
            EXPECT_TRUE(readFile(gif) == plainGif);
        }
    }
}

// Damaged compressed data, wherever it lies (among the features, or in the
// sequence after them, which the map does not need): the message names the
// file, the status is 1, and no image is made; one already there is left
// as it was.
TEST(CompressedInput, DamagedFileWritesNoImage)
{
    const std::string gz = gzipBytes(readFile(dataFile("NC_005816.gb")));
    std::string badSum = gz;
    badSum[gz.size() - 6] = static_cast<char>(badSum[gz.size() - 6] ^ 1);
    const std::string truncated = " impossible : donn\xe9"
                                  "es compress\xe9"
                                  "es (gzip) tronqu\xe9"
                                  "es\n",
                      corrupt = " impossible : donn\xe9"
                                "es compress\xe9"
                                "es (gzip) corrompues\n";
    struct Case {
        const char* name;
        std::string bytes;
        bool piped;
        std::string message;   // after the file's name
    };
    const Case cases[] = {
        {"cut among the features", gz.substr(0, gz.size() / 4), false, truncated},
        {"cut in the sequence", gz.substr(0, gz.size() - 200), false, truncated},
        {"cut in the last bytes", gz.substr(0, gz.size() - 1), false, truncated},
        {"wrong checksum", badSum, false, corrupt},
        {"garbage after the data", gz + "garbage\n", false, corrupt},
        {"cut, on standard input", gz.substr(0, gz.size() - 200), true, truncated},
    };
    for (const Case& c : cases)
        for (bool imageThere : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (imageThere ? ", an image already there" : ""));
            ScratchDir dir;
            const std::string gif = dir.file("map.gif"), seq = dir.put("seq.gb.gz", c.bytes);
            if (imageThere)
                writeFile(gif, "an earlier image");
            RunResult r =
                c.piped ? runFromPipe(seq, {"-gif", gif}) : runVarnel({"-gif", gif, "-seq", seq});
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "\nLecture du fichier s\xe9quence " +
                                 std::string(c.piped ? "-" : seq) + c.message);
            if (imageThere)
                EXPECT_EQ(readFile(gif), "an earlier image");
            else
                EXPECT_FALSE(exists(gif));
        }
}

// With -seq -, standard input holds the sequence and nothing else: an empty
// one is not a GenBank file, and the size question of a very large map
// finds no answer there, even if answers follow the GenBank text.
TEST(CompressedInput, StandardInputHoldsOnlyTheSequence)
{
    ScratchDir dir;
    const std::string gif = dir.file("map.gif");
    RunResult r = runVarnel({"-gif", gif, "-seq", "-"}, "");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "Ce n'est pas un fichier GenBank\nLecture du fichier s\xe9quence - impossible\n");
    EXPECT_FALSE(exists(gif));

    // 5000 genes of ten exons on one line: more than 100000 shapes.
    std::string exons;
    for (int k = 0; k < 10; ++k)
        exons += (k ? "," : "") + std::to_string(20 * k + 1) + ".." + std::to_string(20 * k + 10);
    std::string genbank =
        "LOCUS       BIG 1200 bp    DNA\nFEATURES             Location/Qualifiers\n";
    for (int i = 0; i < 5000; ++i)
        genbank += "     CDS             join(" + exons + ")\n";
    genbank += "ORIGIN\n//\n";
    const std::string conf = dir.put("conf", "bpl 1200\nwidth 1200\n");
    for (const std::string& after : {std::string(), std::string("y\ny\n")}) {
        SCOPED_TRACE(after.empty() ? "nothing after the record" : "answers after the record");
        const std::string seq = dir.file("many.gb");
        for (const std::string& bytes : {genbank + after, gzipBytes(genbank + after)}) {
            writeFile(seq, bytes);
            r = runFromPipe(seq, {"-gif", gif, "-conf", conf});
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "\n*** Cr\351ation de l'image r\xe9sultat au format GIF: fichier " +
                                 gif +
                                 "\nWarning !\nLa cr\351ation de l'image n\351cessite une place "
                                 "m\xe9moire importante(de l'ordre de 525 Mo. Voir le fichier "
                                 "ReadMe).\nCr\351er l'image ? (y ou n)");
            EXPECT_EQ(r.err, gradRemark(120) + "\nPas de r\xe9ponse \xe0 la question : l'image "
                                               "n'est pas cr\xe9\351e.\n");
        }
    }
}

// A file whose lines end in CR CR LF (a CR LF file converted once more), or
// an LF file with a stray CR in a qualifier: those CRs are not line ends,
// every feature is read, at the same places (the CR stays in the text of
// its line, as it always has).
TEST(CompressedInput, CRsThatAreNotLineEnds)
{
    auto places = [](const std::string& out) {
        std::string p;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (line.size() > 34 && line.find("  sens ") != std::string::npos)
                p += line.substr(line.find("  sens ") - 15) + "\n";
        return p;
    };
    ScratchDir dir;
    const std::string conf = dir.put("conf", ListAll);
    const std::string text = readFile(dataFile("NC_005816.gb"));
    const RunResult plain =
        runVarnel({"-gif", dir.file("a.gif"), "-seq", dataFile("NC_005816.gb"), "-conf", conf});
    ASSERT_EQ(plain.status, 0);
    ASSERT_FALSE(places(plain.out).empty());
    for (const std::string& bytes :
         {replaceAll(text, "\n", "\r\r\n"), replaceAll(text, "/gene=\"", "/gene=\"\r")}) {
        const std::string seq = dir.put("seq.gb", bytes);
        RunResult r = runVarnel({"-gif", dir.file("b.gif"), "-seq", seq, "-conf", conf});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(places(r.out), places(plain.out));
    }
}
