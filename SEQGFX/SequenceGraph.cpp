/*
 * Keeps the map's page geometry as given at construction and hands it back through out-parameters
 * in two groups. WhichLine and InPixels turn a base into its line and its pixel column through
 * basescale, using bpl and the axis scale.
 */
#include "SequenceGraph.h"

#include "BaseScale.h"
#include "Xaxe.h"

SequenceGraph::SequenceGraph(int mx_, int my, int width_, int bpl_, int notitle_, int ut_,
                             int grad_, int lineHeight_, char* titre_, char* titre_c_)
    : mx(mx_), yStart(my), width(width_), bpl(bpl_), notitle(notitle_), ut(ut_), grad(grad_),
      lineHeight(lineHeight_), titre(titre_), titre_c(titre_c_)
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

int SequenceGraph::WhichLine(int pos, int start) { return basescale::lineOf(pos, start, bpl); }

int SequenceGraph::InPixels(int pos, int line, int start, Xaxe* axe)
{
    // The base offset is computed in 64 bits so a long line cannot overflow.
    const long long offset =
        static_cast<long long>(pos) - start - static_cast<long long>(line) * bpl;
    return basescale::column(mx, offset, axe->scale);
}
