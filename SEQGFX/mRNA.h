/*
 * A CDS with CDS's two constructors: one for a single start and stop, one for exon lists.
 */
#ifndef SEQGFX_MRNA_H
#define SEQGFX_MRNA_H

#include "CDS.h"

class mRNA : public CDS {
public:
    mRNA(const char* name, int start, int stop, int strand, int function);
    mRNA(const char* name, const int* starts, const int* stops, int lastExon, int strand,
         int function);
};

#endif
