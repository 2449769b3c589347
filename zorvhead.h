// The head of the segmentation results file: title and length, the model
// description, and the way to the record of the first base to draw.
#ifndef VARNEL_ZORVHEAD_H
#define VARNEL_ZORVHEAD_H

#include <istream>

#include "config.h"

const int MaxRegimes = 10;   // regimes of a model at most

// title holds TitleLength characters and its zero.
int LireDebZorv(std::istream& in, char* title, int& length);
int LitDebut(std::istream& in, int& type, int& second, int& order, int& nStates, int& algo,
             char& letter, int& nAutocompl, int& outputKind);
int LitDebutPetat(std::istream& in, int start, int nStates);

#endif
