// The colours a shape can name: the 32 entries of the fixed table, in
// order, a colour written #rrggbb, which the picture that draws it keeps
// (IMAGE), and any other name a caller hands a shape, which draws in black.
// A shape holds a ColorId, an index into this table, never a pointer to a
// caller's text: an id lasts as long as the process, whatever becomes of
// the text it was made from. Two ids are equal exactly when the names they
// were made from are the same text (a filled outline looks at that), for
// the first MaxOtherNames names outside the table.
#ifndef IMAGE_COLORTABLE_H
#define IMAGE_COLORTABLE_H

#include <cstdint>

using ColorId = std::uint16_t;

struct ColorDef {
    const char* name;
    int xfig, red, green, blue;
};

namespace colors {

const int TableSize = 32;   // the fixed table: ids 0 to 31
const ColorId Black = 0;
const ColorId White = 7;

// The fixed table, in order.
const ColorDef& entry(int index);

// The id of a name: its place in the fixed table, or an id of its own
// (from 32 on) for a name outside it. A null name has the id of the
// library's default pen colour.
ColorId idOf(const char* name);
// The name an id was made from.
const char* nameOf(ColorId id);
// True for the ids of the fixed table.
inline bool inTable(ColorId id) { return id < TableSize; }

// The red, green and blue of a colour written #rrggbb (hex digits of
// either case); false for any other text.
bool hexRgb(const char* text, int& red, int& green, int& blue);

// Names outside the table are remembered up to this number; the later
// ones all share the last id.
const int MaxOtherNames = 4096;

}   // namespace colors

#endif
