// A picture rebuilt from its dump (shapes.h), so that a map kept as a
// golden list is drawn again without the program; its GIF raster drawn by
// gd as the program draws it; and the comparison of a raster with another
// rendering of the same picture, pixel against pixel, texts left out.
//
//   support::Canvas c;
//   support::redrawAll(c.image, readFile(golden));
//   GdImage gif = support::gifRaster(*c.image);
//   support::Ink diff = support::compareInk(gif.get(), png.get(),
//                                           support::textBoxes(*c.image, 2));
#ifndef TESTS_SUPPORT_REDRAW_H
#define TESTS_SUPPORT_REDRAW_H

#include <gd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Box.h"
#include "Circle.h"
#include "Color.h"
#include "GifRenderer.h"
#include "Image.h"
#include "Line.h"
#include "PolyLine.h"
#include "Text.h"
#include "gif.h"
#include "shapes.h"

namespace support {

inline Layer layerNamed(const std::string& name)
{
    for (int l = 0; l <= static_cast<int>(Layer::ScaleBar); ++l)
        if (name == layerName(static_cast<Layer>(l)))
            return static_cast<Layer>(l);
    return Layer::None;
}

// The value after " key=" up to the next blank.
inline std::string fieldOf(const std::string& line, const std::string& key)
{
    const std::string::size_type at = line.find(" " + key + "=");
    if (at == std::string::npos)
        return "";
    const std::string::size_type from = at + key.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
}

// Adds the unit one dump line describes, with its tag; false for a line
// that names no unit.
inline bool redraw(IMAGE*& image, const std::string& line)
{
    std::vector<int> xy;
    std::string::size_type at = line.find(" pts=");
    if (at == std::string::npos)
        return false;
    at += 5;
    int x, y, n;
    while (at < line.size() && line[at] == '(' &&
           std::sscanf(line.c_str() + at, "(%d,%d)%n", &x, &y, &n) == 2) {
        xy.push_back(x);
        xy.push_back(y);
        at += static_cast<std::string::size_type>(n);
    }
    if (xy.empty())
        return false;
    const std::string tag = fieldOf(line, "tag");
    image->setTag({layerNamed(tag.substr(0, tag.find('/'))),
                   std::atoi(tag.substr(tag.find('/') + 1).c_str())});
    const std::string pen = fieldOf(line, "pen"), fill = fieldOf(line, "fill");
    const char* filled = fieldOf(line, "filled") == "1" ? fill.c_str() : nullptr;
    const int size = std::atoi(fieldOf(line, "size").c_str());
    const int dash = std::atoi(fieldOf(line, "dash").c_str());
    const std::string url = fieldOf(line, "url");
    const char* link = url.empty() ? nullptr : url.c_str();
    const std::string kind = line.substr(0, line.find(' '));
    if (kind == "Line" && xy.size() == 4) {
        new Line(image, xy[0], xy[1], xy[2], xy[3], pen.c_str(), size, dash, link);
    } else if (kind == "Box" && xy.size() == 8) {
        new Box(image, xy[0], xy[1], xy[4], xy[5], pen.c_str(), size, filled, dash, link);
    } else if (kind == "PolyLine") {
        xy.push_back(-1);
        new PolyLine(image, xy.data(), pen.c_str(), size, filled, dash, link);
    } else if (kind == "Circle") {
        int r = 0, start = 0, end = 360;
        std::sscanf(line.c_str(), "Circle r=%d a=%d-%d", &r, &start, &end);
        Circle* c = new Circle(image, xy[0], xy[1], r, pen.c_str(), size, filled, dash, link);
        c->startAngle = start;   // kept as an object: the picture sees the change
        c->endAngle = end;
    } else if (kind == "Text") {
        const std::string text = line.substr(6, line.find("\" pts=(") - 6);
        new Text(image, xy[0], xy[1], text.c_str(), pen.c_str(), size, link);
    } else {
        return false;
    }
    return true;
}

// Adds the units of a whole dump, in order; the number of lines that named
// no unit.
inline int redrawAll(IMAGE*& image, const std::string& dumpText)
{
    std::istringstream in(dumpText);
    std::string line;
    int refused = 0;
    while (std::getline(in, line))
        if (!line.empty() && !redraw(image, line))
            ++refused;
    return refused;
}

// The picture drawn by gd as the GIF is: a palette raster, white first,
// then the colour table; the units are kept.
inline GdImage gifRaster(IMAGE& image)
{
    GdImage raster(
        gdImageCreate(image.width > 0 ? image.width : 1, image.height > 0 ? image.height : 1));
    if (!raster)
        return raster;
    gdImageColorAllocate(raster.get(), 255, 255, 255);
    for (Color* c = image.firstColor; c; c = c->next)
        c->gifIndex = gdImageColorAllocate(raster.get(), c->red, c->green, c->blue);
    GifRenderer renderer(raster.get(), image);
    image.render(renderer);
    return raster;
}

struct Area {
    int left, top, right, bottom;   // inclusive
    bool holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The glyph cells of every text of the picture, widened by margin pixels.
inline std::vector<Area> textBoxes(IMAGE& image, int margin)
{
    std::vector<Area> boxes;
    image.forEachUnit([&](GraphicUnit& u) {
        const Text* t = dynamic_cast<const Text*>(&u);
        if (!t || !t->firstPoint)
            return;
        const int size = IMAGE::GifTextWidth(t->size) > 0 ? t->size : 10;
        const int w = IMAGE::GifTextWidth(size) * static_cast<int>(std::string(t->text).size());
        const int top = t->firstPoint->y - 7;
        boxes.push_back({t->firstPoint->x - margin, top - margin, t->firstPoint->x + w + margin,
                         top + IMAGE::GifTextHeight(size) + margin});
    });
    return boxes;
}

// Whether a pixel shows ink: anything but (near) white or transparent.
inline bool inked(gdImagePtr im, int x, int y)
{
    const int c = gdImageGetPixel(im, x, y);
    if (!gdImageTrueColor(im) && c == gdImageGetTransparent(im))
        return false;
    if (gdImageAlpha(im, c) > 100)   // gd: 0 opaque, 127 transparent
        return false;
    const int threshold = 250;
    return gdImageRed(im, c) < threshold || gdImageGreen(im, c) < threshold ||
           gdImageBlue(im, c) < threshold;
}

inline bool inkNear(gdImagePtr im, int x, int y, int reach)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (gdImageBoundsSafe(im, x + dx, y + dy) && inked(im, x + dx, y + dy))
                return true;
    return false;
}

// How two renderings of one picture differ: the inked pixels of each with
// no ink of the other within reach, outside the excluded areas, and the
// first few of them.
struct Ink {
    long onlyFirst = 0;
    long onlySecond = 0;
    std::string where;
};

inline Ink compareInk(gdImagePtr first, gdImagePtr second, const std::vector<Area>& excluded,
                      int reach = 1)
{
    Ink ink;
    const int w = gdImageSX(first), h = gdImageSY(first);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool out = false;
            for (const Area& a : excluded)
                out = out || a.holds(x, y);
            if (out)
                continue;
            const bool a = inked(first, x, y) && !inkNear(second, x, y, reach);
            const bool b = inked(second, x, y) && !inkNear(first, x, y, reach);
            if ((a || b) && ink.onlyFirst + ink.onlySecond < 20)
                ink.where += (a ? " first(" : " second(") + std::to_string(x) + "," +
                             std::to_string(y) + ")";
            ink.onlyFirst += a;
            ink.onlySecond += b;
        }
    return ink;
}

}   // namespace support

#endif
