#include "Xaxe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "BaseScale.h"
#include "Image.h"
#include "Line.h"
#include "Text.h"

Xaxe::Xaxe(int x0_, int y_, int width_, int start_, int stop_, int lastLine_, int bpl_, int grad_,
           int lineHeight_)
    : x0(x0_), y(y_), width(width_), start(start_), stop(stop_), bpl(bpl_), lastLine(lastLine_),
      grad(grad_), xEnd(x0_ + width_), lineHeight(lineHeight_)
{
}

// ---- drawing ------------------------------------------------------------

namespace {

// A position label centred under x.
void label(IMAGE*& image, long long value, int x, int y, const char* color, int size)
{
    char text[24];
    std::snprintf(text, sizeof text, "%lld", value);
    int n = static_cast<int>(std::strlen(text));
    new Text(image, x - 6 * (n / 2), y + 8, text, color, size);
}

int labelLength(long long value)
{
    char text[24];
    return std::snprintf(text, sizeof text, "%lld", value);
}

// Pixels of one character of the labels' font.
int charWidthOf(int size)
{
    const int w = IMAGE::GifTextWidth(size);
    return w > 0 ? w : 6;
}

// The columns [left, right) a position label centred under x covers.
struct Span {
    long long left, right;
};

Span labelSpan(long long value, int x, int charWidth)
{
    const int n = labelLength(value);
    const long long left = static_cast<long long>(x) - 6 * (n / 2);
    return {left, left + static_cast<long long>(charWidth) * n};
}

// Whether two labels leave less than room pixels between them.
bool crowded(const Span& a, const Span& b, int room)
{
    return a.left < b.right + room && b.left < a.right + room;
}

}   // namespace

long long Xaxe::tickLabelStep() const
{
    // Every line's ticks fall on the same columns: those of the longest.
    const long long bases = std::min<long long>(bpl, static_cast<long long>(stop) - start + 1);
    if (grad <= 0 || bases <= 0)
        return 1;
    const long long lastStep = (bases - 1) / grad;
    const int room = charWidthOf(textSize);
    const int widest = std::max(labelLength(start), labelLength(stop));
    const long long need = static_cast<long long>(room) * (widest + 1);
    auto column = [&](long long m) { return basescale::offsetPixels(m * grad, scale); };
    auto roomy = [&](long long k) {
        for (long long m = 0; m + k <= lastStep; m += k)
            if (column(m + k) - column(m) < need)
                return false;
        return true;
    };
    const double perStep = grad / static_cast<double>(scale);   // pixels
    if (!(perStep > 0) || !std::isfinite(perStep))
        return lastStep + 1;
    // k steps span k * perStep pixels, their columns one pixel more or
    // less: under need - 1 pixels never leave the room, need pixels always
    // do (a hundredth of a pixel spared for the rounding of the columns).
    auto steps = [&](double pixels) {
        const double k = std::ceil(pixels / perStep);
        return k < 1 ? 1LL : k > lastStep ? lastStep + 1 : static_cast<long long>(k);
    };
    long long k = steps(need - 1.01);
    const long long enough = steps(need + 0.01);
    // Tried one by one; with ticks so fine that more than 65536 fall on a
    // pixel, from the step that is surely enough on.
    for (long long tries = 0; !roomy(k); ++tries)
        k = tries < 65536 ? k + 1 : std::max(k + 1 + k / 64, enough);
    return k;
}

int Xaxe::Draw(IMAGE*& image, int drawLine)
{
    scale = basescale::scaleOf(bpl, x0, xEnd);
    if (lastLine + 1 <= 0)
        return y;
    const long long labelStep = tickNumbers && grad > 0 ? tickLabelStep() : 0;
    const int charWidth = charWidthOf(textSize);

    // Positions are carried in 64 bits: a window near the top of the int
    // range must not wrap while the next line's first base is computed.
    long long lineStart = start;
    for (int L = 0; L <= lastLine; ++L) {
        const long long lineBase = static_cast<long long>(L) * bpl;
        image->setTag({Layer::Axis, L});
        new Line(image, x0, y - bigTick, x0, y + bigTick, lineColor);

        long long nextStart = lineStart + bpl;
        if (nextStart - 1 > stop) {
            nextStart = static_cast<long long>(stop) + 1;
            xEnd = x0 +
                   basescale::offsetPixels(static_cast<long long>(stop) - start - lineBase, scale);
        }
        if (drawLine == 1)
            new Line(image, x0, y, xEnd, y, lineColor);
        new Line(image, xEnd, y - bigTick, xEnd, y + bigTick, lineColor);

        // Graduation ticks; a step of zero or less would never move on.
        // A tick on the same column as the one before it would paint the
        // same pixels again: with a step finer than a pixel only one tick per
        // column is made, so a fine graduation cannot fill memory.
        // The steps between two columns are passed over by bisection (the
        // columns never decrease along a line), so the time too is bounded
        // by the columns, not by the number of steps.
        auto column = [&](long long m) {
            return x0 + basescale::offsetPixels(lineStart + m * grad - start - lineBase, scale);
        };
        if (grad > 0 && nextStart > lineStart) {
            const long long lastStep = (nextStart - 1 - lineStart) / grad;
            for (long long m = 0; m <= lastStep;) {
                const int xp = column(m);
                new Line(image, xp, y - smallTick, xp, y + smallTick, lineColor);
                long long lo = m + 1, hi = lastStep + 1;
                while (lo < hi) {
                    const long long mid = lo + (hi - lo) / 2;
                    if (column(mid) != xp)
                        hi = mid;
                    else
                        lo = mid + 1;
                }
                m = lo;
            }
        }

        const int nl = labelLength(lineStart);
        Span right{}, left = labelSpan(lineStart, x0, charWidth);
        bool leftDrawn = true;
        if (L == lastLine) {
            const int xs = x0 + basescale::offsetPixels(
                                    static_cast<long long>(stop) - start - lineBase, scale);
            label(image, stop, xs, y, textColor, textSize);
            new Line(image, xs, y - smallTick, xs, y + smallTick, textColor);
            const int nr = labelLength(stop);
            // Compared as unsigned, as the labels have always been: a left
            // label reaching past the picture's left edge is kept.
            const bool collide =
                static_cast<unsigned>(x0 - 6 * (nl / 2)) <=
                    static_cast<unsigned>(xs + 6 * (nr / 2)) &&
                static_cast<unsigned>(x0 + 6 * (nl / 2)) >= static_cast<unsigned>(xs);
            if (!collide)
                label(image, lineStart, x0, y, textColor, textSize);
            leftDrawn = !collide;
            right = labelSpan(stop, xs, charWidth);
        } else {
            label(image, nextStart - 1, xEnd, y, textColor, textSize);
            label(image, lineStart, x0, y, textColor, textSize);
            right = labelSpan(nextStart - 1, xEnd, charWidth);
        }

        // Numbers of the graduation ticks, every labelStep-th one, each
        // dropped where it would crowd an end number.
        if (labelStep > 0 && nextStart > lineStart) {
            const long long lastStep = (nextStart - 1 - lineStart) / grad;
            for (long long m = labelStep; m <= lastStep; m += labelStep) {
                const long long value = lineStart + m * grad;
                const int xp = column(m);
                const Span s = labelSpan(value, xp, charWidth);
                if (crowded(s, right, charWidth) || (leftDrawn && crowded(s, left, charWidth)))
                    continue;
                label(image, value, xp, y, textColor, textSize);
            }
        }

        lineStart = nextStart;
        y += lineHeight;
    }
    return y;
}
