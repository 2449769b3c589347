#include "Etat.h"
#include "EndRun.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Line.h"
#include "Text.h"
#include "ZorvRecords.h"

class IMAGE;

namespace {

// Shapes keep the colour names they are given until the image is written,
// after this object is gone: hand them the lasting names of the colour
// table instead of the object's own buffers.
const char* lasting(const char* name)
{
    static const char* const names[] = {
        "Black",     "Red",           "Blue",      "Green",          "Cyan",
        "Magenta",   "Yellow",        "White",     "Blue4",          "Blue3",
        "Blue2",     "LightBlue",     "Green4",    "Green3",         "Green2",
        "DarkSlateGrey", "DimGrey",   "SlateGrey", "LightSlateGrey", "Grey",
        "LightGrey", "Magenta4",      "Magenta3",  "Magenta2",       "Brown4",
        "Brown3",    "Brown2",        "Pink4",     "Pink3",          "Pink2",
        "Pink",      "Gold"};
    for (const char* n : names)
        if (std::strcmp(n, name) == 0)
            return n;
    return names[0];
}

// x of base offset `offset` on a line, in single precision as the axis.
int column(int x0, long long offset, float scale)
{
    return x0 + static_cast<int>(static_cast<float>(offset) / scale);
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

Etat::Etat(int x0_, int y_, int width_, int start_, int stop_, int lastLine_, int bpl_,
           int grad_, int lineHeight_, int offset_, int panelHeight_,
           const char* const* colours_, int nStates_)
    : nStates(nStates_), colours(colours_), x0(x0_), y(y_), width(width_), start(start_),
      stop(stop_), lastLine(lastLine_), bpl(bpl_), grad(grad_), lineHeight(lineHeight_),
      xEnd(x0_ + width_), offset(offset_), panelHeight(panelHeight_)
{
}

void Etat::label(IMAGE*& image, int value, int centre, int yText)
{
    std::string s = std::to_string(value);
    int n = static_cast<int>(s.size());
    new Text(image, centre - 6 * (n / 2), yText, s.c_str(), lasting(textColor), textSize);
}

void Etat::Draw(IMAGE*& image, std::istream& results)
{
    int tickStep = panelHeight / 5;
    scale = static_cast<float>(bpl) / (static_cast<float>(xEnd) - static_cast<float>(x0));
    int yBase = y - offset;
    int lineStart = start;
    if (lastLine + 1 <= 0 || bpl <= 0)
        return;

    zorv::RecordReader reader(results);
    reader_ = &reader;
    for (int L = 0; L <= lastLine; ++L) {
        long long lineOffset = static_cast<long long>(L) * bpl;
        long long next = static_cast<long long>(lineStart) + bpl;
        int xs = 0;
        if (next - 1 > stop) {
            next = static_cast<long long>(stop) + 1;
            xEnd = column(x0, stop - start - lineOffset, scale);
        }
        int nextStart = static_cast<int>(next);
        DessineAxes(image, yBase, L, lineStart, nextStart, tickStep, 3, 3);

        std::string right = std::to_string(L == lastLine ? stop : nextStart - 1);
        std::string left = std::to_string(lineStart);
        int nr = static_cast<int>(right.size()), nl = static_cast<int>(left.size());
        if (L == lastLine) {
            xs = column(x0, stop - start - lineOffset, scale);
            label(image, stop, xs, yBase + 8);
        } else {
            label(image, nextStart - 1, xEnd, yBase + 8);
        }
        bool collides = L == lastLine &&
                        static_cast<unsigned>(x0 - 6 * (nl / 2)) <= static_cast<unsigned>(xs + 6 * (nr / 2)) &&
                        static_cast<unsigned>(x0 + 6 * (nl / 2)) >= static_cast<unsigned>(xs);
        if (!collides)
            label(image, lineStart, x0, yBase + 8);

        DrawPoints(image, yBase, results, lineStart, nextStart, 3);
        lineStart = nextStart;
        yBase += lineHeight;
    }
    reader_ = nullptr;
}

void Etat::DessineAxes(IMAGE*& image, int yBase, int line, int lineStart, int nextStart,
                       int tickStep, int gap, int lift)
{
    const char* lc = lasting(lineColor);
    const char* tc = lasting(textColor);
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
    case zorv::ValueStatus::Ok:
        return;
    case zorv::ValueStatus::End:
        endOfFile();
    case zorv::ValueStatus::NotANumber:
        notANumber(base_);
    }
}

void Etat::DrawPoints(IMAGE*& image, int yBase, std::istream& results, int lineStart,
                      int nextStart, int lift)
{
    long long count = static_cast<long long>(nextStart) - lineStart;
    if (count <= 0 || nStates <= 0)
        return;
    // Called on its own, the points read their records through a reader of
    // their own, which leaves the stream just after them.
    zorv::RecordReader* reader = reader_;
    std::optional<zorv::RecordReader> own;
    if (!reader || &reader->stream() != &results) {
        own.emplace(results);
        reader = &*own;
    }

    std::vector<int> segX(nStates), segY(nStates), curX(nStates), curY(nStates);
    std::vector<double> slope(nStates);
    std::vector<short> sign(nStates);
    const float height = static_cast<float>(panelHeight);
    auto xOf = [&](long long k) {
        return x0 + static_cast<int>(k * width / bpl);
    };
    auto yOf = [&](float p) {
        // Values outside 0..1 are plotted as they are; only a value so far
        // out that the pixel would not fit an int is held at a bound.
        float h = p * height;
        if (!(h < 1e9f))
            h = 1e9f;
        else if (!(h > -1e9f))
            h = -1e9f;
        return yBase - static_cast<int>(h) - lift;
    };
    auto emit = [&](int s) {
        new Line(image, segX[s], segY[s], curX[s], curY[s], colours[s]);
    };

    float p = 0;
    base_ = lineStart;
    int x1 = xOf(1);
    for (int s = 0; s < nStates; ++s) {
        readProbability(*reader, p);
        curX[s] = x1;
        curY[s] = yOf(p);
        segX[s] = curX[s];
        segY[s] = curY[s];
        sign[s] = 1;
        slope[s] = 0.0;
    }
    for (long long k = 2; k <= count; ++k) {
        base_ = static_cast<long>(lineStart + k - 1);
        int x = xOf(k);
        for (int s = 0; s < nStates; ++s) {
            readProbability(*reader, p);
            int yp = yOf(p);
            int dx = x - curX[s], dy = yp - curY[s];
            int g = getSigne(dx, dy);
            if (dx == 0 && dy == 0) {
                // the point repeats the last one
            } else if (dy == 0) {
                if (slope[s] != 1e-50) {
                    emit(s);
                    segX[s] = curX[s];
                    segY[s] = curY[s];
                    slope[s] = 1e-50;
                }
            } else {
                double m = static_cast<double>(dx) / dy;
                if (!(m == slope[s] && g == sign[s])) {
                    emit(s);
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
    for (int s = 0; s < nStates; ++s)
        emit(s);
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
