#include "Etat.h"

// ---- stub ---------------------------------------------------------------
Etat::Etat(int x0_, int y_, int width_, int start_, int stop_, int lastLine_, int bpl_,
           int grad_, int lineHeight_, int offset_, int panelHeight_,
           const char* const* colours_, int nStates_)
    : nStates(nStates_), colours(colours_), x0(x0_), y(y_), width(width_), start(start_),
      stop(stop_), lastLine(lastLine_), bpl(bpl_), grad(grad_), lineHeight(lineHeight_),
      xEnd(x0_ + width_), offset(offset_), panelHeight(panelHeight_)
{
}

void Etat::Draw(IMAGE*&, std::istream&) {}
void Etat::DessineAxes(IMAGE*&, int, int, int, int, int, int, int) {}
void Etat::DrawPoints(IMAGE*&, int, std::istream&, int, int, int) {}
void Etat::Litpetat(std::istream&, float& p) { p = 0; }
int Etat::getSigne(int dx, int dy) { return (dx >= 0 && dy >= 0) || (dx < 0 && dy < 0); }
