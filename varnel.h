// The run driver's free functions: configuration file, checks and derived
// layout, and the head of the segmentation results file.
#ifndef VARNEL_H
#define VARNEL_H

#include <iostream>
#include <string>

// Slots of the configuration table, in keyword order.
namespace cfg {
enum {
    start, stop, bpl, nlig, notitle, ut, grad, ys, mx, my, width,
    printF, printCDS, printmRNA, printtRNA, printrRNA, printR, printP,
    dessinF, dessinCDS, dessinmRNA, dessintRNA, dessinrRNA, dessinR,
    dessinPl, dessinPr, title,
    Count
};
}

const int ConfigCount = cfg::Count;            // 27
extern const char* const ConfigWords[ConfigCount];
extern const int ConfigDefaults[ConfigCount];
const int TitleLength = 300;                   // characters of a title
const int ValueLength = 99;                    // characters of a value line
const int LayoutCount = 12;                    // entries of the vertical layout
const int MaxLines = 10;                       // map lines at most
const int MaxRegimes = 10;
const int MaxWidth = 1200;                     // pixels of a map line at most
const int MinWidth = 12;                       // two title characters of 6 pixels

// Configuration file.
int LireConfig(std::istream& in, int* config, int& titleFlag, char* title);
void Printoptions(int* config, double seuil, std::ostream& out = std::cout);
// The number at the head of a value line, as atoi reads it (blanks, a sign,
// digits; 0 without digits); a number beyond the range of int stops at its bound.
int ValeurConfig(const std::string& text);

// Checks and derived layout.
int CalculNlig(int length, int bpl);
int CalculBpl(int length, int nlig);
void initYdessin(int* layout, int nStates, int* config, int seqFlag, int zorvFlag);
void getTitre_c(int type, int second, int order, int nStates, int algo,
                std::string& titre_c, int* config, int seqFlag, int zorvFlag);
int VerifConfig(int* config, int titleFlag, const char* title);

// Head of the results file. title holds TitleLength characters and its zero.
int LireDebZorv(std::istream& in, char* title, int& length);
int LitDebut(std::istream& in, int& type, int& second, int& order, int& nStates,
             int& algo, char& letter, int& nAutocompl, int& outputKind);
int LitDebutPetat(std::istream& in, int start, int nStates);

#endif
