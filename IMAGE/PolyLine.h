// A closed outline through a list of points (the last point joins the
// first). Filled, it is painted in the fill colour inside a one-pixel
// outline in the pen colour; size and dash then play no part.
#ifndef IMAGE_POLYLINE_H
#define IMAGE_POLYLINE_H

#include "GraphicUnit.h"

class IMAGE;

class PolyLine : public GraphicUnit {
public:
    short nPoints = 0;

    PolyLine();   // empty, for a unit rebuilt from its record
    // points: x0, y0, x1, y1, ... ended by -1 where an x is expected.
    PolyLine(IMAGE*& image, const int* points, const char* penColor = nullptr, int size = 0,
             const char* fillColor = nullptr, int dash = 0, const char* url = nullptr);
    void render(Renderer& renderer) override;
};

#endif
