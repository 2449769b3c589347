#include "Promoter.h"

Promoter::Promoter(const char* n, int s, int e, int str) : Feature(n, s, e, str)
{
    setKind("Promoter");
    copyName(color, sizeof color, "Blue3");
}

Promoter::Promoter(const char* n, const int* starts, const int* stops, int last, int str)
    : Feature(n, starts, stops, last, str)
{
    setKind("Promoter");
    copyName(color, sizeof color, "Blue3");
}

void Promoter::print(std::ostream& out)
{
    Feature::print(out);
    out << std::endl;
}

// ---- drawing ------------------------------------------------------------

void Promoter::Draw(IMAGE*&, SequenceGraph*&, int, int, Xaxe*) {}

void Promoter::simpleDraw(IMAGE*&, int, int) {}
