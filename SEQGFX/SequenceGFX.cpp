#include "SequenceGFX.h"

#include "Xaxe.h"

const char* const RegimeColours[10] = {"Red",      "Blue2",          "Green4", "Magenta4", "Cyan",
                                       "Magenta2", "LightSlateGrey", "Pink",   "Black",    "Yellow"};

SequenceGFX::SequenceGFX() {}

SequenceGFX::~SequenceGFX() { delete axe; }

void SequenceGFX::setAttributes(int s, int e)
{
    start = s;
    stop = e;
}

Xaxe* SequenceGFX::getAxe() { return axe; }

// ---- drawing (stub) -----------------------------------------------------
void SequenceGFX::Draw(IMAGE*&, SequenceGraph*&, int, int, int, int, int, int, int, int,
                       int, int, int, int, int, int, int, int, int, double, std::istream&,
                       std::ostream&, int*, long, int ns, int)
{
    nStates = ns;
}

void SequenceGFX::DrawTitre(IMAGE*&, int&, char*, int, int, const char*, int, int) {}

void SequenceGFX::decoupeChaine(char*, int, std::vector<std::string>& lines, int& count)
{
    lines.clear();
    count = 0;
}

void SequenceGFX::Legend(IMAGE*&, int, int, int, int, int, int, int, int, int, int&,
                         int&, int*, int)
{
}
