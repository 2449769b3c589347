/*
 * Both constructors pass every argument unchanged to CDS, then set the look to kinds::TRnaRow.
 */
#include "tRNA.h"

#include "FeatureKinds.h"

tRNA::tRNA(const char* n, int s, int e, int str, int fn) : CDS(n, s, e, str, fn)
{
    setLook(kinds::TRnaRow);
}

tRNA::tRNA(const char* n, const int* starts, const int* stops, int last, int str, int fn)
    : CDS(n, starts, stops, last, str, fn)
{
    setLook(kinds::TRnaRow);
}
