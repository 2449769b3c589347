// Lanes and labels of one map line, as numbers: features of a band that
// share a base go to lanes of their own (the fewest that hold them), the
// bands below a band with several lanes move down, and each name is given a
// place where it covers no other glyph and no other name: inside its glyph
// as always, beside it, in a label row of its lane, or in rows of names
// added under its band with a leader line up to the glyph. The map line grows by what
// its lanes and label rows take. Nothing here draws: SequenceGFX::Draw
// hands each line its features' extents and draws what comes back.
#ifndef SEQGFX_LANEPLAN_H
#define SEQGFX_LANEPLAN_H

#include <string>
#include <utility>
#include <vector>

namespace lanes {

const int LanePitch = 27;   // pixels from one lane to the next: a band and a row of names each side
const int LabelRow = 13;    // pixels of a row of names (gd's small font)
const int CharWidth = 6;    // pixels a character
const int MaxLanes = 16;    // lanes of one band at most
const int MaxLabelRows = 4;   // rows of names added under one band at most
const int BesideGap = 3;      // pixels between a glyph and a name beside it
const int NameGap = 4;        // pixels at least between two names of a row

// A rectangle of pixels, corners included.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

bool meets(const Box& a, const Box& b);

using Span = std::pair<int, int>;   // first and last column, both included

// Interval partitioning: the lane of each span, from 0. Spans that share a
// column never share a lane; sorted by their start, each takes the first
// lane whose last span ended before it, which uses the fewest lanes there
// can be. Past maxLanes, a span goes to the lane whose last span ends
// first (and overlaps it). lanesUsed, when given, receives the number of
// lanes.
std::vector<int> assignLanes(const std::vector<Span>& spans, int maxLanes,
                             int* lanesUsed = nullptr);
// The same for items of several spans each (a feature in pieces, whose
// parts lie apart on the line): sorted by their first span, each takes the
// first lane where none of its spans meets a span already there. The gaps
// between an item's spans stay free for others.
std::vector<int> assignLanes(const std::vector<std::vector<Span>>& items, int maxLanes,
                             int* lanesUsed = nullptr);

// The box of a name of `chars` characters anchored at (x, y) as Text draws
// it: gd's cells begin 7 pixels above the anchor and are 13 high.
Box textBox(int x, int y, int chars);

// What the line is told of a feature drawn on it. y counts from the line's
// axis, the band on its first lane.
struct Item {
    int number = 0;        // the feature's place in the file; 0: a number of the axis
    bool signal = false;   // a promoter, a terminator or a number of the axis: only in the way
    int pos = 0;           // the band: its offset below the axis (gene-like features)
    int height = 2;        // of the band
    // The bases it covers on this line, a span for each run of its pieces
    // (one but for a feature in pieces): what its lane is taken by. None:
    // it stays on the first lane and keeps no other from it.
    std::vector<Span> bases;
    Box glyph;   // the feature's pieces on this line, all of them
    // Its parts where they lie apart on the line (across the origin, parts
    // on both strands), each a run of pieces; empty: one part, the glyph.
    std::vector<Box> parts;
    // Its label, on the line that holds it: the full name, the drawn part
    // its middle is taken on, whether it goes under the band (direct
    // strand) or over it, and the anchor's y where it is drawn by default.
    bool labelled = false;
    std::string name;
    int spanStart = 0, spanEnd = 0;
    bool under = true;
    int labelY = 0;
};

// How a name found its place.
enum class Spot {
    Inside,   // centred on its glyph, as without labels (the name fits the glyph)
    After,    // beside the glyph, after its end
    Before,   // beside the glyph, before its start
    Over,     // in the label row of its lane over the band
    Under,    // in the label row of its lane under the band
    Row,      // in a row added under the band, with a leader line
    Cut,      // no room: cut to fit its glyph, ".." at its end, where it is drawn by default
};

struct Band {
    int pos = 0;         // offset below the axis, from the kind table
    int lanes = 1;       // lanes it takes
    int labelRows = 0;   // rows of names added under it
    int shift = 0;       // pixels it moved down for the bands above it
};

struct Glyph {
    int number = 0;
    int band = -1;   // index in bands; -1 for a promoter or terminator
    int lane = 0;
    int shift = 0;             // pixels added to its band's offset (its band's shift and lane)
    std::vector<Span> bases;   // the bases it covers on the line
    Box box;                   // all of its pieces on the line
    std::vector<Box> parts;    // its parts, where they lie apart; empty: one, the box
};

struct Label {
    int number = 0;
    std::string text;   // the name, or its first characters and ".."
    int x = 0, y = 0;   // anchor of the text
    Box box;
    Spot spot = Spot::Inside;
    bool leader = false;
    int leaderXY[4] = {0, 0, 0, 0};   // from the glyph to the name
};

// The line laid out, y counted from its axis.
struct LineLayout {
    int line = 0;
    int extraHeight = 0;   // pixels it needs beyond its default height
    std::vector<Band> bands;
    std::vector<Glyph> glyphs;   // in the order of the items
    std::vector<Label> labels;   // the names placed, in the order of the items
};

struct Options {
    bool lanes = false;
    bool labels = false;
    int left = 0, right = 0;   // the columns a name may take
};

// Lays out one line: its items in file order, at most one per feature and
// line. Without lanes every band keeps one lane; without labels no name is
// placed (each is drawn where its glyph puts it).
LineLayout layOutLine(int line, const std::vector<Item>& items, const Options& options);

}   // namespace lanes

#endif
