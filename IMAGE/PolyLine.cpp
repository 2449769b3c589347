#include "PolyLine.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "Color.h"
#include "Image.h"
#include "Point.h"
#include "ShapeColors.h"

PolyLine::PolyLine() {}

namespace {

// Four corners (the closing point after them) of an upright rectangle, in
// the order of a Box: (x1, y1), (x2, y1), (x2, y2), (x1, y2).
bool isRectangle(const std::vector<gdPoint>& pts)
{
    return pts.size() == 5 && pts[0].y == pts[1].y && pts[1].x == pts[2].x && pts[2].y == pts[3].y &&
           pts[3].x == pts[0].x;
}

// A filled upright rectangle of w x h pixels from (left, top), painted as
// the scratch-image way paints it: the copy meets the outline first (its
// corner), then the inside, and takes an entry of the picture's palette
// for each in that order (an existing one of the same colour, or a new
// one); the outline one pixel wide in the pen, the inside in the fill. A
// rectangle two pixels wide or high or less is all outline.
void paintRectangleAt(gdImagePtr raster, int left, int top, int w, int h, const Color* pen,
                      const Color* fill, int blueShift)
{
    const int penIndex = gdImageColorResolveAlpha(raster, pen->red, pen->green, pen->blue, 0);
    const bool inside = w >= 3 && h >= 3;
    int fillIndex = penIndex;
    if (inside) {
        int blue = fill->blue + blueShift;
        if (blue > 255)
            blue = 254;
        fillIndex = gdImageColorResolveAlpha(raster, fill->red, fill->green, blue, 0);
    }
    for (int y = 0; y < h; ++y) {
        const bool edgeRow = y == 0 || y == h - 1;
        for (int x = 0; x < w; ++x) {
            const bool edge = edgeRow || x == 0 || x == w - 1;
            gdImageSetPixel(raster, left + x, top + y, edge ? penIndex : fillIndex);
        }
    }
}

}   // namespace

void PolyLine::paintRectangle(gdImagePtr raster, int w, int h, const Color* pen, const Color* fill,
                              int blueShift)
{
    paintRectangleAt(raster, MinX, MinY, w, h, pen, fill, blueShift);
}

PolyLine::PolyLine(IMAGE*& img, const int* points, const char* pen, int sz,
                   const char* fill, int dsh, const char* url)
{
    nPoints = 0;
    for (int i = 0; points[i] != -1; i += 2) {
        ++nPoints;
        addPoint(points[i], points[i + 1]);
    }
    setPenColor(pen);
    setFillColor(fill);
    setSize(sz);
    setDash(dsh);
    setURL(url);
    img->addObject(this);
    image = img;
}

void PolyLine::Gif(gdImagePtr raster)
{
    if (!image || !firstPoint)   // no point, or never added to an image
        return;
    // The outline is closed: the points, then the first one again.
    std::vector<gdPoint> pts;
    for (Point* p = firstPoint; p; p = p->next)
        pts.push_back(gdPoint{p->x, p->y});
    pts.push_back(pts.front());
    const int n = static_cast<int>(pts.size());

    Color* pen = penOf(image, penColor);
    if (!filled) {
        GifDash(raster, pen);
        gdImagePolygon(raster, pts.data(), n, gdStyledBrushed);
        return;
    }

    // Filled: outline and fill are drawn on a scratch image whose outside is
    // flooded with transparent white, then copied over the picture.
    const int w = MaxX - MinX;
    const int h = MaxY - MinY;
    if (w <= 0 || h <= 0)
        return;
    Color* fill = penOf(image, fillColor);
    const bool sameName = fillColor && penColor && std::strcmp(fillColor, penColor) == 0;
    // An upright rectangle that fills the copied area exactly is painted
    // straight into the picture, pixel for pixel as the copy would.
    if (isRectangle(pts) && std::min(pts[0].x, pts[1].x) == MinX && std::max(pts[0].x, pts[1].x) + 1 == MaxX &&
        std::min(pts[0].y, pts[2].y) == MinY && std::max(pts[0].y, pts[2].y) + 1 == MaxY) {
        paintRectangle(raster, w, h, pen, fill, sameName ? 1 : 0);
        return;
    }
    for (gdPoint& p : pts) {
        p.x += 5 - MinX;
        p.y += 5 - MinY;
    }
    std::unique_ptr<gdImage, void (*)(gdImagePtr)> scratch(
        gdImageCreate(w + 20, h + 20), gdImageDestroy);
    if (!scratch)
        return;
    allocateIn(scratch.get(), fill, sameName ? 1 : 0);
    allocateIn(scratch.get(), pen, 0);
    int white = gdImageColorAllocate(scratch.get(), 255, 255, 255);
    gdImageColorTransparent(scratch.get(), white);
    gdImagePolygon(scratch.get(), pts.data(), n, 1);
    gdImageFill(scratch.get(), w + 19, h + 19, white);
    gdImageCopyResized(raster, scratch.get(), MinX, MinY, 5, 5, w, h, w, h);
}
