// The configuration table and its file: the keywords, their defaults, the
// reader of a configuration file and the listing of the settings.
#ifndef VARNEL_CONFIG_H
#define VARNEL_CONFIG_H

#include <iostream>
#include <string>
#include <vector>

#include "MapExtras.h"

// Slots of the configuration table, in keyword order.
namespace cfg {
enum {
    start,
    stop,
    bpl,
    nlig,
    notitle,
    ut,
    grad,
    ys,
    mx,
    my,
    width,
    printF,
    printCDS,
    printmRNA,
    printtRNA,
    printrRNA,
    printR,
    printP,
    dessinF,
    dessinCDS,
    dessinmRNA,
    dessintRNA,
    dessinrRNA,
    dessinR,
    dessinPl,
    dessinPr,
    title,
    Count
};
}

const int ConfigCount = cfg::Count;   // 27
extern const char* const ConfigWords[ConfigCount];
extern const int ConfigDefaults[ConfigCount];
const int TitleLength = 300;   // characters of a title
const int ValueLength = 99;    // characters of a value line

// Reads a configuration file into the table and the title. A names line
// is checked, and its list given to names when it is not null; the lines
// of what the map draws beyond its default (ExtraWords) are checked and
// given to extras when it is not null.
int LireConfig(std::istream& in, int* config, int& titleFlag, char* title,
               std::vector<std::string>* names = nullptr, MapExtras* extras = nullptr);

// The keywords of MapExtras: lanes, labels, kinds, legend, colour,
// featurecolours, ticknumbers.
const int ExtraCount = 7;
extern const char* const ExtraWords[ExtraCount];
// Lists the table in force, then the names list when it is given and not
// empty.
void Printoptions(int* config, double seuil, std::ostream& out = std::cout,
                  const std::vector<std::string>* names = nullptr);

// The names keyword: the qualifiers that name a gene-like feature, in
// order, as a list separated by commas ("gene,label,locus_tag,product,note").
// It is no slot of the table: its value is a list of words.
extern const char NamesWord[];   // "names"
// Reads a names value: qualifier names made of letters, digits and
// underscores, separated by commas, blanks allowed around them. False for
// an empty list, an empty name or any other character; names is then left
// as it was.
bool LireNoms(const std::string& text, std::vector<std::string>& names);
// The names setting of a configuration file, read ahead of the sequence
// whose features it names: the list of the last names line before the end
// of the file or a word that is no keyword. Nothing else is looked at, and
// nothing said of it: LireConfig reads the whole file later. Returns 1
// with LireConfig's message when a names value is malformed.
// With extras, the MapExtras settings too (kinds and featurecolours
// decide what the reader keeps), the malformed ones passed over.
int LireNomsConfig(std::istream& in, std::vector<std::string>& names, MapExtras* extras = nullptr);
// The number at the head of a value line, as atoi reads it (blanks, a sign,
// digits; 0 without digits); a number beyond the range of int stops at its bound.
int ValeurConfig(const std::string& text);

#endif
