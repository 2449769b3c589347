#include "CDS.h"

CDS::CDS(const char* n, int s, int e, int str, int fn, const char* color)
    : Feature(n, s, e, str), function(fn)
{
    setLook("Cds", 20, color);
}

CDS::CDS(const char* n, const int* starts, const int* stops, int last, int str,
         int fn, const char* color)
    : Feature(n, starts, stops, last, str), function(fn)
{
    setLook("Cds", 20, color);
}

void CDS::setLook(const char* tag, int p, const char* color)
{
    setKind(tag);
    pos = static_cast<short>(p);
    copyName(penColor, sizeof penColor, color);
    copyName(fillColor, sizeof fillColor, color);
}

void CDS::print(std::ostream& out)
{
    Feature::print(out);
    out << " fonction " << function << std::endl;
}

// ---- drawing ------------------------------------------------------------

void CDS::Draw(IMAGE*&, SequenceGraph*&, int, int, Xaxe*) {}

void CDS::simpleDraw(IMAGE*&, int, int, int) {}

void CDS::simpleDrawIntron(IMAGE*&, const int*, int, const int*, int) {}
