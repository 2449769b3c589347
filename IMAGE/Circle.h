#ifndef IMAGE_CIRCLE_H
#define IMAGE_CIRCLE_H

#include "GraphicUnit.h"

class IMAGE;

class Circle : public GraphicUnit {
public:
    int startAngle = 0;
    int endAngle = 360;
    IMAGE* image = nullptr;
    int radius = 0;

    Circle();
    Circle(IMAGE*& image, int x, int y, int radius,
           const char* penColor = nullptr, int size = 0,
           const char* fillColor = nullptr, int dash = 0,
           const char* url = nullptr);
    void Gif(gdImagePtr image) override;
};

#endif
