// Kinds the configuration adds (kinds KEY,KEY...) and the features' own
// colours (featurecolours 1): what the reader keeps of each key, how such
// a feature is named and located, the colours read from the qualifiers of
// vector editors, and the features kept out of memory with all of it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "ExtraFeature.h"
#include "FeatureColours.h"
#include "FeatureKinds.h"
#include "MapExtras.h"
#include "Repet.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "cli.h"
#include "genbank.h"

namespace {

const std::vector<std::string> PlasmidKinds = {"rep_origin",   "primer_bind",     "misc_feature",
                                               "protein_bind", "misc_difference", "repeat_region"};

// A feature as these tests look at it.
struct Seen {
    std::string kind, name;
    int start, stop, strand;
    bool extra;           // of the kinds list (ExtraFeature)
    std::string colour;   // the glyph's colour, of a feature of the kinds list
    std::string own;      // its own colour
    bool operator==(const Seen& o) const
    {
        return kind == o.kind && name == o.name && start == o.start && stop == o.stop &&
               strand == o.strand && extra == o.extra && colour == o.colour && own == o.own;
    }
};

void PrintTo(const Seen& s, std::ostream* os)
{
    *os << s.kind << " \"" << s.name << "\" " << s.start << "-" << s.stop << " " << s.strand
        << (s.extra ? " extra " : " table ") << s.colour << " own=" << s.own;
}

std::string extraColour(const Feature& f)
{
    const ExtraFeature* e = dynamic_cast<const ExtraFeature*>(&f);
    return e ? e->penColor : "";
}

struct Read {
    std::vector<Seen> features;
    std::vector<std::string> states;   // support::featureState of each
    std::string out, err;
};

// The plasmid fixture read with the reader's settings; memory: the
// features kept as objects (0: all of them out of memory).
Read readPlasmid(const MapExtras& extras, const std::vector<std::string>& names = {},
                 int memory = -1, const std::string& file = "gb_plasmid_kinds.gb")
{
    std::ifstream in(dataFile(file));
    EXPECT_TRUE(in) << file;
    SequenceGFX seq;
    if (memory >= 0)
        seq.setMemoryFeatures(memory);
    SequenceGB gb;
    gb.setNameQualifiers(names);
    gb.setReaderExtras(extras);
    Read r;
    EXPECT_EQ(readGenBank(gb, seq, in, r.out, r.err), 0);
    for (Feature* f = seq.firstFeature(); f; f = seq.nextFeature()) {
        r.features.push_back({f->kind, f->name, f->start, f->stop, f->strand,
                              typeid(*f) == typeid(ExtraFeature), extraColour(*f), f->colour});
        r.states.push_back(support::featureState(*f) + "|own " + f->colour);
    }
    return r;
}

MapExtras readerExtras(const std::vector<std::string>& kinds, bool colours)
{
    MapExtras e;
    e.kinds = kinds;
    e.featureColours = colours;
    return e;
}

}   // namespace

// Every key of the kinds list is read as a kind of its own, with the
// colour of its place in the list; the kinds of the table as ever; a
// location that is not handled is said as for the other kinds.
TEST(ExtraKinds, PlasmidReadWithItsKindsAndColours)
{
    const Read r = readPlasmid(readerExtras(PlasmidKinds, true));
    const std::vector<Seen> want = {
        {"Promoter", "", 1, 12, 1, false, "", "#ff8800"},
        {"primer_bind", "M13 fwd", 20, 39, 1, true, "#008080", "Red"},
        {"misc_feature", "site", 50, 50, 1, true, "#8040c0", ""},
        {"misc_feature", "tag20", 60, 79, 1, true, "#8040c0", "#00aa00"},
        {"Cds", "abc", 90, 170, 1, false, "", ""},   // no colour: passed over
        {"rep_origin", "ori", 120, 180, -1, true, "#f08000", "#85dae9"},
        {"protein_bind", "lac", 182, 194, -1, true, "Green4", ""},
        {"misc_difference", "diff", 200, 201, 1, true, "Cyan", ""},
        {"repeat_region", "rep", 205, 215, 1, true, "Brown4", ""},
        {"primer_bind", "across", 230, 6, 1, true, "#008080", ""},
        {"Terminator", "abc", 218, 226, -1, false, "", "Gold"},
    };
    EXPECT_EQ(r.features, want);
    EXPECT_EQ(r.out, "Feature misc_feature too complex : ");
    EXPECT_EQ(r.err, "");
}

// Which keys are read, named and coloured, setting by setting.
TEST(ExtraKinds, WhatEachSettingChanges)
{
    struct Case {
        const char* what;
        std::vector<std::string> kinds;
        bool colours;
        std::vector<std::string> names;
        // kind, name and own colour of each feature read, in order
        std::vector<std::string> seen;
    };
    const std::vector<Case> cases = {
        {"no setting: the table's kinds only, no own colour",
         {},
         false,
         {},
         {"Promoter||", "Cds|abc|", "Repeat||", "Terminator||"}},
        {"own colours without kinds",
         {},
         true,
         {},
         {"Promoter||#ff8800", "Cds|abc|", "Repeat||", "Terminator||Gold"}},
        {"kinds without own colours; a key of the table taken as a kind of its own",
         {"repeat_region", "protein_bind"},
         false,
         {},
         {"Promoter||", "Cds|abc|", "protein_bind|lac|", "repeat_region|rep|", "Terminator|abc|"}},
        {"a key is the whole key: a prefix of one reads nothing",
         {"primer", "misc"},
         false,
         {},
         {"Promoter||", "Cds|abc|", "Repeat||", "Terminator||"}},
        {"the names list first, then label, gene, product, note",
         {"primer_bind", "protein_bind"},
         false,
         {"note"},
         {"Promoter||", "primer_bind|M13 fwd|", "Cds||", "protein_bind|lac|", "Repeat||",
          "primer_bind|across|", "Terminator||"}},
    };
    for (const Case& c : cases) {
        const Read r = readPlasmid(readerExtras(c.kinds, c.colours), c.names);
        std::vector<std::string> seen;
        for (const Seen& s : r.features)
            seen.push_back(s.kind + "|" + s.name + "|" + s.own);
        EXPECT_EQ(seen, c.seen) << c.what;
    }
}

// Read from a file with no other change: the kinds of the table have the
// same features whether kinds and own colours are read or not.
TEST(ExtraKinds, TheTableKindsUnchanged)
{
    for (const char* file : {"gb_addgene_39296.gbk", "NC_005816.gb", "gb_vector_editor.gb"}) {
        const Read plain = readPlasmid(MapExtras(), {}, -1, file);
        const Read extra =
            readPlasmid(readerExtras({"primer_bind", "rep_origin"}, false), {}, -1, file);
        std::vector<std::string> table;
        for (size_t i = 0; i < extra.features.size(); ++i)
            if (!extra.features[i].extra)
                table.push_back(extra.states[i]);
        EXPECT_EQ(table, plain.states) << file;
        EXPECT_EQ(extra.out, plain.out) << file;
    }
}

// A real export of a vector editor: its primers and origin.
TEST(ExtraKinds, AddgeneExport)
{
    const Read r = readPlasmid(readerExtras({"rep_origin", "primer_bind"}, true), {}, -1,
                               "gb_addgene_39296.gbk");
    std::vector<std::string> extras;
    for (const Seen& s : r.features)
        if (s.extra)
            extras.push_back(s.kind + " " + s.name + " " + std::to_string(s.start) + "-" +
                             std::to_string(s.stop) + " " + std::to_string(s.strand));
    const std::vector<std::string> want = {
        "primer_bind Kan-R 526-545 -1",         "primer_bind T7 1575-1594 -1",
        "primer_bind L4440 1681-1698 -1",       "rep_origin ori 1852-2440 -1",
        "primer_bind pBR322ori-F 1932-1951 -1", "primer_bind Amp-R 3234-3253 1",
        "primer_bind pBRforEco 3644-3662 1",    "primer_bind pGEX 3' 3700-3722 -1",
        "primer_bind pRS-marker 3822-3841 1",   "primer_bind SP6 3922-1 1",
    };
    EXPECT_EQ(extras, want);
}

// Kept out of memory, a feature comes back whole: its class, key, colours
// and own colour.
TEST(ExtraKinds, KeptOutOfMemoryWhole)
{
    const MapExtras extras = readerExtras(PlasmidKinds, true);
    const Read kept = readPlasmid(extras);
    const Read stored = readPlasmid(extras, {}, 0);
    EXPECT_EQ(stored.states, kept.states);
    EXPECT_EQ(stored.features, kept.features);
}

TEST(ExtraKinds, ColourNames)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"#85dae9", "#85dae9"},
        {"#85DAE9", "#85dae9"},
        {"\"#85dae9\"", "#85dae9"},
        {" #85dae9 ", "#85dae9"},
        {"#8de", "#88ddee"},
        {"#ff0000", "Red"},
        {"#F03A3A", "Brown2"},
        {"cyan", "Cyan"},
        {"LIGHTBLUE", "LightBlue"},
        {"Magenta3", "Magenta3"},
        {"orange", "#ffa500"},
        {"Grey", "Grey"},
        {"gray", "#808080"},
        {"", ""},
        {"notacolour", ""},
        {"#85dae", ""},
        {"#85dae9f", ""},
        {"#85dxe9", ""},
        {"85dae9", ""},
        {"\"\"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colourName(c.first), c.second) << "\"" << c.first << "\"";
}

// The strand's colour of ApE, then /color; a value that is no colour is
// passed over, the last colour of a qualifier given twice kept.
TEST(ExtraKinds, OwnColourFromTheQualifiers)
{
    struct Case {
        std::vector<std::string> lines;
        std::string direct, complementary;
    };
    const std::vector<Case> cases = {
        {{"/ApEinfo_fwdcolor=#85dae9", "/ApEinfo_revcolor=cyan"}, "#85dae9", "Cyan"},
        {{"/ApEinfo_fwdcolor=\"#85dae9\""}, "#85dae9", ""},
        {{"/color=\"#123456\"", "/ApEinfo_revcolor=pink"}, "#123456", "Pink"},
        {{"/color=#123456", "/ApEinfo_fwdcolor=bleu"}, "#123456", "#123456"},
        {{"/ApEinfo_fwdcolor=#000001", "/ApEinfo_fwdcolor=none"}, "#000001", ""},
        {{"/ApEinfo_fwdcolor=#000001", "/ApEinfo_fwdcolor=#000002"}, "#000002", ""},
        {{"/note=\"color: #ff0000\"", "/label=red"}, "", ""},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        QualifierColours q;
        q.readLine("/color=Red");   // of a feature before
        q.begin();
        for (const std::string& l : c.lines)
            q.readLine(l.c_str());
        EXPECT_EQ(q.colour(1), c.direct) << c.lines.size();
        EXPECT_EQ(q.colour(-1), c.complementary) << c.lines.size();
    }
}

// The kind words of the colour lines, the palette of the kinds list, and
// the colour a kind is given.
TEST(ExtraKinds, KindWordsAndColours)
{
    const std::vector<std::pair<std::string, int>> words = {
        {"CDS", kinds::CdsRow},
        {"mRNA", kinds::MRnaRow},
        {"tRNA", kinds::TRnaRow},
        {"rRNA", kinds::RRnaRow},
        {"repeat", kinds::RepeatRow},
        {"promoter", kinds::PromoterRow},
        {"terminator", kinds::TerminatorRow},
        {"Cds", -1},
        {"cds", -1},
        {"Repeat", -1},
        {"", -1},
    };
    for (const auto& w : words)
        EXPECT_EQ(kinds::rowOfWord(w.first), w.second) << w.first;

    for (int i = 0; i < 8; ++i) {
        const std::string c = kinds::otherColour(i);
        EXPECT_EQ(kinds::otherColour(i + 8), c);
        for (int j = 0; j < i; ++j)
            EXPECT_NE(kinds::otherColour(j), c);
        for (int row = 0; row < kinds::count(); ++row)
            EXPECT_NE(c, kinds::row(row).colour);
        EXPECT_NE(c, "DimGrey");
        EXPECT_FALSE(colourName(c).empty()) << c;
    }

    MapExtras e;
    e.kinds = {"rep_origin"};
    e.kindColours = {{"CDS", "Red"}, {"rep_origin", "#1A2B3C"}, {"CDS", "Gold"}};
    EXPECT_EQ(kinds::colourOf(e, "CDS"), "Gold");   // the last line
    EXPECT_EQ(kinds::colourOf(e, "rep_origin"), "#1a2b3c");
    EXPECT_EQ(kinds::colourOf(e, "mRNA"), "");
}

TEST(ExtraKinds, ColourLinesOfUnknownKindsRefused)
{
    const std::string known = "CDS, mRNA, tRNA, rRNA, repeat, promoter, terminator";
    struct Case {
        std::vector<std::string> kinds;
        std::vector<std::pair<std::string, std::string>> colours;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{}, {}, ""},
        {{}, {{"terminator", "Red"}, {"repeat", "#000000"}}, ""},
        {{"rep_origin"}, {{"rep_origin", "Red"}}, ""},
        {{},
         {{"CDS", "Red"}, {"rep_origin", "Red"}, {"ori", "Red"}},
         " colour : type inconnu \"rep_origin\" ; types connus : " + known +
             "\n Erreur sur le fichier de configuration. \n"},
        {{"rep_origin", "primer_bind"},
         {{"Promoter", "Red"}},
         " colour : type inconnu \"Promoter\" ; types connus : " + known +
             ", rep_origin, primer_bind\n Erreur sur le fichier de configuration. \n"},
    };
    for (const Case& c : cases) {
        MapExtras e;
        e.kinds = c.kinds;
        e.kindColours = c.colours;
        std::ostringstream err;
        EXPECT_EQ(kinds::checkColours(e, err), c.err.empty()) << c.err;
        EXPECT_EQ(err.str(), c.err);
    }
}
