#include "Promoter.h"

#include <algorithm>

#include "FeatureKinds.h"
#include "Image.h"
#include "PolyLine.h"
#include "SequenceGraph.h"
#include "Xaxe.h"

Promoter::Promoter(const char* n, int s, int e, int str) : Feature(n, s, e, str)
{
    setKind(kinds::PromoterRow);
    copyName(color, sizeof color, kinds::row(kinds::PromoterRow).colour);
}

Promoter::Promoter(const char* n, const int* starts, const int* stops, int last, int str)
    : Feature(n, starts, stops, last, str)
{
    setKind(kinds::PromoterRow);
    copyName(color, sizeof color, kinds::row(kinds::PromoterRow).colour);
}

void Promoter::print(std::ostream& out)
{
    Feature::print(out);
    out << std::endl;
}

// ---- drawing ------------------------------------------------------------

void Promoter::setColour(const char* colour) { copyName(color, sizeof color, colour); }

// A bent arrow hanging below the axis at the promoter's first base.
void Promoter::Draw(IMAGE*& image, SequenceGraph*& graph, int first, int, Xaxe* axe)
{
    int x, y;
    anchor(graph, first, axe, x, y);
    simpleDraw(image, x, y);
}

// Stem down from (x, y), a foot toward the 3' side of the strand and an
// arrowhead; the path runs back to the anchor so the closed outline adds
// nothing.
void Promoter::simpleDraw(IMAGE*& image, int x, int y)
{
    const int s = (strand == 1) ? 1 : -1;
    const int points[] = {x,     y,         x,      y + 10,    x + 5 * s, y + 10,    x + 5 * s,
                          y + 8, x + 7 * s, y + 10, x + 5 * s, y + 12,    x + 5 * s, y + 10,
                          x,     y + 10,    x,      y,         -1};
    new PolyLine(image, points, color, 1);
}

// The pixels the bent arrow anchored at (x, y) takes.
lanes::Box Promoter::extent(int x, int y) const
{
    const int s = (strand == 1) ? 1 : -1;
    return lanes::Box{std::min(x, x + 7 * s), y, std::max(x, x + 7 * s), y + 12};
}
