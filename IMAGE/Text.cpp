#include "Text.h"

#include <cstring>

#include "Image.h"
#include "Point.h"
#include "ShapeColors.h"

Text::Text() {}

Text::Text(IMAGE*& img, int x, int y, const char* txt, const char* pen, int sz,
           const char* url)
{
    addPoint(x, y);
    setPenColor(pen);
    setSize(sz);
    setURL(url);
    std::strncpy(text, txt ? txt : "", MaxLength);
    text[MaxLength] = '\0';
    MaxX = x + 6 * static_cast<int>(std::strlen(text));
    img->addObject(this);
    image = img;
}

void Text::Gif(gdImagePtr raster)
{
    if (!image || !firstPoint)   // built empty, never added to an image
        return;
    // A size that selects no font is drawn in the small one.
    gdFontPtr font = IMAGE::GifTextSize(size);
    if (!font)
        font = IMAGE::GifTextSize(10);
    gdImageString(raster, font, firstPoint->x, firstPoint->y - 7,
                  reinterpret_cast<unsigned char*>(text),
                  penOf(image, penColor)->gifIndex);
}
