#include "PolyLine.h"

#include <cstring>
#include <memory>
#include <vector>

#include "Color.h"
#include "Image.h"
#include "Point.h"
#include "ShapeColors.h"

PolyLine::PolyLine() {}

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
    for (gdPoint& p : pts) {
        p.x += 5 - MinX;
        p.y += 5 - MinY;
    }
    std::unique_ptr<gdImage, void (*)(gdImagePtr)> scratch(
        gdImageCreate(w + 20, h + 20), gdImageDestroy);
    if (!scratch)
        return;
    Color* fill = penOf(image, fillColor);
    const bool sameName = fillColor && penColor && std::strcmp(fillColor, penColor) == 0;
    allocateIn(scratch.get(), fill, sameName ? 1 : 0);
    allocateIn(scratch.get(), pen, 0);
    int white = gdImageColorAllocate(scratch.get(), 255, 255, 255);
    gdImageColorTransparent(scratch.get(), white);
    gdImagePolygon(scratch.get(), pts.data(), n, 1);
    gdImageFill(scratch.get(), w + 19, h + 19, white);
    gdImageCopyResized(raster, scratch.get(), MinX, MinY, 5, 5, w, h, w, h);
}
