#include "Plage.h"

// ---- stub ---------------------------------------------------------------
Plage::Plage(int rh, int g, int ag, int rg) : gap(g), rowHeight(rh), axisGap(ag), rowsGap(rg) {}

int Plage::Draw(IMAGE*&, SequenceGraph*&, int, int, Xaxe*, std::istream&, int, int,
                std::ostream&, int, const char* const*)
{
    return 0;
}
int Plage::LitEtats(std::istream&, int, int&, double&) { return 0; }
void Plage::print(std::ostream&, int, int, int, const char*, double, double) {}
void Plage::Draw1Plage(IMAGE*&, SequenceGraph*&, int, int, Xaxe*, int, int, int,
                       const char* const*, std::vector<int>&, std::vector<int>&,
                       std::vector<int>&, int&, int&, int&)
{
}
int Plage::FinLigne(int, int line, int bpl, int start) { return (line + 1) * bpl + start - 1; }
void Plage::Legend(IMAGE*&, int, int&, int, int, const char* const*, int, int, int, int) {}
