#include "Box.h"

#include "Image.h"

Box::Box(IMAGE*& img, int x1, int y1, int x2, int y2, const char* pen, int sz,
         const char* fill, int dsh, const char* url)
{
    nPoints = 4;
    addPoint(x1, y1);
    addPoint(x2, y1);
    addPoint(x2, y2);
    addPoint(x1, y2);
    setPenColor(pen);
    setFillColor(fill);
    setSize(sz);
    setDash(dsh);
    setURL(url);
    img->addObject(this);
    image = img;
}
