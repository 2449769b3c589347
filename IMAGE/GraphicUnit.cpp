#include "GraphicUnit.h"

#include <iostream>
#include <new>
#include <vector>

#include "Color.h"
#include "GifRenderer.h"
#include "Image.h"
#include "Point.h"
#include "Renderer.h"

GraphicUnit::GraphicUnit() : pen(colors::idOf(DefaultPenColor)), fill(pen), size(DefaultSize) {}

GraphicUnit::~GraphicUnit()
{
    Point* p = firstPoint;
    while (p) {
        Point* n = p->next;
        if (!isInline(p))
            delete p;
        p = n;
    }
    if (brush)
        gdImageDestroy(brush);
}

void GraphicUnit::render(Renderer&) {}

void GraphicUnit::Gif(gdImagePtr raster)
{
    if (!image)   // never added to a picture: no palette to draw with
        return;
    GifRenderer renderer(raster, *image);
    render(renderer);
}

void GraphicUnit::addTo(IMAGE*& img)
{
    image = img;
    img->addObject(this);
}

void GraphicUnit::addPoint(int x, int y)
{
    Point* p = inlineUsed_ < InlinePoints ? new (inlinePoints_ + sizeof(Point) * inlineUsed_++)
                                                Point(x, y)
                                          : new Point(x, y);
    if (firstPoint)
        lastPoint->next = p;
    else
        firstPoint = p;
    lastPoint = p;
    if (x > MaxX)
        MaxX = x + size;
    if (y > MaxY)
        MaxY = y + size;
    if (x < MinX)
        MinX = x;
    if (y < MinY)
        MinY = y;
}

void GraphicUnit::setSize(int s) { size = (s == 0) ? DefaultSize : s; }

void GraphicUnit::setDash(int d)
{
    if (d != 0)
        dash = d;
}

void GraphicUnit::setURL(const char* url)
{
    if (url)
        URL = url;
}

void GraphicUnit::setFillColor(const char* name)
{
    if (name) {
        fill = colors::idOf(name);
        filled = 1;
    } else {
        filled = DefaultFilled;
    }
}

void GraphicUnit::setPenColor(const char* name) { pen = colors::idOf(name); }

namespace {

// Brushes already made, by width and colour. Making a gd image zeroes a
// whole palette, far more work than the line the brush then draws, and a
// map draws tens of thousands of lines with a handful of brushes. A brush
// is not tied to a picture (setting it maps its colour afresh), so the
// brushes are kept for the process.
struct KeptBrush {
    int width, red, green, blue;
    gdImagePtr brush;
};
// The kept brushes are freed with the process's static objects, so that
// nothing made here is left unreleased at exit.
struct KeptBrushes : std::vector<KeptBrush> {
    KeptBrushes() = default;
    KeptBrushes(const KeptBrushes&) = delete;
    KeptBrushes& operator=(const KeptBrushes&) = delete;
    ~KeptBrushes()
    {
        for (KeptBrush& k : *this)
            gdImageDestroy(k.brush);
    }
};
std::vector<KeptBrush>& keptBrushes()
{
    static KeptBrushes kept;
    return kept;
}
const std::size_t MaxKeptBrushes = 256;

gdImagePtr makeBrush(int width, const Color* pen)
{
    gdImagePtr b = gdImageCreate(width, 1);
    if (!b)   // no memory for so wide a brush: draw one pixel wide
        b = gdImageCreate(1, 1);
    if (b)
        gdImageColorAllocate(b, pen->red, pen->green, pen->blue);
    return b;
}

}   // namespace

void GraphicUnit::GifDash(gdImagePtr image, Color* penColour) const
{
    // gd refuses a brush narrower than one pixel and a style shorter than
    // one entry; such sizes and dashes draw as 1 and solid.
    int width = size < 1 ? 1 : size;
    gdImagePtr use = nullptr;
    for (const KeptBrush& k : keptBrushes())
        if (k.width == width && k.red == penColour->red && k.green == penColour->green &&
            k.blue == penColour->blue) {
            use = k.brush;
            break;
        }
    if (!use) {
        if (brush)
            gdImageDestroy(brush);
        brush = makeBrush(width, penColour);
        use = brush;
        if (brush && keptBrushes().size() < MaxKeptBrushes) {
            keptBrushes().push_back(
                {width, penColour->red, penColour->green, penColour->blue, brush});
            brush = nullptr;   // kept: no longer the unit's own
        }
    }
    if (use)
        gdImageSetBrush(image, use);
    if (dash >= 1) {
        std::vector<int> style(static_cast<size_t>(dash), 0);
        for (int i = 0; i < dash / 2; ++i)
            style[static_cast<size_t>(i)] = 1;
        gdImageSetStyle(image, style.data(), dash);
    } else {
        int solid = 1;
        gdImageSetStyle(image, &solid, 1);
    }
}

void GraphicUnit::printAttribut()
{
    std::cout << "--------------"
              << "\n";
    std::cout << "MaxX = " << MaxX << " MaxY = " << MaxY << "\n";
    std::cout << "MinX = " << MinX << " MinY = " << MinY << "\n";
    std::cout << "Taille = " << size << "\n";
    if (filled) {
        std::cout << "Filled = true"
                  << "\n";
        std::cout << "Filled Color =" << fillColor() << "\n";
    }
    if (dash)
        std::cout << "DashSize = " << dash << "\n";
    std::cout << "Couleur = " << penColor() << "\n";
    std::cout << "--------------"
              << "\n";
}
