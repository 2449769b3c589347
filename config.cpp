#include "varnel.h"

const char* const ConfigWords[ConfigCount] = {
    "start",      "stop",      "bpl",        "nlig",       "notitle",    "ut",
    "grad",       "ys",        "mx",         "my",         "width",      "printF",
    "printCDS",   "printmRNA", "printtRNA",  "printrRNA",  "printR",     "printP",
    "dessinF",    "dessinCDS", "dessinmRNA", "dessintRNA", "dessinrRNA", "dessinR",
    "dessinPl",   "dessinPr",  "title"};

const int ConfigDefaults[ConfigCount] = {
    1, 0, 10000, 0, 0, 0, 0, 0, 30, 10, 400,   // start .. width
    0, 0, 0, 0, 0, 0, 0,                       // print flags
    1, 1, 1, 1, 1, 1, 1, 1,                    // dessin flags
    0};                                        // title

// ---- stub ---------------------------------------------------------------
int LireConfig(std::istream&, int*, int&, char*) { return 0; }
void Printoptions(int*, double, std::ostream&) {}
