/*
 * Builds a box as its four corners in drawing order, sets its style, then adds it to the image.
 */
#include "Box.h"

Box::Box() {}

Box::Box(IMAGE*& img, int x1, int y1, int x2, int y2, const char* penColor, int sz,
         const char* fillColor, int dsh, const char* url)
{
    nPoints = 4;
    addPoint(x1, y1);
    addPoint(x2, y1);
    addPoint(x2, y2);
    addPoint(x1, y2);
    setPenColor(penColor);
    setFillColor(fillColor);
    setSize(sz);
    setDash(dsh);
    setURL(url);
    addTo(img);
}
