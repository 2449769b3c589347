/*
 * Draws coding-sequence bands and their legend samples as units on the image. Draw and drawPlaced
 * take a frame from the graph and axis (frameOf), turn the feature into numbers (band), let glyph
 * work out the pieces and label (geometry), and then drawGeometry adds one Line, Box, PolyLine or
 * Text unit for each of them. The legend samples skip the frame and draw at the pixel positions
 * they are given, ending in sampleArrow.
 */
#include "CDS.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Box.h"
#include "FeatureKinds.h"
#include "GeneGlyph.h"
#include "Image.h"
#include "Line.h"
#include "PolyLine.h"
#include "SequenceGraph.h"
#include "Text.h"
#include "Xaxe.h"

CDS::CDS(const char* n, int s, int e, int str, int fn, const char* color)
    : Feature(n, s, e, str), function(fn)
{
    setLook(kinds::CdsRow, color);
}

CDS::CDS(const char* n, const int* starts, const int* stops, int last, int str, int fn,
         const char* color)
    : Feature(n, starts, stops, last, str), function(fn)
{
    setLook(kinds::CdsRow, color);
}

void CDS::setLook(int row, const char* color)
{
    // The row gives the band offset and the default colour; a null colour takes the row's, and pen
    // and fill both get the same name.
    const FeatureKind& k = kinds::row(row);
    setKind(row);
    pos = k.pos;
    if (!color)
        color = k.colour;
    copyName(penColor, sizeof penColor, color);
    copyName(fillColor, sizeof fillColor, color);
}

void CDS::print(std::ostream& out)
{
    Feature::print(out);
    out << " fonction " << function << std::endl;
}

// ---- drawing ------------------------------------------------------------

void CDS::setColour(const char* colour)
{
    copyName(penColor, sizeof penColor, colour);
    copyName(fillColor, sizeof fillColor, colour);
}

bool CDS::frameOf(SequenceGraph* graph, int first, int last, const Xaxe* axe,
                  glyph::Frame& frame) const
{
    graph->getAttributes(frame.mx, frame.yStart, frame.width, frame.bpl);
    // With no bases per line, or no axis, there is nothing to place on, so the caller draws
    // nothing.
    if (frame.bpl <= 0 || !axe)
        return false;
    frame.first = first;
    frame.last = last;
    frame.lineHeight = axe->lineHeight;
    frame.scale = axe->scale;
    return true;
}

glyph::Gene CDS::band() const
{
    glyph::Gene g;
    g.starts = exonStarts;
    g.stops = exonStops;
    g.start = start;
    g.stop = stop;
    g.lastExon = lastExon;
    g.strand = strand;
    g.pos = pos;
    g.height = height;
    g.arrowLength = arrowLength;
    g.arrowOverhang = arrowOverhang;
    g.name = name;
    // A feature outside the kind table (kindRow < 0) is always labelled; otherwise its row
    // decides.
    g.labelled = kindRow < 0 || kinds::row(kindRow).labelled;
    return g;
}

void CDS::Draw(IMAGE*& image, SequenceGraph*& graph, int first, int last, Xaxe* axe)
{
    // No lane shift and no placed label: the band sits and is named where the glyph puts it.
    drawPlaced(image, graph, first, last, axe, {}, nullptr);
}

glyph::Geometry CDS::geometry(const glyph::Frame& frame, const glyph::Gene& g) const
{
    // A feature in pieces has its own strand per part, and may have its parts joined.
    return inPieces() ? glyph::piecesGeometry(frame, g, partStrands, joined)
                      : glyph::geneGeometry(frame, g);
}

void CDS::drawPlaced(IMAGE*& image, SequenceGraph*& graph, int first, int last, Xaxe* axe,
                     const std::vector<int>& lineShift, const glyph::PlacedLabel* placed)
{
    glyph::Frame frame;
    if (!frameOf(graph, first, last, axe, frame))
        return;
    glyph::Gene g = band();
    g.lineShift = lineShift;
    drawGeometry(image, geometry(frame, g), placed);
}

void CDS::drawGeometry(IMAGE*& image, const glyph::Geometry& geo, const glyph::PlacedLabel* placed)
{
    // Only a feature of known function is filled; a null fill leaves outlines.
    const char* fill = function ? fillColor : nullptr;
    for (const glyph::Piece& p : geo.pieces) {
        const int* xy = p.xy.data();
        switch (p.kind) {
        case glyph::PieceKind::EndBar:
        case glyph::PieceKind::Intron:
            new Line(image, xy[0], xy[1], xy[2], xy[3], penColor, 1);
            break;
        case glyph::PieceKind::LineBox:
            new Box(image, xy[0], xy[1], xy[2], xy[3], penColor, 1, fill);
            break;
        default: {
            // Up to 7 points, plus the -1 that ends the list for PolyLine.
            int points[2 * 7 + 1];
            std::copy(xy, xy + 2 * p.points, points);
            points[2 * p.points] = -1;
            new PolyLine(image, points, penColor, 1, fill);
        }
        }
    }
    if (placed) {
        // A placed label that is not shown hides the name, whatever the geometry's label says.
        if (!placed->shown)
            return;
        const std::array<int, 4>& l = placed->leaderXY;
        if (placed->leader)
            new Line(image, l[0], l[1], l[2], l[3], penColor, 1);
        // The unit draws name, so name first takes the text chosen for the label.
        copyName(name, sizeof name, placed->text.c_str());
        new Text(image, placed->x, placed->y, name, penColor, 10);
    } else if (geo.label.shown) {
        // The name keeps the cut it was drawn with.
        copyName(name, sizeof name, geo.label.text.c_str());
        new Text(image, geo.label.x, geo.label.y, name, penColor, 10);
    }
}

// The last exon of a legend sample, x1 to x2 with its top at y, ending in
// an arrowhead that points the strand's way.
void CDS::sampleArrow(IMAGE*& image, int x1, int y, int x2, const char* fill)
{
    const int bottom = y + height;
    const int middle = y + height / 2;
    // Strand 1 points right, every other strand left. For example, with y 20 and height 10, bottom
    // is 30 and middle 25, so the tip is at x2 ± arrowLength on row 25, and the barbs are at rows
    // 32 and 18 with an overhang of 2.
    const int s = (strand == 1) ? 1 : -1;
    // clang-format off
    const int pts[] = {x1, bottom, x2, bottom, x2, bottom + arrowOverhang,
                       x2 + s * arrowLength, middle, x2, y - arrowOverhang, x2, y, x1, y, -1};
    // clang-format on
    new PolyLine(image, pts, penColor, 1, fill);
}

// A sample of one exon from x1 to x2, its top at y.
void CDS::simpleDraw(IMAGE*& image, int x1, int y, int x2)
{
    // A start bar reaching 5 pixels beyond the band's top and bottom.
    new Line(image, x1, y - 5, x1, y + height + 5, penColor, 1);
    sampleArrow(image, x1, y, x2, function ? fillColor : nullptr);
}

// A sample of lastExon + 1 exons joined by introns, always filled.
void CDS::simpleDrawIntron(IMAGE*& image, const int* starts, int y, const int* stops, int last)
{
    const int bottom = y + height;
    const int middle = y + height / 2;
    new Line(image, starts[0], y - 5, starts[0], bottom + 5, penColor, 1);
    // Exons 0 to last - 1 are boxes, each followed by an intron line at mid height from one pixel
    // after its stop to one pixel before the next start; exon last gets the arrow.
    for (int i = 0; i < last; ++i) {
        new Box(image, starts[i], y, stops[i], bottom, penColor, 1, fillColor);
        new Line(image, stops[i] + 1, middle, starts[i + 1] - 1, middle, penColor, 1);
    }
    sampleArrow(image, starts[last], y, stops[last], fillColor);
}
