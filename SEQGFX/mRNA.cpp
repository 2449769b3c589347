/*
 * Both constructors pass every argument unchanged to CDS, then set the look to kinds::MRnaRow.
 */
#include "mRNA.h"

#include "FeatureKinds.h"

mRNA::mRNA(const char* n, int s, int e, int str, int fn) : CDS(n, s, e, str, fn)
{
    setLook(kinds::MRnaRow);
}

mRNA::mRNA(const char* n, const int* starts, const int* stops, int last, int str, int fn)
    : CDS(n, starts, stops, last, str, fn)
{
    setLook(kinds::MRnaRow);
}
