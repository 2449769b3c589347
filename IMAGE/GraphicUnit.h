// Base of every shape: its points, extent, colours, size, dash and URL.
// Colour names and the URL are borrowed (they must outlive the drawing);
// the points are owned. A colour name outside the image's table draws in
// black.
#ifndef IMAGE_GRAPHICUNIT_H
#define IMAGE_GRAPHICUNIT_H

#include <gd.h>

#include "Point.h"

class Color;

class GraphicUnit {
public:
    int MaxX = 0;
    int MaxY = 0;
    int MinX = 10000;
    int MinY = 10000;
    const char* penColor;        // borrowed names of the colour table
    const char* fillColor;
    const char* URL = nullptr;   // kept, never used for output
    short filled = 0;
    int size;
    int dash = 0;
    GraphicUnit* next = nullptr;
    Point* firstPoint = nullptr;
    Point* lastPoint = nullptr;

    GraphicUnit();
    virtual ~GraphicUnit();
    GraphicUnit(const GraphicUnit&) = delete;
    GraphicUnit& operator=(const GraphicUnit&) = delete;

    // Draws the unit into the raster; the base draws nothing.
    virtual void Gif(gdImagePtr image);

    void addPoint(int x, int y);
    void setSize(int size);
    void setDash(int dash);
    void setURL(const char* url);
    void setFillColor(const char* name);
    void setPenColor(const char* name);
    // Sets the brush (size x 1 in the pen colour) and the dash style that
    // gdStyledBrushed draws with.
    void GifDash(gdImagePtr image, Color* pen);
    void printAttribut();

protected:
    gdImagePtr brush = nullptr;  // made by GifDash, freed with the unit

private:
    // The first points live in the unit itself (a line needs no other
    // allocation); further ones are allocated. Either way they are chained
    // from firstPoint.
    static const int InlinePoints = 2;
    alignas(Point) unsigned char inlinePoints_[InlinePoints * sizeof(Point)];
    unsigned char inlineUsed_ = 0;
    bool isInline(const Point* p) const
    {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
        return b >= inlinePoints_ && b < inlinePoints_ + sizeof inlinePoints_;
    }
};

#endif
