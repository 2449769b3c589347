// A line of text in one of gd's built-in fonts, chosen by the size (9
// tiny, 10 small, 12 large; any other size draws in the small font). The
// top of the glyph cells lies 7 pixels above the anchor. The text is copied;
// its extent counts 6 pixels a character and reaches down to the anchor row.
#ifndef IMAGE_TEXT_H
#define IMAGE_TEXT_H

#include "GraphicUnit.h"

class IMAGE;

class Text : public GraphicUnit {
public:
    static const int MaxLength = 199;   // longer texts are cut
    char text[MaxLength + 1] = {0};

    Text();   // empty, for a unit rebuilt from its record
    Text(IMAGE*& image, int x, int y, const char* text, const char* penColor = nullptr,
         int size = 0, const char* url = nullptr);
    void render(Renderer& renderer) override;
};

#endif
