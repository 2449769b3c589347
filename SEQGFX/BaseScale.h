// Where a base falls on the map: its line and its pixel column. Every
// drawing of the map places bases through these functions.
//
// The scale is bases per pixel in single precision. A column is the
// margin plus the base offset divided by the scale, truncated toward
// zero; the axis ticks, the curve frames and the line ends truncate the
// offset's pixels and then add the margin (offsetPixels), while the
// glyphs and the range bars add the margin in single precision before
// truncating (column). The two differ by a pixel where the quotient falls
// just short of a whole number, and each part of the map has always been
// placed its own way: both are kept, and named.
#ifndef SEQGFX_BASESCALE_H
#define SEQGFX_BASESCALE_H

namespace basescale {

// Bases per pixel of lines of bpl bases drawn from x0 to xEnd.
inline float scaleOf(int bpl, int x0, int xEnd)
{
    return static_cast<float>(bpl) / (static_cast<float>(xEnd) - static_cast<float>(x0));
}

// A float truncated to an int, held at the ends of the int range; a value
// that is not a number gives `otherwise`.
inline int truncated(float v, int otherwise)
{
    if (!(v == v))
        return otherwise;
    if (v >= 2147483520.0f)
        return 2147483520;
    if (v <= -2147483520.0f)
        return -2147483520;
    return static_cast<int>(v);
}

// Pixels from the start of a line to a base offset along it.
inline int offsetPixels(long long baseOffset, float scale)
{
    return truncated(static_cast<float>(baseOffset) / scale, 0);
}

// The column of a base offset along a line whose first base is at x0,
// summed in single precision.
inline int column(int x0, long long baseOffset, float scale)
{
    return truncated(static_cast<float>(x0) + static_cast<float>(baseOffset) / scale, x0);
}

// The map line (from 0) of base pos on a map from base first, bpl bases a
// line.
inline int lineOf(long long pos, long long first, int bpl)
{
    if (bpl <= 0)
        return 0;
    return static_cast<int>((pos - first) / bpl);
}

}   // namespace basescale

#endif
