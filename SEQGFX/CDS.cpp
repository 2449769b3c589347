#include "CDS.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Box.h"
#include "FeatureKinds.h"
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

CDS::CDS(const char* n, const int* starts, const int* stops, int last, int str,
         int fn, const char* color)
    : Feature(n, starts, stops, last, str), function(fn)
{
    setLook(kinds::CdsRow, color);
}

void CDS::setLook(int row, const char* color)
{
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

namespace {

// The band of one feature on the map lines, and the shapes it is made of.
struct Band {
    IMAGE*& image;
    SequenceGraph* graph;
    Xaxe* axe;
    const char* pen;
    const char* fill;   // null: outlines only
    int first, last;
    int mx, yStart, width, bpl, lineHeight;
    int pos, height, A, O, strand;
    int lastLine;       // last map line of the window

    long long b(int L) const { return first + static_cast<long long>(L) * bpl; }
    int x(long long p, int L) const
    {
        return graph->InPixels(static_cast<int>(p), L, first, axe);
    }
    int right() const { return mx + width; }
    int top(int L) const { return L * lineHeight + yStart + pos; }
    int bottom(int L) const { return top(L) + height; }
    int middle(int L) const { return top(L) + (bottom(L) - top(L)) / 2; }

    void bar(int xb, int L) const
    {
        new Line(image, xb, top(L) - 5, xb, bottom(L) + 5, pen, 1);
    }
    void box(int xa, int xb, int L) const
    {
        const int pts[] = {xa, top(L), xb, top(L), xb, bottom(L), xa, bottom(L), -1};
        new PolyLine(image, pts, pen, 1, fill);
    }
    void fullBox(int L) const { new Box(image, mx, top(L), right(), bottom(L), pen, 1, fill); }
    void rightArrowBox(int xa, int xb, int L) const
    {
        const int pts[] = {xa,     top(L),    xb - A, top(L),        xb - A, top(L) - O,
                           xb,     middle(L), xb - A, bottom(L) + O, xb - A, bottom(L),
                           xa,     bottom(L), -1};
        new PolyLine(image, pts, pen, 1, fill);
    }
    void leftArrowBox(int xa, int xb, int L) const
    {
        const int pts[] = {xb,     top(L),    xa + A, top(L),        xa + A, top(L) - O,
                           xa,     middle(L), xa + A, bottom(L) + O, xa + A, bottom(L),
                           xb,     bottom(L), -1};
        new PolyLine(image, pts, pen, 1, fill);
    }
    // An arrowhead alone, its tip at xt, pointing the strand's way.
    void loneArrow(int xt, int L) const
    {
        const int s = (strand == 1) ? 1 : -1;
        const int pts[] = {xt - s * A, top(L) - O, xt, middle(L), xt - s * A, bottom(L) + O, -1};
        new PolyLine(image, pts, pen, 1, fill);
    }
    void intron(int xa, int xb, int L) const
    {
        new Line(image, xa, middle(L), xb, middle(L), pen, 1);
    }

    // The lines a piece s..e covers: it starts on L0 and ends on Lend;
    // 'early' when the walk stopped before the piece's end (the rest falls
    // on a last line of one or two bases, which holds nothing).
    struct Walk {
        int L0, Lend;
        bool early;
    };
    Walk walk(long long s, long long e) const
    {
        Walk w{graph->WhichLine(static_cast<int>(s), first), 0, false};
        // A piece on the base one past the last full line is shown at the
        // right end of that line, like the axis shows it.
        if (w.L0 > lastLine)
            w.L0 = lastLine;
        w.Lend = w.L0;
        if (e <= b(w.L0 + 1))
            return w;
        for (int L = w.L0 + 1;; ++L) {
            if (b(L) + 1 >= last) {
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

} // namespace

void CDS::Draw(IMAGE*& image, SequenceGraph*& graph, int first, int last, Xaxe* axe)
{
    int mx, yStart, width, bpl;
    graph->getAttributes(mx, yStart, width, bpl);
    if (bpl <= 0 || !axe)
        return;
    int lastLine = static_cast<int>((static_cast<long long>(last) - first) / bpl);
    if ((static_cast<long long>(last) - first) % bpl == 0)
        --lastLine;
    if (lastLine < 0)
        lastLine = 0;
    Band band{image, graph, axe, penColor,
              function ? fillColor : nullptr, first, last,
              mx, yStart, width, bpl, axe->lineHeight, pos, height, arrowLength,
              arrowOverhang, strand, lastLine};
    const bool direct = (strand == 1);

    // The exons: the feature's own list, or its span for a feature in one piece.
    std::vector<int> starts = exonStarts, stops = exonStops;
    size_t n = std::min(starts.size(), stops.size());
    if (n == 0) {
        starts.assign(1, start);
        stops.assign(1, stop);
        n = 1;
    }
    const int nLast = std::max(0, std::min(lastExon, static_cast<int>(n) - 1));

    // Ends of the drawn part, for the label.
    bool any = false;
    long long leftEnd = 0, rightEnd = 0;
    int leftLine = 0, labelLine = 0;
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
    for (int k = 0; k < nLast; ++k) {
        long long s = static_cast<long long>(stops[k]) + 1;
        long long e = static_cast<long long>(starts[k + 1]) - 1;
        if (e < first || s > last)
            continue;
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
        if (cutL)
            xa = band.x(first, w.L0);
        else if (s == band.b(w.L0))
            xa = mx;   // begins a line: the previous exon ends on the line before
        else
            xa = band.x(s - 1, w.L0);
        int xb = cutR ? band.x(last, w.Lend) : band.x(e + 1, w.Lend);

        if (cutL) {
            if (direct) {
                band.bar(xa, w.L0);
            } else {
                band.loneArrow(xa, w.L0);
                xa += band.A;
            }
        }
        auto rightMarker = [&]() {
            if (!cutR || w.early)
                return;
            if (!direct) {
                band.bar(xb, w.Lend);
            } else {
                band.loneArrow(xb, w.Lend);
                xb -= band.A;
            }
        };
        if (w.Lend == w.L0 && !w.early) {
            rightMarker();
            band.intron(xa, xb, w.L0);
        } else {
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
        const bool holdsLeft = (i == 0) && !leftCutInIntron;
        const bool holdsRight = (i + 1 == drawn.size()) && !rightCutInIntron;
        const bool arrowLeft = holdsLeft && !direct;
        const bool arrowRight = holdsRight && direct;
        const bool barLeft = holdsLeft && direct;
        const bool barRight = holdsRight && !direct;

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
    if (!any || std::strcmp(kind, "Repeat") == 0)
        return;
    const int Lz = labelLine;
    const int xs = (leftLine == Lz) ? band.x(leftEnd, Lz) : mx;
    const int xe = band.x(rightEnd, Lz);
    const int avail = xe - xs;
    int len = static_cast<int>(std::strlen(name));
    if (6 * len > avail) {
        const int m = avail / 6;
        if (m >= 2) {
            name[m - 2] = '.';
            name[m - 1] = '.';
            name[m] = '\0';
        } else {
            std::strcpy(name, "..");
        }
        len = static_cast<int>(std::strlen(name));
    }
    int xt = xs + (xe - xs) / 2 - (6 * len) / 2;
    if (!direct && xt < xs)
        xt = xs;
    const int yt = direct ? band.bottom(Lz) + 7 : band.top(Lz) - 5;
    new Text(image, xt, yt, name, band.pen, 10);
}

// A sample of one exon from x1 to x2, its top at y.
void CDS::simpleDraw(IMAGE*& image, int x1, int y, int x2)
{
    const int bottom = y + height;
    const int middle = y + height / 2;
    const int s = (strand == 1) ? 1 : -1;
    new Line(image, x1, y - 5, x1, bottom + 5, penColor, 1);
    const int pts[] = {x1, bottom, x2,                   bottom, x2, bottom + arrowOverhang,
                       x2 + s * arrowLength, middle, x2, y - arrowOverhang, x2, y,
                       x1, y,      -1};
    new PolyLine(image, pts, penColor, 1, function ? fillColor : nullptr);
}

// A sample of lastExon + 1 exons joined by introns, always filled.
void CDS::simpleDrawIntron(IMAGE*& image, const int* starts, int y, const int* stops, int last)
{
    const int bottom = y + height;
    const int middle = y + height / 2;
    const int s = (strand == 1) ? 1 : -1;
    new Line(image, starts[0], y - 5, starts[0], bottom + 5, penColor, 1);
    for (int i = 0; i < last; ++i) {
        new Box(image, starts[i], y, stops[i], bottom, penColor, 1, fillColor);
        new Line(image, stops[i] + 1, middle, starts[i + 1] - 1, middle, penColor, 1);
    }
    const int x1 = starts[last], x2 = stops[last];
    const int pts[] = {x1, bottom, x2,                   bottom, x2, bottom + arrowOverhang,
                       x2 + s * arrowLength, middle, x2, y - arrowOverhang, x2, y,
                       x1, y,      -1};
    new PolyLine(image, pts, penColor, 1, fillColor);
}
