#include "Terminator.h"

#include "Circle.h"
#include "FeatureKinds.h"
#include "Image.h"
#include "Line.h"
#include "SequenceGraph.h"
#include "Xaxe.h"

Terminator::Terminator(const char* n, int s, int e, int str) : Feature(n, s, e, str)
{
    setKind(kinds::TerminatorRow);
    copyName(color, sizeof color, kinds::row(kinds::TerminatorRow).colour);
}

Terminator::Terminator(const char* n, const int* starts, const int* stops, int last, int str)
    : Feature(n, starts, stops, last, str)
{
    setKind(kinds::TerminatorRow);
    copyName(color, sizeof color, kinds::row(kinds::TerminatorRow).colour);
}

void Terminator::print(std::ostream& out)
{
    Feature::print(out);
    out << std::endl;
}

// ---- drawing ------------------------------------------------------------

void Terminator::setColour(const char* colour) { copyName(color, sizeof color, colour); }

// A stem with a ball below the axis at the terminator's first base.
void Terminator::Draw(IMAGE*& image, SequenceGraph*& graph, int first, int, Xaxe* axe)
{
    int x, y;
    anchor(graph, first, axe, x, y);
    simpleDraw(image, x, y);
}

// Hollow ball on the direct strand, solid on the other.
void Terminator::simpleDraw(IMAGE*& image, int x, int y)
{
    const char* c = color;
    new Line(image, x, y, x, y + 5, c, 1);
    const int cy = y + circleSize / 2 + 6;
    if (strand == 1)
        new Circle(image, x, cy, circleSize, c, 1);
    else
        new Circle(image, x, cy, circleSize, c, 1, c);
}

// The pixels the stem and ball anchored at (x, y) take.
lanes::Box Terminator::extent(int x, int y) const
{
    const int cy = y + circleSize / 2 + 6;
    return lanes::Box{x - circleSize - 1, y, x + circleSize + 1, cy + circleSize + 1};
}
