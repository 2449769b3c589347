// A feature of a kind the configuration adds (kinds KEY,KEY...), drawn
// with the generic glyph: a box above the axis (clear of the position
// numbers under it) ending in an arrowhead that points the strand's way,
// its name over it; a feature too narrow for a box at the map's scale is a
// small triangle there, pointing the strand's way, whatever its length.
// Its kind tag is its GenBank key.
#ifndef SEQGFX_EXTRAFEATURE_H
#define SEQGFX_EXTRAFEATURE_H

#include "CDS.h"

class ExtraFeature : public CDS {
public:
    // The band: BandHeight pixels high, BandGap pixels above the axis.
    static const int BandHeight = 4;
    static const int BandGap = 4;
    // A feature whose drawn part is narrower than this (in pixels, on one
    // map line) is drawn as a marker.
    static const int MarkerBelow = 6;
    // The marker: a triangle MarkerWidth pixels wide, as high as the band
    // with its arrowheads.
    static const int MarkerWidth = 6;

    // A feature of GenBank key `key`, in colour.
    ExtraFeature(const char* name, const int* starts, const int* stops, int lastExon, int strand,
                 const char* key, const char* colour);

    void print(std::ostream& out = std::cout) override;
    void Draw(IMAGE*& image, SequenceGraph*& graph, int first, int last, Xaxe* axe) override;
    // The legend's sample: a box of the direct strand from x1 to x2, its
    // middle at y, and its arrowhead after x2.
    void simpleDraw(IMAGE*& image, int x1, int y, int x2);

    // The glyph on the frame's window, as numbers: the band's pieces (the
    // pieces of a gene band, without end bars) and its label; or, for a
    // marker, one piece of kind LoneArrow (the triangle, its tip the
    // second point) and no label.
    struct Shape {
        glyph::Geometry geo;
        bool marker = false;
    };
    Shape shape(const glyph::Frame& frame) const;

private:
    // The top of the band below the axis (negative: above it).
    int bandPos() const;
};

#endif
