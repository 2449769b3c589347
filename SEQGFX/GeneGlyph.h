// The geometry of a gene band, as numbers: the pieces a gene-like feature
// is drawn with on the map lines (exon boxes, arrowheads, end bars, intron
// lines, boxes across whole lines) and its label, in the order they are
// drawn. CDS::Draw turns them into shapes; nothing here draws.
#ifndef SEQGFX_GENEGLYPH_H
#define SEQGFX_GENEGLYPH_H

#include <array>
#include <string>
#include <vector>

namespace glyph {

// The map as the band sees it.
struct Frame {
    int first = 0, last = 0;   // the window drawn
    int mx = 0;                // left end of the lines
    int width = 0;             // pixels of a line
    int bpl = 0;               // bases a line
    int yStart = 0;            // y of the axis of line 0
    int lineHeight = 0;
    float scale = 0.0f;   // bases per pixel
};

// The feature as the band sees it.
struct Gene {
    std::vector<int> starts, stops;   // exons; empty: one piece start..stop
    int start = 0, stop = 0;
    int lastExon = 0;
    int strand = 1;             // 1 direct, anything else complementary
    int pos = 20, height = 2;   // band top below the axis, band height
    int arrowLength = 5, arrowOverhang = 2;
    std::string name;
    bool labelled = true;   // repeats carry no label
    // The ends of the band: the bar where transcription begins and the
    // arrowhead where it ends. A piece of a feature drawn in pieces has
    // only those of the feature's own ends that it holds.
    bool bar5 = true, arrow3 = true;
    // Pixels added to the band's offset on each map line, by line (its
    // lane there); lines past its end, or none given: 0.
    std::vector<int> lineShift;
};

enum class PieceKind {
    EndBar,       // a bar across the band at an end of the drawn part (Line)
    Intron,       // a line through the middle of the band (Line)
    Exon,         // an exon box (PolyLine of 4 points)
    ArrowRight,   // an exon box ending in an arrowhead to the right (PolyLine of 7)
    ArrowLeft,    // the same to the left (PolyLine of 7)
    LoneArrow,    // an arrowhead alone, where the drawn part is cut in an intron (PolyLine of 3)
    LineBox,      // a box across a whole line (Box from corner to corner)
};

struct Piece {
    PieceKind kind;
    int line;                   // the map line it lies on
    std::array<int, 14> xy{};   // its points x0, y0, x1, y1... (a Box: two corners)
    int points = 0;
};

struct Label {
    bool shown = false;
    int line = 0;
    int x = 0, y = 0;   // anchor of the text
    std::string text;   // the name, cut to fit with ".." at its end
    // The drawn part on the label's line, whose middle the name is centred
    // on, and whether the name goes under the band (direct strand) or over it.
    int spanStart = 0, spanEnd = 0;
    bool under = true;
};

struct Geometry {
    std::vector<Piece> pieces;
    Label label;
};

// A label the map placed itself (labels): the text, its anchor, and the
// leader line drawn from the glyph to it. Not shown: no name is drawn.
struct PlacedLabel {
    bool shown = false;
    std::string text;
    int x = 0, y = 0;
    bool leader = false;
    std::array<int, 4> leaderXY{};
};

// The last map line of the window (a window of whole lines ends at the
// right end of its last full line).
int lastLine(const Frame& frame);

// The column of base pos on line L.
int column(const Frame& frame, long long pos, int line);

// The pieces and label of gene g on the frame's window. A part of g
// outside the window is cut off; where the cut falls in an exon the box
// goes on to the window's end, where it falls in an intron an end bar or a
// lone arrowhead marks the open end.
Geometry geneGeometry(const Frame& frame, const Gene& g);

// A feature drawn in pieces: its parts, in the order of transcription,
// each on its strand (starts, stops and strands of g.starts, g.stops and
// strands). Parts that follow one another on one strand, each after the one
// before in the direction of transcription, make one piece, drawn as a
// gene of its own with its introns; an order() (joined false) makes one
// piece of each part. The bar goes on the piece where the feature begins,
// the arrowhead on the piece where it ends, the label on the piece with the
// most bases in the window.
Geometry piecesGeometry(const Frame& frame, const Gene& g, const std::vector<signed char>& strands,
                        bool joined);
// The pieces of such a feature, as piecesGeometry draws them: each a gene
// of its own, its exons in order, start and stop its ends.
std::vector<Gene> pieceRuns(const Gene& g, const std::vector<signed char>& strands, bool joined);

// The label's text for avail pixels: the name, or its first characters
// ended with "..", or ".." alone (6 pixels a character).
std::string fitLabel(const std::string& name, int avail);
// The name kept to its first `keep` characters and ended with "..", or
// whole when keep reaches its length.
std::string cutName(const std::string& name, int keep);

}   // namespace glyph

#endif
