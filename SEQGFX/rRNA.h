/*
 * A CDS with CDS's two constructors: one for a single start and stop, one for exon lists.
 */
#ifndef SEQGFX_RRNA_H
#define SEQGFX_RRNA_H

#include "CDS.h"

class rRNA : public CDS {
public:
    rRNA(const char* name, int start, int stop, int strand, int function);
    rRNA(const char* name, const int* starts, const int* stops, int lastExon, int strand,
         int function);
};

#endif
