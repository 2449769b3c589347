// A coding sequence; also the glyph of every gene-like kind.
#ifndef SEQGFX_CDS_H
#define SEQGFX_CDS_H

#include "Feature.h"
#include "GeneGlyph.h"

class CDS : public Feature {
public:
    int function = 0;   // 1: known function, the glyph is filled
    short arrowLength = 5;
    short arrowOverhang = 2;
    char penColor[ColourLength + 1] = {0};
    char fillColor[ColourLength + 1] = {0};

    CDS(const char* name, int start, int stop, int strand, int function,
        const char* color = "Magenta3");
    CDS(const char* name, const int* starts, const int* stops, int lastExon, int strand,
        int function, const char* color = "Magenta3");

    void print(std::ostream& out = std::cout) override;
    void Draw(IMAGE*& image, SequenceGraph*& graph, int first, int last, Xaxe* axe) override;
    void setColour(const char* colour) override;
    // Legend samples, at explicit pixel positions.
    void simpleDraw(IMAGE*& image, int x1, int y, int x2);
    void simpleDrawIntron(IMAGE*& image, const int* starts, int y, const int* stops, int lastExon);

protected:
    // The map as the band sees it, for the window first..last; false when
    // there is nothing to draw on.
    bool frameOf(SequenceGraph* graph, int first, int last, const Xaxe* axe,
                 glyph::Frame& frame) const;
    // The feature as its band is drawn.
    glyph::Gene band() const;
    // Draws the pieces and the label of a band in the feature's colours.
    void drawGeometry(IMAGE*& image, const glyph::Geometry& geo);
    void sampleArrow(IMAGE*& image, int x1, int y, int x2, const char* fill);
    // The kind, band offset and colour of row `row` of the kind table; a
    // colour given overrides the row's.
    void setLook(int row, const char* color = nullptr);
};

#endif
