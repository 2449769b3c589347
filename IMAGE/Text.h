#ifndef IMAGE_TEXT_H
#define IMAGE_TEXT_H

#include "GraphicUnit.h"

class IMAGE;

class Text : public GraphicUnit {
public:
    static const int MaxLength = 199;   // longer texts are cut
    char text[MaxLength + 1] = {0};
    IMAGE* image = nullptr;

    Text();
    Text(IMAGE*& image, int x, int y, const char* text,
         const char* penColor = nullptr, int size = 0,
         const char* url = nullptr);
    void Gif(gdImagePtr image) override;
};

#endif
