/*
 * Declares the promoter feature: built from one range or from exons, drawn as a bent arrow in the
 * colour held in color, with extent giving the pixels its glyph takes.
 */
#ifndef SEQGFX_PROMOTER_H
#define SEQGFX_PROMOTER_H

#include "Feature.h"
#include "LanePlan.h"

class Promoter : public Feature {
public:
    char color[ColourLength + 1] = {0};

    Promoter(const char* name, int start, int stop, int strand);
    Promoter(const char* name, const int* starts, const int* stops, int lastExon, int strand);

    void print(std::ostream& out = std::cout) override;
    void Draw(IMAGE*& image, SequenceGraph*& graph, int start, int stop, Xaxe* axe) override;
    void setColour(const char* colour) override;
    void simpleDraw(IMAGE*& image, int x, int y);
    // The pixels its glyph anchored at (x, y) takes.
    lanes::Box extent(int x, int y) const;
};

#endif
