/*
 * Declares the terminator feature, drawn as a stem with a ball below the axis: the ball is hollow
 * on the direct strand and solid on the other, in its own colour.
 */
#ifndef SEQGFX_TERMINATOR_H
#define SEQGFX_TERMINATOR_H

#include "Feature.h"
#include "LanePlan.h"

class Terminator : public Feature {
public:
    // The size passed to Circle; both the ball's centre below the anchor and extent follow it.
    short circleSize = 4;
    char color[ColourLength + 1] = {0};

    Terminator(const char* name, int start, int stop, int strand);
    Terminator(const char* name, const int* starts, const int* stops, int lastExon, int strand);

    void print(std::ostream& out = std::cout) override;
    void Draw(IMAGE*& image, SequenceGraph*& graph, int start, int stop, Xaxe* axe) override;
    void setColour(const char* colour) override;
    void simpleDraw(IMAGE*& image, int x, int y);
    // The pixels its glyph anchored at (x, y) takes.
    lanes::Box extent(int x, int y) const;
};

#endif
