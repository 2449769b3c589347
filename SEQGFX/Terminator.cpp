#include "Terminator.h"

Terminator::Terminator(const char* n, int s, int e, int str) : Feature(n, s, e, str)
{
    setKind("Terminator");
    copyName(color, sizeof color, "Brown2");
}

Terminator::Terminator(const char* n, const int* starts, const int* stops, int last, int str)
    : Feature(n, starts, stops, last, str)
{
    setKind("Terminator");
    copyName(color, sizeof color, "Brown2");
}

void Terminator::print(std::ostream& out)
{
    Feature::print(out);
    out << std::endl;
}

// ---- drawing ------------------------------------------------------------

void Terminator::Draw(IMAGE*&, SequenceGraph*&, int, int, Xaxe*) {}

void Terminator::simpleDraw(IMAGE*&, int, int) {}
