#include "SequenceGraph.h"

#include "Xaxe.h"

SequenceGraph::SequenceGraph(int mx_, int my, int width_, int bpl_, int notitle_,
                             int ut_, int grad_, int lineHeight_, char* titre_,
                             char* titre_c_)
    : mx(mx_), yStart(my), width(width_), bpl(bpl_), notitle(notitle_), ut(ut_),
      grad(grad_), lineHeight(lineHeight_), titre(titre_), titre_c(titre_c_)
{
}

void SequenceGraph::getAttributes(int& m, int& y, int& w, int& b)
{
    m = mx;
    y = yStart;
    w = width;
    b = bpl;
}

void SequenceGraph::getAttG(int& n, int& u, int& g, int& h)
{
    n = notitle;
    u = ut;
    g = grad;
    h = lineHeight;
}

void SequenceGraph::setYStart(int y) { yStart = y; }

char* SequenceGraph::getTitre() { return titre; }

char* SequenceGraph::getTitre_c() { return titre_c; }

int SequenceGraph::WhichLine(int pos, int start)
{
    if (bpl <= 0)
        return 0;
    return static_cast<int>((static_cast<long long>(pos) - start) / bpl);
}

int SequenceGraph::InPixels(int pos, int line, int start, Xaxe* axe)
{
    // Single precision throughout, as the map has always been placed.
    // The base offset is computed in 64 bits so a long line cannot overflow.
    long long offset = static_cast<long long>(pos) - start - static_cast<long long>(line) * bpl;
    float x = static_cast<float>(mx) + static_cast<float>(offset) / axe->scale;
    // A degenerate scale (no axis drawn yet, a line of no width) gives no
    // meaningful column; keep the conversion defined all the same.
    if (!(x == x))
        return mx;
    if (x >= 2147483520.0f)
        return 2147483520;
    if (x <= -2147483520.0f)
        return -2147483520;
    return static_cast<int>(x);
}
