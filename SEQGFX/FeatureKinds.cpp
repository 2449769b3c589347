/*
 * Holds the table of feature kinds and the lookups on it: by GenBank key prefix, by configuration
 * word, and by colour lines. Each row carries a factory and an exact class test. The factory
 * builds a feature of the row's class, and the codec uses the class test to map a feature back to
 * its row. A separate palette of eight colours serves the kinds added by the configuration's kinds
 * list, cycling past its end.
 */
#include "FeatureKinds.h"

#include <cstring>
#include <ostream>
#include <typeinfo>

#include "CDS.h"
#include "FeatureColours.h"
#include "MapExtras.h"
#include "Promoter.h"
#include "Repet.h"
#include "Terminator.h"
#include "mRNA.h"
#include "rRNA.h"
#include "tRNA.h"

namespace {

template <class K>
std::unique_ptr<Feature> makeGene(const char* name, const int* starts, const int* stops, int last,
                                  int strand, int function)
{
    // The gene-like classes take the function argument.
    return std::unique_ptr<Feature>(new K(name, starts, stops, last, strand, function));
}

template <class K>
std::unique_ptr<Feature> makeSignal(const char* name, const int* starts, const int* stops, int last,
                                    int strand, int)
{
    // The signal classes take no function, so the argument is dropped.
    return std::unique_ptr<Feature>(new K(name, starts, stops, last, strand));
}

template <class K>
bool ofClass(const Feature& f)
{
    // The test is exact, so a subclass never counts as the kind of its base class.
    return typeid(f) == typeid(K);
}

// Fields follow the FeatureKind order. The row order must match kinds::Row (CdsRow 0 to
// TerminatorRow 6), and records store row + 1, so moving a row changes how stored records are
// read.
const FeatureKind Table[] = {
    {"Cds",
     "CDS",
     {"CDS", nullptr, nullptr},
     "Feature CDS too complex : ",
     true,
     true,
     FlagSlot::Cds,
     20,
     "Magenta3",
     "CDS : ",
     48,
     0,
     makeGene<CDS>,
     ofClass<CDS>},
    {"mRNA",
     "mRNA",
     {"mRNA", nullptr, nullptr},
     "Feature mRNA too complex : ",
     true,
     true,
     FlagSlot::MRna,
     35,
     "LightBlue",
     "ARNm : ",
     48,
     0,
     makeGene<mRNA>,
     ofClass<mRNA>},
    {"tRNA",
     "tRNA",
     {"tRNA", nullptr, nullptr},
     "Feature tRNA too complex : ",
     true,
     true,
     FlagSlot::TRna,
     45,
     "Green2",
     "ARNt : ",
     48,
     0,
     makeGene<tRNA>,
     ofClass<tRNA>},
    {"rRNA",
     "rRNA",
     {"rRNA", nullptr, nullptr},
     "Feature rRNA too complex : ",
     true,
     true,
     FlagSlot::RRna,
     40,
     "Gold",
     "ARNr : ",
     48,
     54,
     makeGene<rRNA>,
     ofClass<rRNA>},
    {"Repeat",
     "repeat",
     {"LTR", "repeat_", "satellite"},
     "Feature Repeat too complex : ",
     true,
     false,
     FlagSlot::Repeats,
     50,
     "Pink2",
     "Repetitions : ",
     84,
     90,
     makeGene<Repet>,
     ofClass<Repet>},
    {"Promoter",
     "promoter",
     {"promoter", "-10_signal", "-35_signal"},
     "Feature Promoter too complex : ",
     false,
     false,
     FlagSlot::Signals,
     20,
     "Blue3",
     "Promoteur : ",
     72,
     0,
     makeSignal<Promoter>,
     ofClass<Promoter>},
    {"Terminator",
     "terminator",
     {"terminator", nullptr, nullptr},
     "Feature Terminator too complex : ",
     false,
     false,
     FlagSlot::Signals,
     20,
     "Brown2",
     "Terminateur : ",
     84,
     0,
     makeSignal<Terminator>,
     ofClass<Terminator>},
};

const int Rows = static_cast<int>(sizeof Table / sizeof Table[0]);

// The colours of the kinds of the kinds list, in its order: none near a
// colour of the rows (nor DimGrey, the colour of the legend's function
// samples).
const char* const OtherColours[] = {"#f08000", "#008080", "#8040c0", "Green4",
                                    "Cyan",    "Brown4",  "#808000", "DarkSlateGrey"};
const int OtherCount = static_cast<int>(sizeof OtherColours / sizeof OtherColours[0]);

bool startsWith(const char* text, const char* prefix)
{
    // Worked example: "repeat_region" begins with "repeat_" and falls to the Repeat row, while
    // "-10_signal" falls to Promoter.
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}   // namespace

namespace kinds {

int count() { return Rows; }

const FeatureKind& row(int index) { return Table[index]; }

int rowOfKey(const char* key)
{
    // Rows are tried in table order and the first prefix match wins; unused key slots are nullptr
    // and are skipped.
    for (int i = 0; i < Rows; ++i)
        for (const char* prefix : Table[i].keys)
            if (prefix && startsWith(key, prefix))
                return i;
    return -1;
}

int rowOfWord(const std::string& word)
{
    // The match is exact and case-sensitive, so "cds" finds no row.
    for (int i = 0; i < Rows; ++i)
        if (word == Table[i].word)
            return i;
    return -1;
}

// A negative index counts as 0. Worked example: index 9 gives 9 % 8 = 1, which is "#008080".
const char* otherColour(int index) { return OtherColours[(index < 0 ? 0 : index) % OtherCount]; }

std::string colourOf(const MapExtras& extras, const std::string& kind)
{
    std::string colour;
    // Every matching line overwrites the result, so the last line wins even when its colour is
    // unreadable; that line then gives an empty result despite earlier readable ones.
    for (const auto& line : extras.kindColours)
        if (line.first == kind)
            colour = colourName(line.second);
    return colour;
}

bool checkColours(const MapExtras& extras, std::ostream& err)
{
    for (const auto& line : extras.kindColours) {
        const std::string& kind = line.first;
        // A colour line names a known kind if it gives a row word or any key of the kinds list.
        bool known = rowOfWord(kind) >= 0;
        for (const std::string& key : extras.kinds)
            known = known || key == kind;
        if (known)
            continue;
        // The message lists the row words, then the keys of the kinds list.
        err << " colour : type inconnu \"" << kind << "\" ; types connus :";
        for (int i = 0; i < Rows; ++i)
            err << (i ? ", " : " ") << Table[i].word;
        for (const std::string& key : extras.kinds)
            err << ", " << key;
        err << std::endl << " Erreur sur le fichier de configuration. " << std::endl;
        // Checking stops at the first unknown kind, so later lines go unchecked.
        return false;
    }
    return true;
}

}   // namespace kinds
