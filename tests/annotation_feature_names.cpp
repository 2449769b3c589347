// Naming a gene-like feature from a chosen list of qualifiers (the names
// keyword): what each qualifier gives, the order of the list, absent
// qualifiers, and the default list, /gene then /note, unchanged.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FeatureNames.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "cli.h"
#include "genbank.h"

namespace {

using Names = std::vector<std::string>;

const Names VectorEditors = {"gene", "label", "locus_tag", "product", "note"};

std::string q(const std::string& text) { return std::string(21, ' ') + text; }

// The name given to one feature by its qualifier lines.
std::string nameOf(const FeatureNamer& proto, const std::vector<std::string>& lines)
{
    FeatureNamer namer = proto;
    namer.begin();
    for (const std::string& l : lines)
        namer.readLine(l.c_str());
    return namer.name();
}

// Every feature's kind, bases and name, as a file is read with a list of
// qualifiers (empty: the default).
std::vector<std::string> namesOfFile(const std::string& file, const Names& names)
{
    std::ifstream in(dataFile(file));
    EXPECT_TRUE(in) << file;
    SequenceGFX seq;
    SequenceGB gb;
    gb.setNameQualifiers(names);
    std::string out, err;
    readGenBank(gb, seq, in, out, err);
    std::vector<std::string> seen;
    for (const support::SeenFeature& f : support::walkFeatures(seq))
        seen.push_back(f.kind + " " + std::to_string(f.start) + "-" + std::to_string(f.stop) + " " +
                       f.name);
    return seen;
}

}   // namespace

TEST(FeatureNames, WhatEachQualifierGives)
{
    struct Case {
        const char* what;
        Names list;
        std::vector<std::string> lines;
        const char* name;
    };
    const Case cases[] = {
        // /label, as vector editors write it: quoted or not, blanks inside.
        {"label unquoted", {"label"}, {q("/label=AP(R)")}, "AP(R)"},
        {"label quoted", {"label"}, {q("/label=\"bla\"")}, "bla"},
        {"label with a blank", {"label"}, {q("/label=TEF promoter")}, "TEF promoter"},
        {"label, blanks around", {"label"}, {q("/label=  KanR  ")}, "KanR"},
        {"label of 14 or more: its first word",
         {"label"},
         {q("/label=lacZ alpha fragment")},
         "lacZ"},
        {"label of one long word: cut to 14",
         {"label"},
         {q("/label=ABCDEFGHIJKLMNOPQRST")},
         "ABCDEFGHIJKLMN"},
        {"label with CR LF", {"label"}, {q("/label=araC\r")}, "araC"},
        {"label continued on the next line", {"label"}, {q("/label=\"T7"), q("promoter\"")}, "T7"},
        // /locus_tag: one token.
        {"locus tag", {"locus_tag"}, {q("/locus_tag=\"YP_pPCP01\"")}, "YP_pPCP01"},
        {"locus tag of 14", {"locus_tag"}, {q("/locus_tag=\"ECOLIN_RS00005\"")}, "ECOLIN_RS00005"},
        {"locus tag of 16",
         {"locus_tag"},
         {q("/locus_tag=\"ECOLIN_RS0000512\"")},
         "ECOLIN_RS00005"},
        // /product: a description, long ones by their first word.
        {"short product", {"product"}, {q("/product=\"A protein\"")}, "A protein"},
        {"product of 14", {"product"}, {q("/product=\"beta-lactamase\"")}, "beta-lactamase"},
        {"long product", {"product"}, {q("/product=\"DNA polymerase III subunit alpha\"")}, "DNA"},
        {"product over two lines",
         {"product"},
         {q("/product=\"aminoglycoside"), q("phosphotransferase\"")},
         "aminoglycoside"},
        {"product cut at a comma",
         {"product"},
         {q("/product=\"toxin,antitoxin system protein\"")},
         "toxin"},
        // /gene and /note as they always were read.
        {"gene", {"gene"}, {q("/gene=\"abcD\"")}, "abcD"},
        {"long gene", {"gene"}, {q("/gene=\"abc defg hijkl\"")}, "abc"},
        {"unquoted gene is no gene", {"gene"}, {q("/gene=abc")}, ""},
        {"note", {"note"}, {q("/note=\"putative kinase\"")}, "putative"},
        // Any other qualifier, by the same rule.
        {"standard name", {"standard_name"}, {q("/standard_name=\"trpA\"")}, "trpA"},
        {"a qualifier is told by its whole name", {"label"}, {q("/old_label=\"x\"")}, ""},
        {"a prefix of a longer qualifier is not it", {"locus"}, {q("/locus_tag=\"b0001\"")}, ""},
        // Empty values give no name.
        {"empty label", {"label"}, {q("/label=")}, ""},
        {"empty quoted label", {"label"}, {q("/label=\"\"")}, ""},
        {"label of separators", {"label"}, {q("/label=\"..............\"")}, ""},
        {"last of two labels", {"label"}, {q("/label=first"), q("/label=second")}, "second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(nameOf(FeatureNamer(c.list), c.lines), c.name);
    }
}

TEST(FeatureNames, FirstQualifierOfTheListThatGivesAName)
{
    const std::vector<std::string> cds = {q("/gene=\"bla\""), q("/locus_tag=\"b0001\""),
                                          q("/product=\"beta-lactamase\""), q("/label=AmpR"),
                                          q("/note=\"confers resistance to ampicillin\"")};
    struct Case {
        Names list;
        std::vector<std::string> lines;
        const char* name;
    };
    const Case cases[] = {
        {VectorEditors, cds, "bla"},
        {{"label", "gene"}, cds, "AmpR"},
        {{"locus_tag", "label"}, cds, "b0001"},
        {{"product"}, cds, "beta-lactamase"},
        {{"note", "gene"}, cds, "confers"},
        // The list read in its order, whatever the order of the lines.
        {{"note", "label"}, {q("/label=AmpR"), q("/note=\"resistance\"")}, "resistance"},
        {{"label", "note"}, {q("/note=\"resistance\""), q("/label=AmpR")}, "AmpR"},
        // Absent or empty ones are passed over.
        {VectorEditors, {q("/label=KanR"), q("/note=\"kanamycin\"")}, "KanR"},
        {VectorEditors,
         {q("/locus_tag=\"phiX174p01\""), q("/product=\"protein K\"")},
         "phiX174p01"},
        {VectorEditors, {q("/gene=\"\""), q("/label="), q("/product=\"protein K\"")}, "protein K"},
        {VectorEditors, {q("/codon_start=1"), q("/translation=\"MSGNQ\"")}, ""},
        {{"label"}, {q("/gene=\"bla\"")}, ""},
        {VectorEditors, {}, ""},
    };
    for (const Case& c : cases) {
        std::string list;
        for (const std::string& n : c.list)
            list += n + ",";
        SCOPED_TRACE(list);
        EXPECT_EQ(nameOf(FeatureNamer(c.list), c.lines), c.name);
    }
}

// Each feature starts afresh.
TEST(FeatureNames, NothingCarriedToTheNextFeature)
{
    FeatureNamer namer(VectorEditors);
    namer.begin();
    namer.readLine(q("/label=first").c_str());
    EXPECT_EQ(namer.name(), "first");
    namer.begin();
    EXPECT_EQ(namer.name(), "");
    namer.readLine(q("/product=\"second\"").c_str());
    EXPECT_EQ(namer.name(), "second");
}

// The default is /gene then /note: the same names as the list gene,note,
// and as no list at all, on every GenBank file of the test data.
TEST(FeatureNames, DefaultIsGeneThenNote)
{
    for (const char* file :
         {"NC_005816.gb", "NC_000932.gb", "pBAD30.gb", "BG_plasmid.gbk", "gb_NT_019265.gb",
          "gb_addgene_39296.gbk", "gb_pri1.gb", "gb_phix174_style.gb", "gb_release_header.seq"}) {
        SCOPED_TRACE(file);
        const std::vector<std::string> byDefault = namesOfFile(file, {});
        EXPECT_FALSE(byDefault.empty());
        EXPECT_EQ(namesOfFile(file, {"gene", "note"}), byDefault);
    }
    SequenceGB gb;
    EXPECT_EQ(nameOf(gb.namer, {q("/label=x"), q("/note=\"y z\"")}), "y");
    gb.setNameQualifiers({"label"});
    EXPECT_EQ(nameOf(gb.namer, {q("/label=x"), q("/note=\"y z\"")}), "x");
    gb.setNameQualifiers({});   // back to the default
    EXPECT_EQ(nameOf(gb.namer, {q("/label=x"), q("/note=\"y z\"")}), "y");
}

// Files that the default leaves without names get them with the list
// gene,label,locus_tag,product,note; every other name stays as it was.
TEST(FeatureNames, RealFilesWithTheVectorEditorsList)
{
    struct Case {
        const char* file;
        std::vector<std::string> named;   // features whose name the list gives or changes
    };
    const Case cases[] = {
        // Vector NTI: the bla gene of the cloning vector is labelled only.
        {"pBAD30.gb", {"Cds 2867-3730 AP(R)"}},
        // SnapGene: /gene first, as before.
        {"gb_addgene_39296.gbk", {}},
        // NCBI RefSeq: locus tags where there is no /gene, in place of the note's word.
        {"NC_005816.gb",
         {"Cds 87-1109 YP_pPCP01", "Cds 1106-1888 YP_pPCP02", "Cds 3486-3857 YP_pPCP04",
          "Cds 6005-6421 YP_pPCP07", "Cds 7789-8088 YP_pPCP09", "Cds 8088-8360 YP_pPCP10"}},
        {"gb_phix174_style.gb",
         {"Cds 51-221 phiX174p01", "Cds 133-393 phiX174p02", "Cds 390-848 phiX174p03",
          "Cds 568-843 phiX174p04", "Cds 848-964 phiX174p05", "Cds 1001-2284 phiX174p06",
          "Cds 2395-2922 phiX174p07", "Cds 2931-3917 phiX174p08", "Cds 3981-5386 phiX174p09",
          "Cds 4497-5386 phiX174p10", "Cds 5075-5386 phiX174p11"}},
        {"gb_release_header.seq", {"Cds 1-2007 nonstructural"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<std::string> before = namesOfFile(c.file, {});
        const std::vector<std::string> after = namesOfFile(c.file, VectorEditors);
        ASSERT_EQ(after.size(), before.size());
        std::vector<std::string> changed;
        for (size_t i = 0; i < after.size(); ++i)
            if (after[i] != before[i])
                changed.push_back(after[i]);
        EXPECT_EQ(changed, c.named);
    }
}

// The phage's coding sequences by their products, the list in another order.
TEST(FeatureNames, ProductsOfThePhage)
{
    const std::vector<std::string> names = namesOfFile("gb_phix174_style.gb", {"product"});
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Cds 51-221 protein K", "Cds 133-393 DNA", "Cds 390-848 external",
                         "Cds 568-843 lysis", "Cds 848-964 DNA", "Cds 1001-2284 major",
                         "Cds 2395-2922 major", "Cds 2931-3917 minor", "Cds 3981-5386 replication",
                         "Cds 4497-5386 A* protein", "Cds 5075-5386 internal"}));
}

// Promoters and terminators read no qualifiers: they still carry the name
// of the feature before them.
TEST(FeatureNames, PromotersKeepTheLastName)
{
    const std::string text = "LOCUS       P 1000 bp DNA circular\n"
                             "FEATURES             Location/Qualifiers\n"
                             "     CDS             10..90\n" +
                             q("/label=KanR\n") + "     promoter        100..150\n" +
                             q("/label=T7 promoter\n") + "ORIGIN\n//\n";
    std::istringstream in(text);
    SequenceGFX seq;
    SequenceGB gb;
    gb.setNameQualifiers(VectorEditors);
    std::string out, err;
    ASSERT_EQ(readGenBank(gb, seq, in, out, err), 0);
    const std::vector<support::SeenFeature> seen = support::walkFeatures(seq);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name, "KanR");
    EXPECT_EQ(seen[1].kind, "Promoter");
    EXPECT_EQ(seen[1].name, "KanR");
}
