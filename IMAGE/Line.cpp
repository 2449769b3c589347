#include "Line.h"

#include "Color.h"
#include "Image.h"
#include "Point.h"
#include "ShapeColors.h"

Line::Line(IMAGE*& img, int x1, int y1, int x2, int y2, const char* pen,
           int sz, int dsh, const char* url)
{
    addPoint(x1, y1);
    addPoint(x2, y2);
    setPenColor(pen);
    setSize(sz);
    setDash(dsh);
    setURL(url);
    img->addObject(this);
    image = img;
}

void Line::Gif(gdImagePtr raster)
{
    if (!image || !firstPoint || !firstPoint->next)
        return;
    GifDash(raster, penOf(image, penColor));
    gdImageLine(raster, firstPoint->x, firstPoint->y, firstPoint->next->x,
                firstPoint->next->y, gdStyledBrushed);
}
