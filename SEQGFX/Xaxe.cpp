#include "Xaxe.h"

Xaxe::Xaxe(int x0_, int y_, int width_, int start_, int stop_, int lastLine_,
           int bpl_, int grad_, int lineHeight_)
    : x0(x0_), y(y_), width(width_), start(start_), stop(stop_), bpl(bpl_),
      lastLine(lastLine_), grad(grad_), xEnd(x0_ + width_), lineHeight(lineHeight_)
{
}

// ---- drawing (stub) -----------------------------------------------------
int Xaxe::Draw(IMAGE*&, int)
{
    scale = static_cast<float>(bpl) / (static_cast<float>(xEnd) - static_cast<float>(x0));
    return y;
}
