// A full circle given by its centre and radius. Its extent is the radius
// plus the size around the centre. Filled, it is painted in the fill colour
// inside a one-pixel ring in the pen colour.
#ifndef IMAGE_CIRCLE_H
#define IMAGE_CIRCLE_H

#include "GraphicUnit.h"

class IMAGE;

class Circle : public GraphicUnit {
public:
    int startAngle = 0;
    int endAngle = 360;
    int radius = 0;

    Circle();   // empty, for a unit rebuilt from its record
    Circle(IMAGE*& image, int x, int y, int radius, const char* penColor = nullptr, int size = 0,
           const char* fillColor = nullptr, int dash = 0, const char* url = nullptr);
    void render(Renderer& renderer) override;
};

#endif
