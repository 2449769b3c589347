#include "ExtraFeature.h"

#include <algorithm>

#include "BaseScale.h"
#include "Image.h"
#include "SequenceGraph.h"
#include "Xaxe.h"

ExtraFeature::ExtraFeature(const char* n, const int* starts, const int* stops, int last, int str,
                           const char* key, const char* colour)
    : CDS(n, starts, stops, last, str, 1, colour)
{
    kindRow = -1;
    copyName(kind, sizeof kind, key);
    height = BandHeight;
    pos = static_cast<short>(bandPos());
}

// Both strands above the axis, clear of the position numbers under it; the
// arrow tells the strand, as on the bands of the other kinds.
int ExtraFeature::bandPos() const { return -BandGap - BandHeight; }

void ExtraFeature::print(std::ostream& out)
{
    Feature::print(out);
    out << std::endl;
}

namespace {

// The bases lo..hi of a feature drawn within the window, as one span.
struct Span {
    long long lo = 0, hi = -1;
    bool empty() const { return hi < lo; }
};

Span clipped(int a, int b, const glyph::Frame& frame)
{
    Span s;
    s.lo = std::max<long long>(std::min(a, b), frame.first);
    s.hi = std::min<long long>(std::max(a, b), frame.last);
    return s;
}

// The line of base pos, held on the last line of the window as the bands
// hold it.
int lineOfBase(const glyph::Frame& frame, long long pos)
{
    return std::min(basescale::lineOf(pos, frame.first, frame.bpl), glyph::lastLine(frame));
}

// Whether a span lies on one line and is narrower than the marker limit.
bool narrow(const glyph::Frame& frame, const Span& s)
{
    const int L = lineOfBase(frame, s.lo);
    if (lineOfBase(frame, s.hi) != L)
        return false;
    return glyph::column(frame, s.hi, L) - glyph::column(frame, s.lo, L) <
           ExtraFeature::MarkerBelow;
}

}   // namespace

ExtraFeature::Shape ExtraFeature::shape(const glyph::Frame& frame) const
{
    Shape out;
    if (frame.bpl <= 0)
        return out;
    const bool direct = strand == 1;

    // The spans drawn: each part of a feature in pieces, else the whole.
    std::vector<Span> spans;
    if (inPieces()) {
        const size_t n = std::min(exonStarts.size(), exonStops.size());
        for (size_t k = 0; k < n; ++k)
            spans.push_back(clipped(exonStarts[k], exonStops[k], frame));
    } else {
        spans.push_back(clipped(start, stop, frame));
    }
    bool allNarrow = true;
    const Span* widest = nullptr;
    for (const Span& s : spans) {
        if (s.empty())
            continue;
        allNarrow = allNarrow && narrow(frame, s);
        if (!widest || s.hi - s.lo > widest->hi - widest->lo)
            widest = &s;
    }
    if (!widest)
        return out;

    if (allNarrow) {
        // A triangle on the strand's side, pointing the strand's way.
        const long long middle = widest->lo + (widest->hi - widest->lo) / 2;
        const int L = lineOfBase(frame, middle);
        const int x = glyph::column(frame, middle, L);
        const int top = L * frame.lineHeight + frame.yStart + bandPos();
        const int back = x - (direct ? 1 : -1) * MarkerWidth / 2;
        const int tip = x + (direct ? 1 : -1) * MarkerWidth / 2;
        glyph::Piece p;
        p.kind = glyph::PieceKind::LoneArrow;
        p.line = L;
        p.points = 3;
        const int xy[6] = {back, top - arrowOverhang,
                           tip,  top + BandHeight / 2,
                           back, top + BandHeight + arrowOverhang};
        std::copy(xy, xy + 6, p.xy.begin());
        out.geo.pieces.push_back(p);
        out.marker = true;
        return out;
    }

    glyph::Gene g = band();
    g.pos = bandPos();
    g.height = BandHeight;
    g.bar5 = false;
    glyph::Geometry geo = inPieces() ? glyph::piecesGeometry(frame, g, partStrands, joined)
                                     : glyph::geneGeometry(frame, g);
    for (const glyph::Piece& p : geo.pieces)
        if (p.kind != glyph::PieceKind::EndBar)
            out.geo.pieces.push_back(p);
    // The name over the band; none when not a character of it fits.
    out.geo.label = geo.label;
    glyph::Label& label = out.geo.label;
    if (label.shown) {
        const int top = label.line * frame.lineHeight + frame.yStart + g.pos;
        label.y = top - 5;
        label.shown = !label.text.empty() && label.text != "..";
    }
    return out;
}

void ExtraFeature::Draw(IMAGE*& image, SequenceGraph*& graph, int first, int last, Xaxe* axe)
{
    glyph::Frame frame;
    if (!frameOf(graph, first, last, axe, frame))
        return;
    drawGeometry(image, shape(frame).geo);
}

void ExtraFeature::simpleDraw(IMAGE*& image, int x1, int y, int x2)
{
    sampleArrow(image, x1, y - height / 2, x2, fillColor);
}
