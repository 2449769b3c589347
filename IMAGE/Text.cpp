/*
 * Builds a text unit from its anchor, pen, size and link, holding a copy of the text and its
 * extent.
 */
#include "Text.h"

#include <cstring>

#include "Renderer.h"

Text::Text() {}

Text::Text(IMAGE*& img, int x, int y, const char* txt, const char* penColor, int sz,
           const char* url)
{
    addPoint(x, y);
    setPenColor(penColor);
    setSize(sz);
    setURL(url);
    std::strncpy(text, txt ? txt : "", MaxLength);
    // strncpy writes no terminator when the text has MaxLength bytes or more, so the last byte is
    // set here.
    text[MaxLength] = '\0';
    MaxX = x + 6 * static_cast<int>(std::strlen(text));
    addTo(img);
}

void Text::render(Renderer& renderer) { renderer.text(*this); }
