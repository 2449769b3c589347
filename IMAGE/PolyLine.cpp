/*
 * Builds a closed outline from a -1-terminated coordinate list, then sets its brush, fill and URL
 * and adds it to the image.
 */
#include "PolyLine.h"

#include "Renderer.h"

PolyLine::PolyLine() {}

PolyLine::PolyLine(IMAGE*& img, const int* points, const char* penColor, int sz,
                   const char* fillColor, int dsh, const char* url)
{
    nPoints = 0;
    // {0,0, 9,0, 9,9, -1} yields three points.
    for (int i = 0; points[i] != -1; i += 2) {
        ++nPoints;
        addPoint(points[i], points[i + 1]);
    }
    setPenColor(penColor);
    setFillColor(fillColor);
    setSize(sz);
    setDash(dsh);
    setURL(url);
    addTo(img);
}

void PolyLine::render(Renderer& renderer) { renderer.polyLine(*this); }
