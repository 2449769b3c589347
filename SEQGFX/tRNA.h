/*
 * A CDS with CDS's two constructors: one for a single start and stop, one for exon lists.
 */
#ifndef SEQGFX_TRNA_H
#define SEQGFX_TRNA_H

#include "CDS.h"

class tRNA : public CDS {
public:
    tRNA(const char* name, int start, int stop, int strand, int function);
    tRNA(const char* name, const int* starts, const int* stops, int lastExon, int strand,
         int function);
};

#endif
