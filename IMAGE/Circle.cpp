/*
 * Builds a circle unit from its centre and radius as the full 0 to 360 arc, then adds it to the
 * image; render hands it to the renderer's circle.
 */
#include "Circle.h"

#include "Renderer.h"

Circle::Circle() {}

Circle::Circle(IMAGE*& img, int x, int y, int r, const char* penColor, int sz,
               const char* fillColor, int dsh, const char* url)
{
    addPoint(x, y);
    setPenColor(penColor);
    setFillColor(fillColor);
    setSize(sz);
    setDash(dsh);
    setURL(url);
    radius = r;
    startAngle = 0;
    endAngle = 360;
    // The extent is padded by the size as well: x 10, radius 5 and size 2 give MinX 3 and MaxX 17.
    MaxX = x + radius + size;
    MaxY = y + radius + size;
    MinX = x - radius - size;
    MinY = y - radius - size;
    addTo(img);
}

void Circle::render(Renderer& renderer) { renderer.circle(*this); }
