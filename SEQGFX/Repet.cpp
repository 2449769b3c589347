#include "Repet.h"

Repet::Repet(const char* n, int s, int e, int str, int fn) : CDS(n, s, e, str, fn)
{
    setLook("Repeat", 50, "Pink2");
}

Repet::Repet(const char* n, const int* starts, const int* stops, int last, int str, int fn)
    : CDS(n, starts, stops, last, str, fn)
{
    setLook("Repeat", 50, "Pink2");
}
