// Whole runs on the GenBank files of the repository against an
// independent reader: tools/gb_crosscheck.py runs the program on each file
// with every kind listed and compares the listing with the features
// Biopython (Debian package python3-biopython) reads, by kind, first base,
// last base and strand. The files known to disagree today are kept in a
// table, each with its cause: any other file that disagrees fails, and so
// does a file of the table that has come to agree (the table must then
// lose it). The tool itself is checked on a small record against a
// stand-in program whose listing each case sets.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FeatureKinds.h"
#include "cli.h"

namespace {

const char Python[] = "/usr/bin/python3";

std::string tool() { return std::string(TOOLS_DIR) + "/gb_crosscheck.py"; }

bool biopythonImports() { return runProgram(Python, {"-c", "import Bio"}).status == 0; }

// What the tool said of one file: its verdict (yes, no, refused, unparsed,
// skipped) and its count of agreeing features ("5/6", "-/6", "-").
struct Verdict {
    std::string verdict;
    std::string counts;
    std::string path;   // as the tool wrote it
};

bool startsWith(const std::string& s, const std::string& head)
{
    return s.compare(0, head.size(), head) == 0;
}

// Folders and the names they are shown by: {TEST_DATA_DIR, "tests/data"}.
using Roots = std::vector<std::pair<std::string, std::string>>;

// The tool's lines "VERDICT COUNTS PATH" by path, a path that begins with
// a folder of `roots` named by that folder's name; the totals lines go to
// `totals`.
std::map<std::string, Verdict> verdicts(const std::string& out, const Roots& roots,
                                        std::string* totals = nullptr)
{
    std::map<std::string, Verdict> found;
    std::istringstream in(out);
    std::string line;
    // A line per file, up to an empty line; then the totals.
    while (std::getline(in, line) && !line.empty()) {
        std::istringstream words(line);
        Verdict v;
        std::string path;
        if (!(words >> v.verdict >> v.counts))
            continue;
        if (v.verdict != "yes" && v.verdict != "no" && v.verdict != "refused" &&
            v.verdict != "unparsed" && v.verdict != "skipped")
            continue;
        std::getline(words >> std::ws, path);
        v.path = path;
        for (const auto& root : roots)
            if (startsWith(path, root.first + "/"))
                path = root.second + path.substr(root.first.size());
        found[path] = v;
    }
    while (totals && std::getline(in, line))
        if (startsWith(line, "features:") || startsWith(line, "files:"))
            *totals += line + "\n";
    return found;
}

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The files of the repository that disagree with Biopython today, and why.
struct Known {
    const char* file;
    const char* verdict;
    const char* cause;
};
const Known KnownDisagreements[] = {
    {"tests/data/gb_tab_indent.gb", "no",
     "a key line indented by a tab ends the feature table; Biopython reads on"},
};

// GenBank files of the repository that Biopython cannot read: not compared.
const char* const NotReadByBiopython[] = {
    "tests/data/gb_no_last_line_end.gb",   // ends in the middle of the feature table
    "tests/data/gb_no_origin_no_end.gb",   // the same
    "tests/data/gb_ten_char_keys.gb",      // a LOCUS line Biopython refuses
    "tests/data/gb_vector_editor.gb",      // the same: a locus name with a blank in it
    "tests/data/gb_locus_no_name.gb",      // the same: a LOCUS line without a name
};

}   // namespace

TEST(GenBankCrossCheck, ToolComparesTheProgramsKinds)
{
    RunResult r = runProgram(Python, {tool(), "--kinds"});
    if (r.status == 127)
        GTEST_SKIP() << Python << " cannot be run";
    ASSERT_EQ(r.status, 0) << r.err;
    std::string want;
    for (int i = 0; i < kinds::count(); ++i) {
        const FeatureKind& k = kinds::row(i);
        // "Feature CDS too complex : " names the kind as CDS.
        const std::string message = k.tooComplex;
        const std::string name = message.substr(8, message.find(" too complex") - 8);
        want += std::string(k.tag) + "\t" + name + "\t";
        const char* separator = "";
        for (const char* key : k.keys)
            if (key) {
                want += std::string(separator) + key;
                separator = ",";
            }
        want += "\n";
    }
    EXPECT_EQ(r.out, want);
}

TEST(GenBankCrossCheck, RepositoryFilesAgreeWithBiopythonButTheKnownOnes)
{
    if (!biopythonImports())
        GTEST_SKIP() << Python << " cannot import Bio (Debian package python3-biopython)";
    RunResult r = runProgram(Python, {tool(), varnelBin(), TEST_DATA_DIR, EXAMPLES_DIR});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string totals;
    const std::map<std::string, Verdict> seen =
        verdicts(r.out, {{TEST_DATA_DIR, "tests/data"}, {EXAMPLES_DIR, "examples"}}, &totals);
    std::cout << totals;
    ASSERT_FALSE(totals.empty()) << r.out;

    std::map<std::string, const Known*> known;
    for (const Known& k : KnownDisagreements)
        known[k.file] = &k;
    std::map<std::string, bool> notRead;
    for (const char* f : NotReadByBiopython)
        notRead[f] = true;

    for (const auto& entry : seen) {
        const std::string& file = entry.first;
        const Verdict& v = entry.second;
        SCOPED_TRACE(file + ": " + v.verdict + " " + v.counts);
        const std::string features =
            Python + std::string(" ") + tool() + " -v " + varnelBin() + " " + v.path;
        const auto k = known.find(file);
        if (k != known.end()) {
            EXPECT_EQ(v.verdict, k->second->verdict)
                << "known to disagree (" << k->second->cause
                << "); a file that now agrees leaves KnownDisagreements. Its features: "
                << features;
            continue;
        }
        if (notRead.count(file)) {
            EXPECT_EQ(v.verdict, "unparsed") << "Biopython reads it: it leaves NotReadByBiopython";
            continue;
        }
        // Every GenBank file is compared, and agrees.
        const bool genBank =
            endsWith(file, ".gb") || endsWith(file, ".gbk") || endsWith(file, ".gp");
        if (v.verdict == "unparsed" || (v.verdict == "skipped" && genBank)) {
            ADD_FAILURE() << "a GenBank file Biopython cannot read is listed in "
                             "NotReadByBiopython";
        } else if (v.verdict != "yes" && v.verdict != "skipped") {
            ADD_FAILURE() << "the program and Biopython differ; the features, side by side: "
                          << features;
        }
    }
    for (const Known& k : KnownDisagreements)
        EXPECT_EQ(seen.count(k.file), 1u) << k.file << " was not compared";
    for (const char* f : {"examples/NC_005816.gb", "examples/BG_plasmid.gbk"})
        EXPECT_EQ(seen.count(f), 1u) << f << " was not compared";
}

TEST(GenBankCrossCheck, ToolFindsEachDisagreement)
{
    if (!biopythonImports())
        GTEST_SKIP() << Python << " cannot import Bio (Debian package python3-biopython)";
    // A circular record of 100 bases with a feature of every kind: two
    // across the origin (one of three parts on the reverse strand, which
    // Biopython keeps in reverse order), one with parts on both strands
    // across it, one in another entry.
    std::string sequence;
    for (int line = 0; line < 2; ++line) {
        char number[16];
        std::snprintf(number, sizeof number, "%9d", line * 60 + 1);
        sequence += number;
        for (int group = 0; group < (line == 0 ? 6 : 4); ++group)
            sequence += " acgtacgtac";
        sequence += "\n";
    }
    const std::string record =
        "LOCUS       TOY                      100 bp    DNA     circular SYN 01-JAN-2000\n"
        "DEFINITION  Toy record.\n"
        "FEATURES             Location/Qualifiers\n"
        "     source          1..100\n"
        "     CDS             join(91..100,1..10)\n"
        "                     /gene=\"oriA\"\n"
        "     CDS             complement(join(40..45,80..100,1..5))\n"
        "                     /gene=\"oriB\"\n"
        "     tRNA            complement(20..30)\n"
        "     rRNA            join(60..65,complement(95..3))\n"
        "     promoter        join(70..72,U18267.1:1..5)\n"
        "     terminator      74..76\n"
        "ORIGIN\n" +
        sequence + "//\n";

    // What the program lists for it when both readers agree: the message
    // of the feature in another entry, written with no line end, then the
    // listing, a name with blanks wider than its column included.
    const std::string skip = "Feature Promoter too complex : ";
    const std::string oriA = "        Cds: oriA                  91-     10  sens  1 fonction 0\n";
    const std::string oriB = "        Cds: oriB                  40-      5  sens -1 fonction 0\n";
    const std::string trna = "       tRNA: tRNA-Leu 2 copies     20-     30  sens -1 fonction 0\n";
    const std::string rrna = "       rRNA:                       60-      3  sens  1 fonction 1\n";
    const std::string term = " Terminator: a name wider than its column     74-     76  sens  1\n";
    const std::string tail = "\n*** Fin d'ex\xe9"
                             "cution\n\n";
    struct Case {
        const char* name;
        std::string listing;
        int status;
        const char* verdict;
        const char* counts;
    };
    const Case cases[] = {
        {"agrees", skip + oriA + oriB + trna + rrna + term + tail, 0, "yes", "6/6"},
        {"last_base",
         skip + oriA + "        Cds: oriB                  40-      6  sens -1 fonction 0\n" +
             trna + rrna + term,
         0, "no", "5/6"},
        {"strand",
         skip + oriA + oriB +
             "       tRNA:                       20-     30  sens  1 fonction 0\n" + rrna + term,
         0, "no", "5/6"},
        // One feature missing does not make those after it disagree.
        {"missing", skip + oriB + trna + rrna + term, 0, "no", "5/6"},
        {"kind",
         skip + oriA + oriB + trna +
             "       mRNA:                       60-      3  sens  1 fonction 1\n" + term,
         0, "no", "5/6"},
        {"listed_only", skip + oriA + oriB + trna + rrna + term + term, 0, "no", "6/6"},
        {"placed_unlike_biopython",
         oriA + oriB + trna + rrna + "   Promoter:                       70-     72  sens  1\n" +
             term,
         0, "no", "5/6"},
        {"one_message_more", skip + skip + oriA + oriB + trna + rrna + term, 0, "no", "6/6"},
        {"refused", "", 1, "refused", "-/6"},
    };

    ScratchDir dir;
    const std::string files = dir.file("files");
    const std::string listings = dir.file("listings");
    mkdir(files.c_str(), 0700);
    mkdir(listings.c_str(), 0700);
    for (const Case& c : cases) {
        writeFile(files + "/" + c.name + ".gb", record);
        writeFile(listings + "/" + c.name + ".gb", c.listing);
        writeFile(listings + "/" + c.name + ".gb.status", std::to_string(c.status));
    }
    // The stand-in program: -gif FILE -seq FILE -conf FILE.
    const std::string program =
        dir.put("stand-in", "#!/bin/sh\nname=$(basename \"$4\")\ncat '" + listings +
                                "'/\"$name\"\nexit $(cat '" + listings + "'/\"$name\".status)\n");
    chmod(program.c_str(), 0700);

    RunResult r = runProgram(Python, {tool(), "-v", program, files});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::map<std::string, Verdict> seen = verdicts(r.out, {{files, "files"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = seen.find(std::string("files/") + c.name + ".gb");
        ASSERT_NE(v, seen.end()) << r.out;
        EXPECT_EQ(v->second.verdict, c.verdict) << r.out;
        EXPECT_EQ(v->second.counts, c.counts) << r.out;
    }
    EXPECT_NE(r.out.find("features: 43 of 48 agree (89.6%)\n"
                         "files: 1 of 8 agree (1 of 8 with features of the drawn kinds)\n"
                         "varnel refused 1 file(s), 6 feature(s) of the drawn kinds:\n"),
              std::string::npos)
        << r.out;

    // --require-all: status 1 as soon as one file disagrees or is refused.
    const std::string agrees = files + "/agrees.gb";
    EXPECT_EQ(runProgram(Python, {tool(), "--require-all", program, agrees}).status, 0);
    EXPECT_EQ(
        runProgram(Python, {tool(), "--require-all", program, agrees, files + "/strand.gb"}).status,
        1);
    EXPECT_EQ(runProgram(Python, {tool(), "--require-all", program, agrees, files + "/refused.gb"})
                  .status,
              1);
}
