/*
 * Repeats are built as CDS features, with only their look switched to the repeat row.
 */
#include "Repet.h"

#include "FeatureKinds.h"

Repet::Repet(const char* n, int s, int e, int str, int fn) : CDS(n, s, e, str, fn)
{
    setLook(kinds::RepeatRow);
}

Repet::Repet(const char* n, const int* starts, const int* stops, int last, int str, int fn)
    : CDS(n, starts, stops, last, str, fn)
{
    setLook(kinds::RepeatRow);
}
