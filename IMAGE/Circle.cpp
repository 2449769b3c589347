#include "Circle.h"

#include <memory>

#include "Color.h"
#include "Image.h"
#include "Point.h"
#include "ShapeColors.h"

Circle::Circle() {}

Circle::Circle(IMAGE*& img, int x, int y, int r, const char* pen, int sz,
               const char* fill, int dsh, const char* url)
{
    addPoint(x, y);
    setPenColor(pen);
    setFillColor(fill);
    setSize(sz);
    setDash(dsh);
    setURL(url);
    radius = r;
    startAngle = 0;
    endAngle = 360;
    MaxX = x + radius + size;
    MaxY = y + radius + size;
    MinX = x - radius - size;
    MinY = y - radius - size;
    img->addObject(this);
    image = img;
}

void Circle::Gif(gdImagePtr raster)
{
    if (!image || !firstPoint)   // built empty, never added to an image
        return;
    Color* pen = penOf(image, penColor);
    const int cx = firstPoint->x;
    const int cy = firstPoint->y;
    if (!filled) {
        GifDash(raster, pen);
        gdImageArc(raster, cx, cy, 2 * radius, 2 * radius, 360 - endAngle,
                   360 - startAngle, gdStyledBrushed);
        return;
    }
    const int w = MaxX - MinX;
    const int h = MaxY - MinY;
    if (w <= 0 || h <= 0)   // a negative radius or size encloses nothing
        return;
    std::unique_ptr<gdImage, void (*)(gdImagePtr)> scratch(
        gdImageCreate(w + 10, h + 10), gdImageDestroy);
    if (!scratch)
        return;
    allocateIn(scratch.get(), penOf(image, fillColor), 0);
    allocateIn(scratch.get(), pen, 0);
    int white = gdImageColorAllocate(scratch.get(), 255, 255, 255);
    gdImageColorTransparent(scratch.get(), white);
    gdImageArc(scratch.get(), cx - MinX, cy - MinY, 2 * radius, 2 * radius,
               360 - endAngle, 360 - startAngle, 1);
    gdImageFill(scratch.get(), w + 9, h + 9, white);
    gdImageCopyResized(raster, scratch.get(), MinX, MinY, 0, 0, w, h, w, h);
}
