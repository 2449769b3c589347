// The configuration table and its file: the keywords, their defaults, the
// reader of a configuration file and the listing of the settings.
#ifndef VARNEL_CONFIG_H
#define VARNEL_CONFIG_H

#include <iostream>
#include <string>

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

int LireConfig(std::istream& in, int* config, int& titleFlag, char* title);
void Printoptions(int* config, double seuil, std::ostream& out = std::cout);
// The number at the head of a value line, as atoi reads it (blanks, a sign,
// digits; 0 without digits); a number beyond the range of int stops at its bound.
int ValeurConfig(const std::string& text);

#endif
