#include "LanePlan.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>
#include <numeric>

#include "GeneGlyph.h"

namespace lanes {

bool meets(const Box& a, const Box& b)
{
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

namespace {

Span ordered(Span s) { return Span(std::min(s.first, s.second), std::max(s.first, s.second)); }

// The columns (or bases) taken in a lane: disjoint spans in order, and the
// last one taken. Spans mostly come in order, each after the last.
struct Lane {
    std::vector<Span> taken;
    int lastEnd = INT_MIN;

    bool meets(Span s) const
    {
        if (s.first > lastEnd)
            return false;
        auto at = std::upper_bound(taken.begin(), taken.end(), Span(s.second, INT_MAX));
        return at != taken.begin() && std::prev(at)->second >= s.first;
    }
    void take(Span s)
    {
        if (s.first > lastEnd) {
            taken.push_back(s);
            lastEnd = s.second;
            return;
        }
        // Spans it meets are merged with it, so that the lane's stay apart.
        auto at = std::upper_bound(taken.begin(), taken.end(), Span(s.second, INT_MAX));
        auto from = at;
        while (from != taken.begin() && std::prev(from)->second >= s.first) {
            --from;
            s.first = std::min(s.first, from->first);
            s.second = std::max(s.second, from->second);
        }
        at = taken.erase(from, at);
        taken.insert(at, s);
        lastEnd = std::max(lastEnd, s.second);
    }
};

// Interval partitioning of n items, spansOf(i) giving the first and one
// past the last span of item i.
template <class SpansOf>
std::vector<int> partition(size_t n, SpansOf spansOf, int maxLanes, int* lanesUsed)
{
    if (maxLanes < 1)
        maxLanes = 1;
    // Each item's first span: the order of the walk.
    std::vector<Span> lead(n, Span(0, -1));
    for (size_t i = 0; i < n; ++i) {
        const auto range = spansOf(i);
        for (auto at = range.first; at != range.second; ++at)
            if (at == range.first || ordered(*at) < lead[i])
                lead[i] = ordered(*at);
    }
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return lead[a] < lead[b]; });

    std::vector<Lane> lanes;
    std::vector<int> lane(n, 0);
    for (int i : order) {
        const auto range = spansOf(static_cast<size_t>(i));
        auto fits = [&](const Lane& l) {
            for (auto at = range.first; at != range.second; ++at)
                if (l.meets(ordered(*at)))
                    return false;
            return true;
        };
        size_t k = 0;
        while (k < lanes.size() && !fits(lanes[k]))
            ++k;
        if (k == lanes.size()) {
            if (static_cast<int>(lanes.size()) < maxLanes) {
                lanes.emplace_back();
            } else {
                k = 0;
                for (size_t j = 1; j < lanes.size(); ++j)
                    if (lanes[j].lastEnd < lanes[k].lastEnd)
                        k = j;
            }
        }
        for (auto at = range.first; at != range.second; ++at)
            lanes[k].take(ordered(*at));
        lane[static_cast<size_t>(i)] = static_cast<int>(k);
    }
    if (lanesUsed)
        *lanesUsed = static_cast<int>(lanes.size());
    return lane;
}

}   // namespace

std::vector<int> assignLanes(const std::vector<Span>& spans, int maxLanes, int* lanesUsed)
{
    return partition(
        spans.size(), [&](size_t i) { return std::make_pair(&spans[i], &spans[i] + 1); }, maxLanes,
        lanesUsed);
}

std::vector<int> assignLanes(const std::vector<std::vector<Span>>& items, int maxLanes,
                             int* lanesUsed)
{
    return partition(
        items.size(),
        [&](size_t i) {
            const Span* first = items[i].data();
            return std::make_pair(first, first + items[i].size());
        },
        maxLanes, lanesUsed);
}

Box textBox(int x, int y, int chars) { return Box{x, y - 7, x + CharWidth * chars - 1, y + 5}; }

namespace {

// What a line holds, found by the cells of a grid it takes.
class Occupancy {
public:
    enum Kind { GlyphKind = 1, LabelKind = 2, LeaderKind = 4 };

    // Columns left..right and rows top..bottom are told apart; what lies
    // beyond them falls in the cells of the edges.
    Occupancy(int left, int right, int top, int bottom)
        : left_(left), top_(top), columns_(std::max(0, right - left) / CellWidth + 1),
          rows_(std::max(0, bottom - top) / CellHeight + 1),
          cells_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_))
    {
    }

    void add(const Box& box, Kind kind, int owner)
    {
        const int index = static_cast<int>(entries_.size());
        entries_.push_back({box, kind, owner});
        forCells(box, [&](std::vector<int>& cell) {
            cell.push_back(index);
            return true;
        });
    }

    // Whether box meets nothing of the kinds in mask but what owner holds.
    bool clear(const Box& box, int mask, int owner)
    {
        return forCells(box, [&](const std::vector<int>& cell) {
            for (int index : cell) {
                const Entry& entry = entries_[index];
                if ((entry.kind & mask) && entry.owner != owner && meets(entry.box, box))
                    return false;
            }
            return true;
        });
    }

private:
    static const int CellWidth = 32, CellHeight = 16;
    struct Entry {
        Box box;
        Kind kind;
        int owner;
    };
    int left_, top_, columns_, rows_;
    std::vector<std::vector<int>> cells_;
    std::vector<Entry> entries_;

    static int cellOf(int v, int from, int size, int count)
    {
        const int c = v < from ? 0 : (v - from) / size;
        return std::min(c, count - 1);
    }
    // f on every cell box takes, while it returns true.
    template <class F>
    bool forCells(const Box& box, F f)
    {
        const int c0 = cellOf(box.x0, left_, CellWidth, columns_);
        const int c1 = cellOf(box.x1, left_, CellWidth, columns_);
        const int r0 = cellOf(box.y0, top_, CellHeight, rows_);
        const int r1 = cellOf(box.y1, top_, CellHeight, rows_);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                if (!f(cells_[static_cast<size_t>(r) * static_cast<size_t>(columns_) +
                              static_cast<size_t>(c)]))
                    return false;
        return true;
    }
};

// The line as it is being laid out.
struct Line {
    const std::vector<Item>& items;
    const Options& options;
    LineLayout& out;
    std::vector<int> bandOf, laneOf;
    std::vector<int> bandBottom;   // lowest band bottom of each band, on its first lane
    std::unique_ptr<Occupancy> room;

    Line(const std::vector<Item>& i, const Options& o, LineLayout& l)
        : items(i), options(o), out(l), bandOf(i.size(), -1), laneOf(i.size(), 0)
    {
    }

    // Bands in the order of their offsets, and the lane of each item.
    void lanes()
    {
        std::vector<int> offsets;
        for (const Item& item : items)
            if (!item.signal)
                offsets.push_back(item.pos);
        std::sort(offsets.begin(), offsets.end());
        offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
        out.bands.assign(offsets.size(), Band());
        bandBottom.assign(offsets.size(), 0);
        for (size_t b = 0; b < offsets.size(); ++b) {
            out.bands[b].pos = offsets[b];
            bandBottom[b] = offsets[b];
        }
        std::vector<std::vector<int>> members(offsets.size());
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].signal)
                continue;
            const int b = static_cast<int>(
                std::lower_bound(offsets.begin(), offsets.end(), items[i].pos) - offsets.begin());
            bandOf[i] = b;
            members[b].push_back(static_cast<int>(i));
            bandBottom[b] = std::max(bandBottom[b], items[i].pos + items[i].height);
        }
        if (!options.lanes)
            return;
        for (size_t b = 0; b < members.size(); ++b) {
            const std::vector<int>& m = members[b];
            int used = 1;
            const std::vector<int> lane = partition(
                m.size(),
                [&](size_t k) {
                    const std::vector<Span>& v = items[m[k]].bases;
                    return std::make_pair(v.data(), v.data() + v.size());
                },
                MaxLanes, &used);
            out.bands[b].lanes = std::max(1, used);
            for (size_t k = 0; k < lane.size(); ++k)
                laneOf[members[b][k]] = lane[k];
        }
    }

    // Each band moved down by the lanes and rows of names of those above
    // it; a band with rows of names keeps the next one clear of them.
    void arrange()
    {
        int shift = 0;
        for (size_t b = 0; b < out.bands.size(); ++b) {
            Band& band = out.bands[b];
            band.shift = shift;
            shift += (band.lanes - 1) * LanePitch;
            if (band.labelRows > 0) {
                shift += band.labelRows * LabelRow;
                if (b + 1 < out.bands.size())
                    shift += std::max(0, LanePitch - (out.bands[b + 1].pos - band.pos));
            }
        }
        out.extraHeight = shift;
        out.glyphs.assign(items.size(), Glyph());
        for (size_t i = 0; i < items.size(); ++i) {
            Glyph& g = out.glyphs[i];
            g.number = items[i].number;
            g.band = bandOf[i];
            g.lane = laneOf[i];
            g.bases = items[i].bases;
            g.shift = g.band < 0 ? 0 : out.bands[g.band].shift + g.lane * LanePitch;
            g.box = items[i].glyph;
            g.box.y0 += g.shift;
            g.box.y1 += g.shift;
            g.parts = items[i].parts;
            for (Box& part : g.parts) {
                part.y0 += g.shift;
                part.y1 += g.shift;
            }
        }
    }

    // The bottom of the last lane of band b.
    int lastBottom(int b) const
    {
        const Band& band = out.bands[b];
        return bandBottom[b] + band.shift + (band.lanes - 1) * LanePitch;
    }

    int clampX(int x, int w) const
    {
        return std::max(options.left, std::min(x, options.right - w + 1));
    }

    // Places every name in the order of the items; with `final` false,
    // the names that find no room are left out and their indices returned
    // (they ask for rows), with `final` true they are cut where they are
    // drawn by default.
    std::vector<int> place(bool final)
    {
        out.labels.clear();
        std::vector<int> failing;
        // The rows names may take: over the highest glyph to under the
        // last row of names of the lowest band.
        int top = 0, bottom = out.extraHeight;
        for (const Glyph& g : out.glyphs) {
            top = std::min(top, g.box.y0 - LabelRow);
            bottom = std::max(bottom, g.box.y1 + (MaxLabelRows + 1) * LabelRow);
        }
        room.reset(new Occupancy(options.left, options.right, top, bottom));
        for (const Glyph& g : out.glyphs) {
            if (g.parts.empty())
                room->add(g.box, Occupancy::GlyphKind, g.number);
            for (const Box& part : g.parts)
                room->add(part, Occupancy::GlyphKind, g.number);
        }
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            if (item.signal || !item.labelled || item.name.empty())
                continue;
            if (placeOne(static_cast<int>(i), false))
                continue;
            if (final)
                placeOne(static_cast<int>(i), true);
            else
                failing.push_back(static_cast<int>(i));
        }
        return failing;
    }

    // The names left out cut where they are drawn by default, in the
    // order of the items among the others.
    void cutLeftOut(const std::vector<int>& failing)
    {
        for (int i : failing)
            placeOne(i, true);
        std::stable_sort(out.labels.begin(), out.labels.end(),
                         [](const Label& a, const Label& b) { return a.number < b.number; });
    }

    // A place for the name of item i: the first free one of inside,
    // beside, its label row and the rows under its band; `cut`: cut to its
    // glyph where it is drawn by default, if that is free.
    bool placeOne(int i, bool cut)
    {
        const Item& item = items[i];
        const Glyph& g = out.glyphs[i];
        const int band = bandOf[i];
        Occupancy& room = *this->room;
        const int chars = static_cast<int>(item.name.size());
        const int w = CharWidth * chars;
        const int xs = item.spanStart, xe = item.spanEnd;
        auto centred = [&](int width) {
            int x = xs + (xe - xs) / 2 - width / 2;
            if (!item.under && x < xs)
                x = xs;
            return x;
        };
        const int top = item.pos + g.shift;
        const int bottom = top + item.height;
        const int middle = top + (bottom - top) / 2;
        const int labelY = item.labelY + g.shift;
        const int all = Occupancy::GlyphKind | Occupancy::LabelKind | Occupancy::LeaderKind;
        // The part the name belongs to: the one its drawn part lies in.
        Box own = g.box;
        for (const Box& part : g.parts)
            if (part.x0 <= xe && xs <= part.x1)
                own = part;

        auto put = [&](const std::string& text, int x, int y, Spot spot, bool inLine, bool leader) {
            const Box box = textBox(x, y, static_cast<int>(text.size()));
            if (inLine && (box.x0 < options.left || box.x1 > options.right))
                return false;
            if (!room.clear(box, all, item.number))
                return false;
            Label label;
            label.number = item.number;
            label.x = x;
            label.y = y;
            label.box = box;
            label.spot = spot;
            Box line;
            if (leader) {
                const int gx = std::max(own.x0, std::min(x + w / 2, own.x1));
                const int lx = std::max(label.box.x0, std::min(gx, label.box.x1));
                line = Box{std::min(gx, lx), bottom + 1, std::max(gx, lx), label.box.y0 - 1};
                if (!room.clear(line, Occupancy::LabelKind, item.number))
                    return false;
                label.leader = true;
                label.leaderXY[0] = gx;
                label.leaderXY[1] = bottom + 1;
                label.leaderXY[2] = lx;
                label.leaderXY[3] = label.box.y0 - 1;
                room.add(line, Occupancy::LeaderKind, item.number);
            }
            // Names keep a little room between them, to be read apart.
            Box kept = label.box;
            kept.x0 -= NameGap;
            kept.x1 += NameGap;
            room.add(kept, Occupancy::LabelKind, item.number);
            label.text = text;
            out.labels.push_back(std::move(label));
            return true;
        };

        const std::string& name = item.name;
        if (cut) {
            const std::string text = glyph::fitLabel(name, xe - xs);
            return put(text, centred(CharWidth * static_cast<int>(text.size())), labelY, Spot::Cut,
                       false, false);
        }
        if (w <= xe - xs && put(name, centred(w), labelY, Spot::Inside, false, false))
            return true;
        if (put(name, own.x1 + BesideGap + 1, middle + 1, Spot::After, true, false))
            return true;
        if (put(name, own.x0 - BesideGap - w, middle + 1, Spot::Before, true, false))
            return true;
        // The label rows of its lane, its own side first: centred on its
        // part, or from either end of it.
        const int xs3[3] = {clampX(centred(w), w), clampX(own.x0, w), clampX(own.x1 - w + 1, w)};
        const int overY = top - 5, underY = bottom + 7;
        for (bool under : {item.under, !item.under})
            for (int x : xs3)
                if (put(name, x, under ? underY : overY, under ? Spot::Under : Spot::Over, true,
                        false))
                    return true;
        // The rows added under the band, the lowest first, the name from
        // the start of its part first: names of glyphs side by side then
        // go up a stair from left to right, and no leader crosses a name.
        const int rows = band >= 0 ? out.bands[band].labelRows : 0;
        for (int j = rows; j >= 1; --j) {
            const int y = lastBottom(band) + 7 + j * LabelRow;
            for (int x : {xs3[1], xs3[0], xs3[2]})
                if (put(name, x, y, Spot::Row, true, true))
                    return true;
        }
        return false;
    }

    // Rows under each band for the names that found no room: as many as
    // their boxes, centred on their glyphs, need to lie side by side, when
    // MaxLabelRows hold them all (a band too crowded for that gets none:
    // rows would give few of its names a place and take much height).
    bool addRows(const std::vector<int>& failing)
    {
        std::vector<std::vector<Span>> spans(out.bands.size());
        for (int i : failing) {
            const Item& item = items[i];
            const int w = CharWidth * static_cast<int>(item.name.size());
            const int x = clampX(item.spanStart + (item.spanEnd - item.spanStart) / 2 - w / 2, w);
            spans[bandOf[i]].emplace_back(x, x + w - 1);
        }
        bool added = false;
        for (size_t b = 0; b < spans.size(); ++b) {
            if (spans[b].empty())
                continue;
            int rows = 0;
            assignLanes(spans[b], MaxLabelRows + 1, &rows);
            if (rows > MaxLabelRows)
                continue;
            out.bands[b].labelRows = rows;
            added = true;
        }
        return added;
    }
};

}   // namespace

LineLayout layOutLine(int line, const std::vector<Item>& items, const Options& options)
{
    LineLayout out;
    out.line = line;
    Line l(items, options, out);
    l.lanes();
    l.arrange();
    if (!options.labels)
        return out;
    const std::vector<int> failing = l.place(false);
    if (failing.empty())
        return out;
    if (l.addRows(failing)) {
        l.arrange();
        l.place(true);
    } else {
        l.cutLeftOut(failing);
    }
    return out;
}

}   // namespace lanes
