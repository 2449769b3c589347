// A straight line between two points, drawn with the unit's brush: size
// pixels wide across the line, dashed when a dash period is set.
#ifndef IMAGE_LINE_H
#define IMAGE_LINE_H

#include "GraphicUnit.h"

class IMAGE;

class Line : public GraphicUnit {
public:
    Line();   // empty, for a unit rebuilt from its record
    Line(IMAGE*& image, int x1, int y1, int x2, int y2, const char* penColor = nullptr,
         int size = 0, int dash = 0, const char* url = nullptr);
    void render(Renderer& renderer) override;
};

#endif
