// How the units of the display list, made for gd's raster, are drawn as
// vectors, shared by every vector renderer so that SVG, PDF and the
// scaled PNG agree with the GIF and with one another.
//
// Coordinates are the GIF's pixels; a pixel (x, y) is the square from
// (x, y) to (x + 1, y + 1). A line one pixel wide is stroked through the
// pixels' centres (x + 0.5, y + 0.5), so that at scale 1 it covers the
// pixels gd sets. gd's brush is `size` pixels wide and one high.
#ifndef IMAGE_VECTORSTYLE_H
#define IMAGE_VECTORSTYLE_H

namespace vectorstyle {

// The centre of pixel x (or y).
inline double centre(int v) { return v + 0.5; }

// Stroke width of a unit of the given size (gd draws sizes below 1 as 1).
inline double strokeWidth(int size) { return size < 1 ? 1.0 : size; }

// A dash of one pixel, none of it drawn: gd draws nothing of the unit's
// line or outline.
inline bool dashHidesAll(int dash) { return dash == 1; }

// gd's dash of n pixels: the first n / 2 drawn, the rest not, along the
// line. Returns false for a solid line (n < 1), and for a dash that draws
// nothing (dashHidesAll).
inline bool dashPattern(int dash, double& on, double& off)
{
    if (dash < 2)
        return false;
    on = dash / 2;
    off = dash - dash / 2;
    return true;
}

// The texts: gd's built-in fonts are monospaced (size 9: 5 pixels a
// character, 10: 6, 12: 8; any other size is drawn as 10). The vector
// font is a monospaced one whose advance is 0.6021 em (DejaVu Sans Mono,
// from Debian's fonts-dejavu-core), at the size that gives the same
// advance, so that every text keeps its width and place.
constexpr const char* FontFamily = "DejaVu Sans Mono";
constexpr const char* FontFamilyList = "'DejaVu Sans Mono', 'Bitstream Vera Sans Mono', monospace";
constexpr double FontAdvance = 0.6021;

inline int charWidth(int size) { return size == 9 ? 5 : size == 12 ? 8 : 6; }
inline double fontSize(int size) { return charWidth(size) / FontAdvance; }

// A text unit is anchored at (x, y); gd draws its glyph cells from row
// y - 7. The baseline of gd's fonts lies 7 (tiny), 11 (small) or 13
// (large) pixels below the cells' top: at y + 0, y + 4 or y + 6.
inline double baseline(int y, int size) { return y + (size == 9 ? 0 : size == 12 ? 6 : 4); }

}   // namespace vectorstyle

#endif
