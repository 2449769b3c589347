#include "FeatureKinds.h"

#include <cstring>
#include <typeinfo>

#include "CDS.h"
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
    return std::unique_ptr<Feature>(new K(name, starts, stops, last, strand, function));
}

template <class K>
std::unique_ptr<Feature> makeSignal(const char* name, const int* starts, const int* stops, int last,
                                    int strand, int)
{
    return std::unique_ptr<Feature>(new K(name, starts, stops, last, strand));
}

template <class K>
bool ofClass(const Feature& f)
{
    return typeid(f) == typeid(K);
}

const FeatureKind Table[] = {
    {"Cds",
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

bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}   // namespace

namespace kinds {

int count() { return Rows; }

const FeatureKind& row(int index) { return Table[index]; }

int rowOfKey(const char* key)
{
    for (int i = 0; i < Rows; ++i)
        for (const char* prefix : Table[i].keys)
            if (prefix && startsWith(key, prefix))
                return i;
    return -1;
}

}   // namespace kinds
