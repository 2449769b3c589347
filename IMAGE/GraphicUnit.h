// Base of every shape: its points, extent, colours, size, dash and URL,
// and the tag of the part of the map it belongs to. The colours are ids
// of the colour table (a name outside the table draws in black); the
// points and the URL are owned.
#ifndef IMAGE_GRAPHICUNIT_H
#define IMAGE_GRAPHICUNIT_H

#include <gd.h>

#include <cstdint>
#include <string>

#include "ColorTable.h"
#include "Point.h"

class Color;
class IMAGE;
class Renderer;

// What a unit draws a part of: the layer of the map and, within it, the
// item (a feature's number in file order from 1, a map line, a regime...).
// Renderers that keep structure (vector output) group and label by it;
// the raster ignores it.
enum class Layer : std::uint8_t {
    None = 0,
    Title,
    Axis,
    Feature,
    Range,
    Curve,
    FeatureLegend,
    RegimeLegend,
    ScaleBar,
};
struct UnitTag {
    Layer layer = Layer::None;
    std::int32_t item = 0;
};

class GraphicUnit {
public:
    int MaxX = 0;
    int MaxY = 0;
    int MinX = 10000;
    int MinY = 10000;
    ColorId pen;       // pen colour
    ColorId fill;      // fill colour, drawn when filled
    std::string URL;   // kept for the renderers that link
    short filled = 0;
    int size;
    int dash = 0;
    UnitTag tag;
    IMAGE* image = nullptr;   // the picture it belongs to, once added
    Point* firstPoint = nullptr;
    Point* lastPoint = nullptr;

    GraphicUnit();
    virtual ~GraphicUnit();
    GraphicUnit(const GraphicUnit&) = delete;
    GraphicUnit& operator=(const GraphicUnit&) = delete;

    // Hands the unit to the renderer's operation for its kind; the base
    // draws nothing.
    virtual void render(Renderer& renderer);
    // Draws the unit into a raster whose palette the image allocated.
    void Gif(gdImagePtr raster);

    void addPoint(int x, int y);
    void setSize(int size);
    void setDash(int dash);
    void setURL(const char* url);
    void setFillColor(const char* name);
    void setPenColor(const char* name);
    const char* penColor() const { return colors::nameOf(pen); }
    const char* fillColor() const { return colors::nameOf(fill); }
    // Sets the brush (size x 1 in the pen colour) and the dash style that
    // gdStyledBrushed draws with.
    void GifDash(gdImagePtr image, Color* pen) const;
    void printAttribut();

protected:
    // Ends a concrete shape's constructor: the unit, complete, goes to the
    // picture, which owns it from then on.
    void addTo(IMAGE*& image);

private:
    mutable gdImagePtr brush = nullptr;   // made by GifDash, freed with the unit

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
