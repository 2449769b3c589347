/*
 * Repet adds only constructors to CDS; Repet.cpp gives them the repeat look.
 */
#ifndef SEQGFX_REPET_H
#define SEQGFX_REPET_H

#include "CDS.h"

class Repet : public CDS {
public:
    Repet(const char* name, int start, int stop, int strand, int function);
    Repet(const char* name, const int* starts, const int* stops, int lastExon, int strand,
          int function);
};

#endif
