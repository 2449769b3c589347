#include "Xaxe.h"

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

}   // namespace

int Xaxe::Draw(IMAGE*& image, int drawLine)
{
    scale = basescale::scaleOf(bpl, x0, xEnd);
    if (lastLine + 1 <= 0)
        return y;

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
        if (grad > 0 && nextStart > lineStart) {
            const long long lastStep = (nextStart - 1 - lineStart) / grad;
            auto column = [&](long long m) {
                return x0 + basescale::offsetPixels(lineStart + m * grad - start - lineBase, scale);
            };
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
        } else {
            label(image, nextStart - 1, xEnd, y, textColor, textSize);
            label(image, lineStart, x0, y, textColor, textSize);
        }

        lineStart = nextStart;
        y += lineHeight;
    }
    return y;
}
