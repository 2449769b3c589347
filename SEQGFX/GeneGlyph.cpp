/*
 * Works out, as pixel coordinates, how a gene-like feature is drawn across the wrapped lines of a
 * map window. Band binds a frame, a gene and the output vector, converts bases and line numbers to
 * columns and band edges, and appends pieces. Its walk finds the lines a base span crosses.
 * geneGeometry emits intron lines first, then exon boxes with their end bars and arrowheads, then
 * a label on the line holding the right end of what was drawn. pieceRuns splits a feature made of
 * parts into runs on one strand, and piecesGeometry lays out each run with geneGeometry and
 * concatenates the results.
 */
#include "GeneGlyph.h"

#include <algorithm>
#include <initializer_list>

#include "BaseScale.h"

namespace glyph {

namespace {

// The band on the map lines, and the pieces it is made of.
struct Band {
    const Frame& f;
    const Gene& g;
    int lastLine;
    // Holds references only: a Band must not outlive the frame, gene and pieces vector it is built
    // on.
    std::vector<Piece>& out;

    int A() const { return g.arrowLength; }
    int O() const { return g.arrowOverhang; }
    // First base of line L; walk treats a span that ends at b(L + 1) as still lying on line L.
    long long b(int L) const { return f.first + static_cast<long long>(L) * f.bpl; }
    int x(long long p, int L) const { return column(f, p, L); }
    int right() const { return f.mx + f.width; }
    int shift(int L) const
    {
        return L >= 0 && static_cast<size_t>(L) < g.lineShift.size() ? g.lineShift[L] : 0;
    }
    int top(int L) const { return L * f.lineHeight + f.yStart + g.pos + shift(L); }
    int bottom(int L) const { return top(L) + g.height; }
    int middle(int L) const { return top(L) + (bottom(L) - top(L)) / 2; }

    void add(PieceKind kind, int L, std::initializer_list<int> xy)
    {
        Piece p;
        p.kind = kind;
        p.line = L;
        // xy holds 14 ints, the most any shape here passes (the seven points of an arrow box);
        // points counts the x, y pairs.
        std::copy(xy.begin(), xy.end(), p.xy.begin());
        p.points = static_cast<int>(xy.size() / 2);
        out.push_back(p);
    }

    void bar(int xb, int L) { add(PieceKind::EndBar, L, {xb, top(L) - 5, xb, bottom(L) + 5}); }
    void box(int xa, int xb, int L)
    {
        add(PieceKind::Exon, L, {xa, top(L), xb, top(L), xb, bottom(L), xa, bottom(L)});
    }
    void fullBox(int L) { add(PieceKind::LineBox, L, {f.mx, top(L), right(), bottom(L)}); }
    // With arrowLength 5, overhang 2 and xb 100, the box runs to x 95, the head widens 2 pixels
    // beyond the band there, and its tip sits at 100 on the middle line.
    void rightArrowBox(int xa, int xb, int L)
    {
        add(PieceKind::ArrowRight, L,
            {xa, top(L), xb - A(), top(L), xb - A(), top(L) - O(), xb, middle(L), xb - A(),
             bottom(L) + O(), xb - A(), bottom(L), xa, bottom(L)});
    }
    void leftArrowBox(int xa, int xb, int L)
    {
        add(PieceKind::ArrowLeft, L,
            {xb, top(L), xa + A(), top(L), xa + A(), top(L) - O(), xa, middle(L), xa + A(),
             bottom(L) + O(), xa + A(), bottom(L), xb, bottom(L)});
    }
    // An arrowhead alone, its tip at xt, pointing the strand's way.
    void loneArrow(int xt, int L)
    {
        // s flips the head: on the direct strand its base lies A pixels left of the tip, otherwise
        // A pixels right.
        const int s = (g.strand == 1) ? 1 : -1;
        add(PieceKind::LoneArrow, L,
            {xt - s * A(), top(L) - O(), xt, middle(L), xt - s * A(), bottom(L) + O()});
    }
    void intron(int xa, int xb, int L)
    {
        add(PieceKind::Intron, L, {xa, middle(L), xb, middle(L)});
    }

    // The lines a piece s..e covers: it starts on L0 and ends on Lend;
    // 'early' when the walk stopped before the piece's end (the rest falls
    // on a last line of one or two bases, which holds nothing).
    struct Walk {
        int L0, Lend;
        bool early;
    };
    // Only called after geneGeometry has checked bpl > 0, so b(L) grows with L and the loop ends.
    Walk walk(long long s, long long e) const
    {
        Walk w{basescale::lineOf(static_cast<int>(s), f.first, f.bpl), 0, false};
        // A piece on the base one past the last full line is shown at the
        // right end of that line, like the axis shows it.
        if (w.L0 > lastLine)
            w.L0 = lastLine;
        w.Lend = w.L0;
        if (e <= b(w.L0 + 1))
            return w;
        for (int L = w.L0 + 1;; ++L) {
            if (b(L) + 1 >= f.last) {
                w.Lend = L - 1;
                w.early = true;
                return w;
            }
            if (e <= b(L + 1)) {
                w.Lend = L;
                return w;
            }
        }
    }
};

}   // namespace

// With first 1, last 201 and bpl 100, the span is 200, an exact multiple, so the result is 1 and
// base 201 gets no line of its own. With last 250 the result is 2.
int lastLine(const Frame& frame)
{
    if (frame.bpl <= 0)
        return 0;
    const long long span = static_cast<long long>(frame.last) - frame.first;
    int L = static_cast<int>(span / frame.bpl);
    if (span % frame.bpl == 0)
        --L;
    return L < 0 ? 0 : L;
}

int column(const Frame& frame, long long pos, int line)
{
    // Positions reach the map as ints, as they are read.
    const long long offset = static_cast<long long>(static_cast<int>(pos)) - frame.first -
                             static_cast<long long>(line) * frame.bpl;
    return basescale::column(frame.mx, offset, frame.scale);
}

std::string fitLabel(const std::string& name, int avail)
{
    const int len = static_cast<int>(name.size());
    if (6 * len <= avail)
        return name;
    // Two characters of the budget go to "..". With avail 40, a 9-character name (54 pixels)
    // becomes its first 4 characters plus "..", 36 pixels. Below 12 pixels, negative included,
    // only ".." is left.
    const int m = avail / 6;
    return m >= 2 ? cutName(name, m - 2) : "..";
}

std::string cutName(const std::string& name, int keep)
{
    if (keep >= static_cast<int>(name.size()))
        return name;
    return name.substr(0, static_cast<std::size_t>(keep < 0 ? 0 : keep)) + "..";
}

Geometry geneGeometry(const Frame& frame, const Gene& g)
{
    Geometry geo;
    // Without a positive bpl no line can be computed, so the geometry stays empty.
    if (frame.bpl <= 0)
        return geo;
    Band band{frame, g, lastLine(frame), geo.pieces};
    const int first = frame.first, last = frame.last, mx = frame.mx;
    const bool direct = (g.strand == 1);

    // The exons: the feature's own list, or its span for a feature in one piece.
    std::vector<int> starts = g.starts, stops = g.stops;
    // Extra entries in the longer list are ignored; with none, start..stop is drawn as a single
    // exon.
    size_t n = std::min(starts.size(), stops.size());
    if (n == 0) {
        starts.assign(1, g.start);
        stops.assign(1, g.stop);
        n = 1;
    }
    // lastExon is clamped into 0..n - 1 and later exons are not drawn: 3 exons with lastExon 5
    // give 2, and lastExon -1 gives 0.
    const int nLast = std::max(0, std::min(g.lastExon, static_cast<int>(n) - 1));

    // Ends of the drawn part, for the label.
    bool any = false;
    long long leftEnd = 0, rightEnd = 0;
    int leftLine = 0, labelLine = 0;
    // Tracks the leftmost drawn start and the rightmost drawn end, each with its line; on equal
    // ends the later call wins, and the label goes on that end's line.
    auto note = [&](long long s, long long e, const Band::Walk& w) {
        if (!any || s < leftEnd) {
            leftEnd = s;
            leftLine = w.L0;
        }
        if (!any || e >= rightEnd) {
            rightEnd = e;
            labelLine = w.Lend;
        }
        any = true;
    };

    // Introns: lines through the middle of the band.
    bool leftCutInIntron = false, rightCutInIntron = false;
    // Intron k runs from the base after exon k's stop to the base before exon k + 1's start; one
    // wholly outside the window is skipped.
    for (int k = 0; k < nLast; ++k) {
        long long s = static_cast<long long>(stops[k]) + 1;
        long long e = static_cast<long long>(starts[k + 1]) - 1;
        if (e < first || s > last)
            continue;
        // A cut inside an intron means the drawn part begins or ends there; the flags stop the
        // exon loop from giving that side's bar or arrowhead to an exon.
        const bool cutL = s <= first;
        const bool cutR = e >= last;
        if (cutL) {
            s = first;
            leftCutInIntron = true;
        }
        if (cutR) {
            e = last;
            rightCutInIntron = true;
        }
        const Band::Walk w = band.walk(s, e);
        int xa;
        // Measured from the base before s, the previous exon's last base, so the line meets that
        // exon box, whose edge sits at the column of its stop.
        if (cutL)
            xa = band.x(first, w.L0);
        else if (s == band.b(w.L0))
            xa = mx;   // begins a line: the previous exon ends on the line before
        else
            xa = band.x(s - 1, w.L0);
        // Likewise the column of the next exon's first base, where its box begins.
        int xb = cutR ? band.x(last, w.Lend) : band.x(e + 1, w.Lend);

        // The open left end is marked the way the strand marks that end: a bar on the direct
        // strand, a lone arrowhead on the complementary strand, with the intron line starting
        // after the head.
        if (cutL) {
            if (direct) {
                band.bar(xa, w.L0);
            } else {
                band.loneArrow(xa, w.L0);
                xa += band.A();
            }
        }
        // Mirrors the left marker; skipped when the walk ended early, because the right end then
        // falls on no drawn line.
        auto rightMarker = [&]() {
            if (!cutR || w.early)
                return;
            if (!direct) {
                band.bar(xb, w.Lend);
            } else {
                band.loneArrow(xb, w.Lend);
                xb -= band.A();
            }
        };
        if (w.Lend == w.L0 && !w.early) {
            rightMarker();
            band.intron(xa, xb, w.L0);
        } else {
            // Across lines: from xa to the right edge on the first line, whole lines in between,
            // and from mx to xb on the last line unless the walk ended early.
            band.intron(xa, band.right(), w.L0);
            const int lastFull = w.early ? w.Lend : w.Lend - 1;
            for (int L = w.L0 + 1; L <= lastFull; ++L)
                band.intron(mx, band.right(), L);
            if (!w.early) {
                rightMarker();
                band.intron(mx, xb, w.Lend);
            }
        }
        note(s, e, w);
        if (cutR)
            break;
    }

    // Exons: boxes, with the bar and the arrowhead at the ends of the
    // drawn part.
    std::vector<int> drawn;
    // Exons are taken in order, so the first one reaching past the window's end is the last one
    // drawn.
    for (int k = 0; k <= nLast; ++k) {
        if (stops[k] < first || starts[k] > last)
            continue;
        drawn.push_back(k);
        if (stops[k] > last)
            break;
    }
    for (size_t i = 0; i < drawn.size(); ++i) {
        const int k = drawn[i];
        const long long s = std::max(starts[k], first);
        const long long e = std::min(stops[k], last);
        // Only the first and last drawn exons can carry the feature's ends, and not when the
        // window cuts that side inside an intron, which already has its marker. The direct strand
        // puts the bar left and the arrowhead right; the complementary strand swaps them.
        const bool holdsLeft = (i == 0) && !leftCutInIntron;
        const bool holdsRight = (i + 1 == drawn.size()) && !rightCutInIntron;
        const bool arrowLeft = holdsLeft && !direct && g.arrow3;
        const bool arrowRight = holdsRight && direct && g.arrow3;
        const bool barLeft = holdsLeft && direct && g.bar5;
        const bool barRight = holdsRight && !direct && g.bar5;

        const Band::Walk w = band.walk(s, e);
        const int xa = band.x(s, w.L0);
        const int xb = band.x(e, w.Lend);
        if (w.Lend == w.L0 && !w.early) {
            if (barLeft)
                band.bar(xa, w.L0);
            if (barRight)
                band.bar(xb, w.L0);
            if (arrowRight)
                band.rightArrowBox(xa, xb, w.L0);
            else if (arrowLeft)
                band.leftArrowBox(xa, xb, w.L0);
            else
                band.box(xa, xb, w.L0);
        } else {
            if (barLeft)
                band.bar(xa, w.L0);
            if (arrowLeft)
                band.leftArrowBox(xa, band.right(), w.L0);
            else
                band.box(xa, band.right(), w.L0);
            const int lastFull = w.early ? w.Lend : w.Lend - 1;
            for (int L = w.L0 + 1; L <= lastFull; ++L)
                band.fullBox(L);
            if (!w.early) {
                if (barRight)
                    band.bar(xb, w.Lend);
                if (arrowRight)
                    band.rightArrowBox(mx, xb, w.Lend);
                else
                    band.box(mx, xb, w.Lend);
            }
        }
        note(s, e, w);
    }

    // Label: the name under the band (direct strand) or over it, centred
    // on the line that holds the right end of the drawn part.
    if (!any || !g.labelled)
        return geo;
    // The span begins at the leftmost drawn start when that lies on the label's line, otherwise at
    // the line's left end.
    const int Lz = labelLine;
    const int xs = (leftLine == Lz) ? band.x(leftEnd, Lz) : mx;
    const int xe = band.x(rightEnd, Lz);
    Label& label = geo.label;
    label.shown = true;
    label.line = Lz;
    label.spanStart = xs;
    label.spanEnd = xe;
    label.under = direct;
    label.text = fitLabel(g.name, xe - xs);
    const int len = static_cast<int>(label.text.size());
    // Centred at 6 pixels a character: span 100..200 and 8 characters (48 pixels) give x 126. A
    // complementary label may not start left of the span.
    label.x = xs + (xe - xs) / 2 - (6 * len) / 2;
    if (!direct && label.x < xs)
        label.x = xs;
    label.y = direct ? band.bottom(Lz) + 7 : band.top(Lz) - 5;
    return geo;
}

std::vector<Gene> pieceRuns(const Gene& g, const std::vector<signed char>& strands, bool joined)
{
    const size_t n = std::min({g.starts.size(), g.stops.size(), strands.size()});
    // The pieces, each a run of parts in the order of transcription.
    std::vector<Gene> pieces;
    for (size_t k = 0; k < n; ++k) {
        const int s = std::min(g.starts[k], g.stops[k]);
        const int e = std::max(g.starts[k], g.stops[k]);
        const int strand = strands[k] == 1 ? 1 : -1;
        bool follows = joined && !pieces.empty() && pieces.back().strand == strand;
        if (follows) {
            const Gene& p = pieces.back();
            // A part joins the current run only when it lies beyond the run in the direction of
            // transcription. Complementary parts go to the front, so each run's exons stay in
            // ascending order. Joined parts 100..200+, 300..400+, 900..950-, 700..800- give two
            // runs: 100..200, 300..400 and 700..800, 900..950.
            follows = strand == 1 ? s > p.stops.back() : e < p.starts.front();
        }
        if (!follows) {
            // A new run copies everything of g but its exons, so name, offsets and lineShift carry
            // over; only the first run gets the bar.
            Gene piece = g;
            piece.starts.clear();
            piece.stops.clear();
            piece.strand = strand;
            piece.bar5 = pieces.empty();
            piece.arrow3 = false;
            pieces.push_back(piece);
        }
        Gene& p = pieces.back();
        if (strand == 1) {
            p.starts.push_back(s);
            p.stops.push_back(e);
        } else {
            p.starts.insert(p.starts.begin(), s);
            p.stops.insert(p.stops.begin(), e);
        }
    }
    if (pieces.empty())
        return pieces;
    // Only the last run gets the arrowhead; each run's lastExon, start and stop come from its own
    // exons.
    pieces.back().arrow3 = true;
    for (Gene& p : pieces) {
        p.lastExon = static_cast<int>(p.starts.size()) - 1;
        p.start = p.starts.front();
        p.stop = p.stops.back();
    }
    return pieces;
}

Geometry piecesGeometry(const Frame& frame, const Gene& g, const std::vector<signed char>& strands,
                        bool joined)
{
    std::vector<Gene> pieces = pieceRuns(g, strands, joined);
    Geometry geo;
    if (pieces.empty())
        return geo;

    // The label's piece: the one with the most bases in the window.
    size_t labelled = pieces.size();
    // Only strictly more bases wins, so among equal runs the first is labelled. When no run has a
    // base in the window, labelled stays out of range and no run is labelled.
    long long most = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        long long bases = 0;
        for (size_t k = 0; k < pieces[i].starts.size(); ++k) {
            const long long s = std::max(pieces[i].starts[k], frame.first);
            const long long e = std::min(pieces[i].stops[k], frame.last);
            if (e >= s)
                bases += e - s + 1;
        }
        if (bases > most) {
            most = bases;
            labelled = i;
        }
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        Gene& p = pieces[i];
        p.labelled = g.labelled && i == labelled;
        Geometry one = geneGeometry(frame, p);
        geo.pieces.insert(geo.pieces.end(), one.pieces.begin(), one.pieces.end());
        if (one.label.shown)
            geo.label = one.label;
    }
    return geo;
}

}   // namespace glyph
