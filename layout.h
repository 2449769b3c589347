// The layout derived from the settings: lines and bases per line, the
// default graduation, the vertical bands of a map line, the second title
// line, and the checks of the settings.
#ifndef VARNEL_LAYOUT_H
#define VARNEL_LAYOUT_H

#include <string>

#include "config.h"

const int LayoutCount = 12;   // entries of the vertical layout
const int MaxLines = 10;      // map lines at most
const int MaxWidth = 1200;    // pixels of a map line at most
const int MinWidth = 12;      // two title characters of 6 pixels

int CalculNlig(int length, int bpl);
int CalculBpl(int length, int nlig);
// Settles nlig and bpl for the window start..stop of config (nlig given
// wins over bpl; bpl beyond the window's length becomes that length; at
// most MaxLines lines), then a graduation of 0 becomes bpl / 10; each
// change the user did not ask for is told by a remark on the error stream.
void CalculLignes(int* config);
void initYdessin(int* layout, int nStates, int* config, int seqFlag, int zorvFlag);
void getTitre_c(int type, int second, int order, int nStates, int algo, std::string& titre_c,
                int* config, int seqFlag, int zorvFlag);
int VerifConfig(int* config, int titleFlag, const char* title);
// The height of a map line: ys and the bands of the vertical layout.
int HauteurLigne(const int* layout, const int* config);

#endif
