#include "mRNA.h"

mRNA::mRNA(const char* n, int s, int e, int str, int fn) : CDS(n, s, e, str, fn)
{
    setLook("mRNA", 35, "LightBlue");
}

mRNA::mRNA(const char* n, const int* starts, const int* stops, int last, int str, int fn)
    : CDS(n, starts, stops, last, str, fn)
{
    setLook("mRNA", 35, "LightBlue");
}
