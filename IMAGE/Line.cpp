/*
 * Builds a two-point line with its pen, size, dash and URL, adds it to the image, and draws it
 * through Renderer::line.
 */
#include "Line.h"

#include "Renderer.h"

Line::Line() {}

Line::Line(IMAGE*& img, int x1, int y1, int x2, int y2, const char* penColor, int sz, int dsh,
           const char* url)
{
    addPoint(x1, y1);
    addPoint(x2, y2);
    setPenColor(penColor);
    setSize(sz);
    setDash(dsh);
    setURL(url);
    addTo(img);
}

void Line::render(Renderer& renderer) { renderer.line(*this); }
