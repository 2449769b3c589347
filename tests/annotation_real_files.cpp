// The outcome of a run on each real GenBank file kept among the test data,
// alone and with a results file of the same length: the exit status and
// the first message, as tools/sweep_genbank.sh reports them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli.h"

namespace {

// Builds the path from the directory of VARNEL_BIN, so "/b/varnel" gives "/b/tools/zorvgen". A
// value with no slash keeps its whole text before "/tools/zorvgen".
std::string zorvgen()
{
    std::string bin = VARNEL_BIN;
    return bin.substr(0, bin.rfind('/')) + "/tools/zorvgen";
}

// An empty line is blank too, since it has no character outside the set.
bool blank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

// Leading spaces and tabs are skipped before the prefix is compared. A rest shorter than the
// prefix compares unequal, so it is no remark.
bool remark(const std::string& line)
{
    size_t b = line.find_first_not_of(" \t");
    return b != std::string::npos && line.compare(b, 8, "Remarque") == 0;
}

// The first line of the error stream that is neither empty nor a remark;
// the first remark when there are only remarks.
std::string firstMessage(const std::string& err)
{
    // Non-blank lines are kept in order so that the fallback below can return the first remark.
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (!blank(line))
            lines.push_back(line);
    for (const std::string& line : lines)
        if (!remark(line))
            return line;
    // Empty when the stream held nothing but blank lines.
    return lines.empty() ? std::string() : lines.front();
}

// The length on the LOCUS line (its third word), or -1.
long long locusLength(const std::string& path)
{
    // Only the first 4096 bytes are read, and the first word of the file must be LOCUS. "LOCUS
    // NC_005816 9609 bp" gives 9609, while "12bp" or "-5" as the third word gives -1.
    std::istringstream in(readFile(path).substr(0, 4096));
    std::string word, name, length;
    if (!(in >> word >> name >> length) || word != "LOCUS" ||
        length.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoll(length);
}

// The messages keep escaped bytes so that they compare byte for byte with what the program writes.
const char* const Graduation =
    " Remarque: par d\351faut, la graduation des axes est bpl/10, soit: ";
const std::string Exon = "Erreur dans la s\xe9quence : ";
const std::string NotGenBank = "Ce n'est pas un fichier GenBank";
const std::string PrematureEnd =
    "SequenceGB::readFeatures: fin pr\xe9matur\351e du fichier Sequence";
const std::string NoAnswer = "Pas de r\xe9ponse \xe0 la question : l'image n'est pas cr\xe9\351e.";

// grad(10) is the remark text followed by "10".
std::string grad(int g) { return Graduation + std::to_string(g); }

TEST(Sweep, OutcomeOfEveryRealFile)
{
    const std::string g10 = grad(10), g20 = grad(20), g40 = grad(40), g80 = grad(80),
                      g90 = grad(90), g650 = grad(650), g700 = grad(700), g970 = grad(970);
    const std::string nlig126 =
        " Remarque: la valeur de nlig (126) \xe9tant sup\xe9rieure au maximum (10) on la fixe "
        "\xe0 10 et bpl \xe0 125100";
    // A negative statusWithResults means the file takes no second run, and its LOCUS length must
    // then be unreadable.
    struct Row {
        const char* file;
        int status;
        std::string message;
        int statusWithResults;
        std::string messageWithResults;
    };
    const Row rows[] = {
        {"BG_plasmid.gbk", 0, grad(1000), 0, grad(1000)},
        {"NC_000932.gb", 0, Exon, 1, Exon},   // more than 100000 shapes: no answer
        {"NC_005816.gb", 0, g970, 0, g970},
        {"pBAD30.gb", 0, grad(500), 0, grad(500)},
        {"gb_1MRR_A.gp", 0, g40, 0, g40},
        {"gb_NC_005816.faa", 1, NotGenBank, -1, ""},
        {"gb_NC_005816.tsv", 1, NotGenBank, -1, ""},
        {"gb_NT_019265.gb", 0, nlig126, 1, NoAnswer},
        {"gb_addgene_39296.gbk", 0, grad(400), 0, grad(400)},   // across the origin
        {"gb_bad_loc_wrap.gb", 0, grad(600), 0, grad(600)},     // read on its next line
        {"gb_bad_origin_wrap.gb", 0, g700, 0, g700},
        {"gb_bad_origin_wrap_linear.gb", 0, g700, 0, g700},
        {"gb_blank_seq.gb", 0, g40, 0, g40},
        {"gb_dbsource_wrap.gb", 0, g10, 0, g10},
        {"gb_invalid_locus_line_spacing.gb", 0, g650, 0, g650},
        {"gb_long_line.gb", 0, g90, 0, g90},
        {"gb_negative_location.gb", 0, g650, 0, g650},
        {"gb_nested_join.gb", 0, g90, 0, g90},
        {"gb_no_end_marker.gb", 0, g650, 0, g650},
        {"gb_no_features.gb", 0, g20, 0, g20},
        {"gb_no_last_line_end.gb", 1, PrematureEnd, 1, PrematureEnd},
        {"gb_no_origin_no_end.gb", 0, g650, 0, g650},
        {"gb_one_of.gb", 0, grad(260), 0, grad(260)},
        {"gb_origin_wrap_CDS.gb", 0, grad(30), 0, grad(30)},
        {"gb_pri1.gb", 0, g80, 0, g80},
        {"gb_protein_refseq.gb", 0, g20, 0, g20},
        {"gb_tab_indent.gb", 0, g90, 0, g90},
        {"gb_ten_char_keys.gb", 0, g90, 0, g90},
        {"gb_tls_KDHP01000000.gb", 0, grad(380), 0, grad(380)},
    };
    // One scratch directory serves every row, so each run writes over the same image and results
    // paths.
    ScratchDir dir;
    const std::string gif = dir.file("map.gif"), results = dir.file("res.zorv");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string path = dataFile(row.file);
        RunResult alone = runVarnel({"-gif", gif, "-seq", path});
        EXPECT_EQ(alone.status, row.status) << alone.err;
        EXPECT_EQ(firstMessage(alone.err), row.message);

        // Read from the file itself, so the results file is made for the length the record
        // declares.
        const long long length = locusLength(path);
        if (row.statusWithResults < 0) {
            EXPECT_EQ(length, -1);
            continue;
        }
        // A file meant for the second run must declare a positive length; failing here stops the
        // whole test, not just the row.
        ASSERT_GT(length, 0);
        // The generator must succeed before the run with results, or that run's outcome would
        // reflect a missing file.
        RunResult made = runProgram(
            zorvgen(), {"-length", std::to_string(length), "-regimes", "3", "-o", results});
        ASSERT_EQ(made.status, 0) << made.err;
        // Same image and sequence as the first run, now with the results file and a ranges path
        // added.
        RunResult with =
            runVarnel({"-gif", gif, "-seq", path, "-zorv", results, "-plage", dir.file("ranges")});
        EXPECT_EQ(with.status, row.statusWithResults) << with.err;
        EXPECT_EQ(firstMessage(with.err), row.messageWithResults);
    }
}

}   // namespace
