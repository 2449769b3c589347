#include "Etat.h"
#include "EndRun.h"
#include "Image.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BaseScale.h"
#include "Line.h"
#include "Text.h"
#include "ZorvRecords.h"

namespace {

// x of base offset `offset` on a line, as the axis places it.
int column(int x0, long long offset, float scale)
{
    return x0 + basescale::offsetPixels(offset, scale);
}

[[noreturn]] void endOfFile()
{
    std::cerr << "Etat::Litpetat: Fin du fichier" << std::endl;
    endRun(1);
}

[[noreturn]] void notANumber(long base)
{
    std::cerr << "Etat::Litpetat: Valeur non num\xe9rique pour la base " << base
              << " sur le fichier des sorties de ZORV" << std::endl;
    endRun(1);
}

}   // namespace

Etat::Etat(int x0_, int y_, int width_, int start_, int stop_, int lastLine_, int bpl_, int grad_,
           int lineHeight_, int offset_, int panelHeight_, const char* const* colours_,
           int nStates_)
    : nStates(nStates_), colours(colours_), x0(x0_), y(y_), width(width_), start(start_),
      stop(stop_), lastLine(lastLine_), bpl(bpl_), grad(grad_), lineHeight(lineHeight_),
      xEnd(x0_ + width_), offset(offset_), panelHeight(panelHeight_)
{
}

void Etat::label(IMAGE*& image, int value, int centre, int yText)
{
    std::string s = std::to_string(value);
    int n = static_cast<int>(s.size());
    new Text(image, centre - 6 * (n / 2), yText, s.c_str(), textColor, textSize);
}

long long Etat::begin()
{
    tickStep_ = panelHeight / 5;
    scale = basescale::scaleOf(bpl, x0, xEnd);
    yBase_ = y - offset;
    lineStart_ = start;
    line_ = 0;
    k_ = 0;
    count_ = 0;
    refused_ = false;
    lines_ = (lastLine + 1 <= 0 || bpl <= 0) ? 0 : lastLine + 1;
    if (lines_ == 0 || nStates <= 0)
        return 0;
    clearCurves();
    // Every line reads the records of its bases; the last one stops at stop.
    long long last = static_cast<long long>(start) + static_cast<long long>(lines_) * bpl;
    if (last - 1 > stop)
        last = static_cast<long long>(stop) + 1;
    return last - start;
}

// The working state of the curves, one entry per regime, set back to
// nothing drawn yet.
void Etat::clearCurves()
{
    segX_.assign(nStates, 0);
    segY_.assign(nStates, 0);
    curX_.assign(nStates, 0);
    curY_.assign(nStates, 0);
    slope_.assign(nStates, 0.0);
    sign_.assign(nStates, 0);
}

// The frame and labels of the line the next record belongs to.
void Etat::openLine(IMAGE*& image)
{
    const int L = line_;
    image->setTag({Layer::Curve, L});
    long long lineOffset = static_cast<long long>(L) * bpl;
    long long next = static_cast<long long>(lineStart_) + bpl;
    int xs = 0;
    if (next - 1 > stop) {
        next = static_cast<long long>(stop) + 1;
        xEnd = column(x0, stop - start - lineOffset, scale);
    }
    nextStart_ = static_cast<int>(next);
    const int lineStart = lineStart_, nextStart = nextStart_, yBase = yBase_;
    DessineAxes(image, yBase, L, lineStart, nextStart, tickStep_, 3, 3);

    std::string right = std::to_string(L == lastLine ? stop : nextStart - 1);
    std::string left = std::to_string(lineStart);
    int nr = static_cast<int>(right.size()), nl = static_cast<int>(left.size());
    if (L == lastLine) {
        xs = column(x0, stop - start - lineOffset, scale);
        label(image, stop, xs, yBase + 8);
    } else {
        label(image, nextStart - 1, xEnd, yBase + 8);
    }
    bool collides =
        L == lastLine &&
        static_cast<unsigned>(x0 - 6 * (nl / 2)) <= static_cast<unsigned>(xs + 6 * (nr / 2)) &&
        static_cast<unsigned>(x0 + 6 * (nl / 2)) >= static_cast<unsigned>(xs);
    if (!collides)
        label(image, lineStart, x0, yBase + 8);
    count_ = static_cast<long long>(nextStart) - lineStart;
    k_ = 0;
    open_ = true;
}

// The open segments of the line's curves, then on to the next line.
void Etat::closeLine(IMAGE*& image)
{
    image->setTag({Layer::Curve, line_});
    if (k_ > 0)
        for (int s = 0; s < nStates; ++s)
            new Line(image, segX_[s], segY_[s], curX_[s], curY_[s], colours[s]);
    lineStart_ = nextStart_;
    yBase_ += lineHeight;
    ++line_;
    k_ = 0;
    open_ = false;
}

// Lines not reached by any record (there are none unless the panel has no
// regime) still get their frames.
void Etat::end(IMAGE*& image)
{
    while (line_ < lines_) {
        if (!open_)
            openLine(image);
        closeLine(image);
    }
}

void Etat::point(IMAGE*& image, const float* p)
{
    if (!open_)
        openLine(image);
    ++k_;
    curve(image, k_, p, yBase_, 3);
    if (k_ == count_)
        closeLine(image);
}

void Etat::feed(IMAGE*& image, const float* p, bool floatOk, long base)
{
    if (refused_)
        return;
    if (!floatOk) {
        refused_ = true;
        refusedBase_ = base;
        return;
    }
    // The range panel's units go on around these: its tag comes back after.
    const UnitTag ranges = image->tag();
    image->holdShapes(true);
    image->setTag({Layer::Curve, line_});
    point(image, p);
    image->holdShapes(false);
    image->setTag(ranges);
}

void Etat::endFed(IMAGE*& image)
{
    image->setTag({Layer::Curve, line_});
    if (refused_) {
        image->holdShapes(false);
        notANumber(refusedBase_);
    }
    image->releaseHeld();
    end(image);
}

void Etat::Draw(IMAGE*& image, std::istream& results)
{
    image->setTag({Layer::Curve, 0});
    const long long records = begin();
    if (lines_ == 0)
        return;
    zorv::RecordReader reader(results);
    std::vector<float> p(nStates > 0 ? nStates : 0);
    for (long long i = 0; i < records; ++i) {
        if (!open_)
            openLine(image);   // the frame comes before the line's records
        base_ = static_cast<long>(start + i);
        for (int s = 0; s < nStates; ++s)
            readProbability(reader, p[s]);
        point(image, p.data());
    }
    end(image);
}

void Etat::DessineAxes(IMAGE*& image, int yBase, int line, int lineStart, int nextStart,
                       int tickStep, int gap, int lift)
{
    image->setTag({Layer::Curve, line});
    const char* lc = lineColor;
    const char* tc = textColor;
    new Line(image, x0 - gap, yBase, x0 - gap, yBase - panelHeight - lift);
    new Line(image, xEnd + gap, yBase, xEnd + gap, yBase - panelHeight - lift);
    new Text(image, x0 - gap - 20, yBase - lift, "0.0", tc, textSize);
    new Text(image, x0 - gap - 20, yBase - panelHeight - lift, "1.0", tc, textSize);
    for (int k = 0; k <= 5; ++k) {
        int yk = yBase - k * tickStep - lift;
        new Line(image, x0 - smallTick - gap, yk, x0 + smallTick - gap, yk);
        new Line(image, xEnd - smallTick + gap, yk, xEnd + smallTick + gap, yk);
    }
    new Line(image, x0 - gap, yBase, xEnd + gap, yBase, lc);
    // A graduation step that is not positive would never end: no ticks then.
    if (grad > 0) {
        long long lineOffset = static_cast<long long>(line) * bpl;
        // One tick per column at most: a step finer than a pixel would only
        // paint the same pixels again.
        int lastXp = 0;
        bool anyTick = false;
        for (long long p = lineStart; p < nextStart; p += grad) {
            int xp = column(x0, p - start - lineOffset, scale);
            if (anyTick && xp == lastXp)
                continue;
            new Line(image, xp, yBase - smallTick, xp, yBase + smallTick, lc);
            lastXp = xp;
            anyTick = true;
        }
    }
    new Line(image, xEnd, yBase - smallTick, xEnd, yBase + smallTick, lc);
}

void Etat::readProbability(zorv::RecordReader& reader, float& p)
{
    switch (reader.read(p)) {
    case zorv::ValueStatus::Ok: return;
    case zorv::ValueStatus::End: endOfFile();
    case zorv::ValueStatus::NotANumber: notANumber(base_);
    }
}

// Point k (from 1) of a line's curves: the k-th base of the line, its
// probabilities p. The first point opens a segment per regime; each next
// one extends it while it goes on in the same direction with the same
// slope, else the segment is drawn and a new one begins.
void Etat::curve(IMAGE*& image, long long k, const float* p, int yBase, int lift)
{
    const float height = static_cast<float>(panelHeight);
    // x0 + k x width / bpl, truncated: worked out from the point before
    // (the quotient moves on by whole steps of bpl) rather than divided.
    if (k == colK_ + 1 && width >= 0 && width < bpl) {
        colR_ += width;
        if (colR_ >= bpl) {
            colR_ -= bpl;
            ++colQ_;
        }
    } else {
        colQ_ = k * width / bpl;
        colR_ = k * width % bpl;
    }
    colK_ = k;
    const int x = x0 + static_cast<int>(colQ_);
    int* const segX = segX_.data();
    int* const segY = segY_.data();
    int* const curX = curX_.data();
    int* const curY = curY_.data();
    double* const slope = slope_.data();
    short* const sign = sign_.data();
    for (int s = 0; s < nStates; ++s) {
        // Values outside 0..1 are plotted as they are; only a value so far
        // out that the pixel would not fit an int is held at a bound.
        float h = p[s] * height;
        if (!(h < 1e9f))
            h = 1e9f;
        else if (!(h > -1e9f))
            h = -1e9f;
        const int yp = yBase - static_cast<int>(h) - lift;
        if (k == 1) {
            curX[s] = segX[s] = x;
            curY[s] = segY[s] = yp;
            sign[s] = 1;
            slope[s] = 0.0;
            continue;
        }
        const int dx = x - curX[s], dy = yp - curY[s];
        const int g = getSigne(dx, dy);
        if (dx == 0 && dy == 0) {
            // the point repeats the last one
        } else if (dy == 0) {
            if (slope[s] != 1e-50) {
                new Line(image, segX[s], segY[s], curX[s], curY[s], colours[s]);
                segX[s] = curX[s];
                segY[s] = curY[s];
                slope[s] = 1e-50;
            }
        } else {
            const double m = static_cast<double>(dx) / dy;
            if (!(m == slope[s] && g == sign[s])) {
                new Line(image, segX[s], segY[s], curX[s], curY[s], colours[s]);
                segX[s] = curX[s];
                segY[s] = curY[s];
                slope[s] = m;
            }
        }
        curX[s] = x;
        curY[s] = yp;
        sign[s] = static_cast<short>(g);
    }
}

void Etat::DrawPoints(IMAGE*& image, int yBase, std::istream& results, int lineStart, int nextStart,
                      int lift)
{
    image->setTag({Layer::Curve, basescale::lineOf(lineStart, start, bpl)});
    long long count = static_cast<long long>(nextStart) - lineStart;
    if (count <= 0 || nStates <= 0)
        return;
    // The points read their records through a reader of their own, which
    // leaves the stream just after them.
    zorv::RecordReader reader(results);
    clearCurves();
    std::vector<float> p(nStates);
    for (long long k = 1; k <= count; ++k) {
        base_ = static_cast<long>(lineStart + k - 1);
        for (int s = 0; s < nStates; ++s)
            readProbability(reader, p[s]);
        curve(image, k, p.data(), yBase, lift);
    }
    for (int s = 0; s < nStates; ++s)
        new Line(image, segX_[s], segY_[s], curX_[s], curY_[s], colours[s]);
}

void Etat::Litpetat(std::istream& results, float& p)
{
    results >> p;
    if (results.eof())
        endOfFile();
    if (results.fail())
        notANumber(base_);
}

int Etat::getSigne(int dx, int dy) { return (dx >= 0 && dy >= 0) || (dx < 0 && dy < 0); }
