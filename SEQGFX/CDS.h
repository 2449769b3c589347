// A coding sequence; also the glyph of every gene-like kind.
#ifndef SEQGFX_CDS_H
#define SEQGFX_CDS_H

#include <vector>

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
    // Drawn on lanes: the band moved down by lineShift[L] pixels on map
    // line L, and its name where label says (none when it is not shown)
    // instead of where the band puts it; label null: where the band puts it.
    void drawPlaced(IMAGE*& image, SequenceGraph*& graph, int first, int last, Xaxe* axe,
                    const std::vector<int>& lineShift, const glyph::PlacedLabel* label);
    // The band as numbers (the feature as its band is drawn), and its
    // pieces and label on a frame.
    glyph::Gene band() const;
    glyph::Geometry geometry(const glyph::Frame& frame, const glyph::Gene& g) const;
    // Legend samples, at explicit pixel positions.
    void simpleDraw(IMAGE*& image, int x1, int y, int x2);
    void simpleDrawIntron(IMAGE*& image, const int* starts, int y, const int* stops, int lastExon);

protected:
    // The map as the band sees it, for the window first..last; false when
    // there is nothing to draw on.
    bool frameOf(SequenceGraph* graph, int first, int last, const Xaxe* axe,
                 glyph::Frame& frame) const;
    // Draws the pieces and the label of a band in the feature's colours;
    // the label where placed says when it is given (see drawPlaced).
    void drawGeometry(IMAGE*& image, const glyph::Geometry& geo,
                      const glyph::PlacedLabel* placed = nullptr);
    void sampleArrow(IMAGE*& image, int x1, int y, int x2, const char* fill);
    // The kind, band offset and colour of row `row` of the kind table; a
    // colour given overrides the row's.
    void setLook(int row, const char* color = nullptr);
};

#endif
