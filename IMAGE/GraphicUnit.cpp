#include "GraphicUnit.h"

#include <iostream>
#include <new>
#include <vector>

#include "Color.h"
#include "Image.h"
#include "Point.h"

GraphicUnit::GraphicUnit()
    : penColor(DefaultPenColor), fillColor(DefaultPenColor), size(DefaultSize)
{
}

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

void GraphicUnit::Gif(gdImagePtr) {}

void GraphicUnit::addPoint(int x, int y)
{
    Point* p = inlineUsed_ < InlinePoints
                   ? new (inlinePoints_ + sizeof(Point) * inlineUsed_++) Point(x, y)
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
        fillColor = name;
        filled = 1;
    } else {
        filled = DefaultFilled;
    }
}

void GraphicUnit::setPenColor(const char* name)
{
    penColor = name ? name : DefaultPenColor;
}

void GraphicUnit::GifDash(gdImagePtr image, Color* pen)
{
    // gd refuses a brush narrower than one pixel and a style shorter than
    // one entry; such sizes and dashes draw as 1 and solid.
    int width = size < 1 ? 1 : size;
    if (brush)
        gdImageDestroy(brush);
    brush = gdImageCreate(width, 1);
    if (!brush)   // no memory for so wide a brush: draw one pixel wide
        brush = gdImageCreate(1, 1);
    if (brush) {
        gdImageColorAllocate(brush, pen->red, pen->green, pen->blue);
        gdImageSetBrush(image, brush);
    }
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
    std::cout << "--------------" << "\n";
    std::cout << "MaxX = " << MaxX << " MaxY = " << MaxY << "\n";
    std::cout << "MinX = " << MinX << " MinY = " << MinY << "\n";
    std::cout << "Taille = " << size << "\n";
    if (filled) {
        std::cout << "Filled = true" << "\n";
        if (fillColor)
            std::cout << "Filled Color =" << fillColor << "\n";
    }
    if (dash)
        std::cout << "DashSize = " << dash << "\n";
    std::cout << "Couleur = " << (penColor ? penColor : "") << "\n";
    std::cout << "--------------" << "\n";
}
