/*
 * Implements the base feature: its name and span (from one range or from exon arrays), its kind
 * tag from the kind table, its listing line, the switch to a feature in pieces, the window test
 * and the point where it meets the axis. Draw and setColour do nothing here and are left to the
 * subclasses. meets uses the exon arrays only once partStrands is non-empty, which setPieces makes
 * it.
 */
#include "Feature.h"

#include <algorithm>
#include <cstring>
#include <iomanip>

#include "FeatureKinds.h"
#include "SequenceGraph.h"
#include "Xaxe.h"

void copyName(char* field, int n, const char* text)
{
    // strncpy copies at most n - 1 characters and leaves no terminator when the text is that long
    // or longer; a null text gives an empty name.
    std::strncpy(field, text ? text : "", static_cast<size_t>(n - 1));
    field[n - 1] = '\0';
}

Feature::Feature(const char* n, int s, int e, int str)
    : start(s), stop(e), strand(str), length(e - s)
{
    // NameLength + 1 is the full size of name, so a name is cut to 15 characters.
    copyName(name, NameLength + 1, n);
}

Feature::Feature(const char* n, const int* starts, const int* stops, int last, int str)
    : Feature(n, starts[0], stops[last], str)
{
    lastExon = last;
    exonStarts.assign(starts, starts + last + 1);
    exonStops.assign(stops, stops + last + 1);
}

Feature::~Feature() {}

void Feature::setKind(int row)
{
    kindRow = row;
    // kind holds 20 characters, so a longer tag is cut to 19.
    copyName(kind, sizeof kind, kinds::row(row).tag);
}

void Feature::print(std::ostream& out)
{
    out << std::setw(11) << std::right << kind << ": " << std::setw(17) << std::left << name
        << std::right << std::setw(7) << start << "-" << std::setw(7) << stop << "  sens "
        << std::setw(2) << strand;
}

void Feature::Draw(IMAGE*&, SequenceGraph*&, int, int, Xaxe*) {}

void Feature::setColour(const char*) {}

int Feature::getPos() { return pos; }

void Feature::setPieces(const std::vector<int>& starts, const std::vector<int>& stops,
                        const std::vector<signed char>& strands, int first, int last, bool j)
{
    exonStarts = starts;
    exonStops = stops;
    partStrands = strands;
    // lastExon follows starts only; meets reads no further than the shorter of the two arrays.
    lastExon = static_cast<int>(starts.size()) - 1;
    start = first;
    stop = last;
    // The length comes from the bases the listing shows, not from the parts.
    length = last - first;
    joined = j;
}

namespace {

bool spanMeets(int lo, int hi, int first, int last)
{
    // A one-base span counts on the window ends included; any other span must overlap strictly.
    // For example, 10..20 does not meet the window 20..30, but a single base at 20 does.
    return lo == hi ? lo >= first && lo <= last : lo < last && hi > first;
}

}   // namespace

bool Feature::meets(int first, int last) const
{
    if (!inPieces())
        return spanMeets(start, stop, first, last);
    const std::size_t n = std::min(exonStarts.size(), exonStops.size());
    for (std::size_t i = 0; i < n; ++i)
        if (spanMeets(std::min(exonStarts[i], exonStops[i]), std::max(exonStarts[i], exonStops[i]),
                      first, last))
            return true;
    return false;
}

void Feature::anchor(SequenceGraph* graph, int first, Xaxe* axe, int& x, int& y)
{
    int mx, yStart, width, bpl;
    graph->getAttributes(mx, yStart, width, bpl);
    const int line = graph->WhichLine(start, first);
    y = line * axe->lineHeight + yStart;
    x = graph->InPixels(start, line, first, axe);
}
