/*
 * Turns location text into strand-marked parts. Reader walks the grammar and appends each range to
 * the caller's parts in transcription order, reversing the order and the strands under complement.
 * parse resets the location first and refuses any text that is not read to its end. written builds
 * parts from lists of exons. oneStrand and directOrder view the parts on the direct strand, and
 * crossOrigin rewrites them in place, splitting a part that runs past the last base.
 */
#include "Location.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

namespace {

// A recursive reader of the location grammar:
//   location := complement(location) | join(list) | order(list) | range
//   list     := location {, location}
//   range    := position [.. position]
//   position := [<|>] digits
// Blanks between the pieces are skipped (not tabs, which no feature table
// holds).
class Reader {
public:
    explicit Reader(const std::string& text) : s_(text) {}

    bool read(Location& loc)
    {
        if (!location(loc.parts, loc.joined, 0))
            return false;
        skipBlanks();
        // Anything left after the outermost location, apart from blanks, fails the read, so a
        // stray ')' or a second range is refused.
        return i_ == s_.size();
    }

private:
    const std::string& s_;
    std::size_t i_ = 0;

    void skipBlanks()
    {
        while (i_ < s_.size() && s_[i_] == ' ')
            ++i_;
    }

    // Compares in place and advances only on a match; at the end of the text the compare fails, so
    // a word cut short is never accepted.
    bool accept(const char* word)
    {
        skipBlanks();
        const std::size_t n = std::strlen(word);
        if (s_.compare(i_, n, word) != 0)
            return false;
        i_ += n;
        return true;
    }

    bool position(int& value)
    {
        skipBlanks();
        // A partial-end mark is consumed and dropped: the position keeps only its number.
        if (i_ < s_.size() && (s_[i_] == '<' || s_[i_] == '>'))
            ++i_;
        if (i_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[i_])))
            return false;
        // Every digit is consumed but the value is held at INT_MAX, which also keeps v * 10 from
        // overflowing; 99999999999 reads as 2147483647.
        long long v = 0;
        for (; i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_])); ++i_)
            v = std::min<long long>(v * 10 + (s_[i_] - '0'), INT_MAX);
        value = static_cast<int>(v);
        return true;
    }

    bool list(std::vector<LocationPart>& parts, bool& joined, int depth)
    {
        do {
            if (!location(parts, joined, depth + 1))
                return false;
        } while (accept(","));
        // The caller has already consumed join( or order(, so the list must close with its own
        // bracket; an empty list fails, since a location must come first.
        return accept(")");
    }

    bool location(std::vector<LocationPart>& parts, bool& joined, int depth)
    {
        // Each complement and each list item adds one level; past MaxDepth the read fails instead
        // of recursing further.
        if (depth > Location::MaxDepth)
            return false;
        if (accept("complement(")) {
            // The complement's parts are read apart, then appended in reverse with their strands
            // negated: complement(join(1..5,10..20)) gives 10..20 then 1..5, both -1, and a double
            // complement restores both the order and strand 1.
            std::vector<LocationPart> inner;
            if (!location(inner, joined, depth + 1) || !accept(")"))
                return false;
            for (auto p = inner.rbegin(); p != inner.rend(); ++p) {
                LocationPart q = *p;
                q.strand = -q.strand;
                parts.push_back(q);
            }
            return true;
        }
        if (accept("join("))
            return list(parts, joined, depth);
        if (accept("order(")) {
            // One order( anywhere clears joined for the whole location, since the flag is shared
            // and nothing sets it back.
            joined = false;
            return list(parts, joined, depth);
        }
        LocationPart p;
        if (!position(p.start))
            return false;
        p.stop = p.start;
        // Without '..' the part is a single base, start equal to stop; with '..' a position must
        // follow.
        if (accept("..") && !position(p.stop))
            return false;
        parts.push_back(p);
        return true;
    }
};

}   // namespace

bool Location::parse(const std::string& text)
{
    parts.clear();
    joined = true;
    Reader reader(text);
    // On failure the parts are cleared, so nothing of a partial read remains.
    if (!reader.read(*this) || parts.empty()) {
        parts.clear();
        return false;
    }
    return true;
}

Location Location::written(int strand, const std::vector<int>& starts,
                           const std::vector<int>& stops)
{
    Location loc;
    // Lists of unequal length are cut to the shorter one. Any strand but 1 counts as
    // complementary, and those parts are reversed into transcription order: starts {1,50} and
    // stops {10,60} on strand -1 give 50..60 then 1..10.
    const std::size_t n = std::min(starts.size(), stops.size());
    for (std::size_t i = 0; i < n; ++i) {
        LocationPart p;
        p.start = starts[i];
        p.stop = stops[i];
        p.strand = strand == 1 ? 1 : -1;
        loc.parts.push_back(p);
    }
    if (strand != 1)
        std::reverse(loc.parts.begin(), loc.parts.end());
    return loc;
}

bool Location::oneStrand() const
{
    for (const LocationPart& p : parts)
        if (p.strand != parts.front().strand)
            return false;
    return true;
}

std::vector<LocationPart> Location::directOrder() const
{
    std::vector<LocationPart> d = parts;
    // Whether to reverse is decided by the first part's strand alone.
    if (!d.empty() && d.front().strand != 1)
        std::reverse(d.begin(), d.end());
    return d;
}

bool Location::crossOrigin(int size)
{
    if (size <= 0 || parts.empty() || !oneStrand())
        return false;
    std::vector<LocationPart> d = directOrder();
    for (const LocationPart& p : d)
        if (p.start < 1 || p.stop < 1 || p.start > size || p.stop > size)
            return false;
    // Where the location goes round: inside part k (its stop before its
    // start), or between parts k - 1 and k; every other step goes forward.
    int inside = -1, wraps = 0;
    // With size 100, join(90..100,1..10) wraps once between its parts and is kept as it is, while
    // 90..10 wraps inside part 0 and is split into 90..100 and 1..10.
    for (std::size_t k = 0; k < d.size(); ++k) {
        if (d[k].stop < d[k].start) {
            inside = static_cast<int>(k);
            ++wraps;
        }
        if (k > 0 && d[k].start <= d[k - 1].stop) {
            // A step back is allowed only exactly at the origin, between two forward parts; any
            // other overlap refuses the layout.
            const bool atOrigin = d[k - 1].stop == size && d[k].start == 1 &&
                                  d[k - 1].start <= d[k - 1].stop && d[k].start <= d[k].stop;
            if (!atOrigin)
                return false;
            ++wraps;
        }
    }
    if (wraps != 1)
        return false;
    // Once round at most: the end comes before the beginning.
    const int first = d.front().start;
    const int last = d.back().stop;
    // A single wrap whose end reaches its start would cover some bases twice, e.g. 10..100,1..20.
    if (last >= first)
        return false;
    if (inside >= 0) {
        LocationPart head = d[inside], tail = d[inside];
        head.stop = size;
        tail.start = 1;
        d[inside] = head;
        d.insert(d.begin() + inside + 1, tail);
    }
    // The parts are returned to transcription order before they replace the old ones; every false
    // return leaves parts untouched.
    if (d.front().strand != 1)
        std::reverse(d.begin(), d.end());
    parts = d;
    return true;
}
