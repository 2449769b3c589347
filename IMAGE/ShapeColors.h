// Colour look-ups shared by the shapes when they draw.
#ifndef IMAGE_SHAPECOLORS_H
#define IMAGE_SHAPECOLORS_H

#include "Color.h"
#include "Image.h"

// The colour of a name, or black when the name is not in the table.
inline Color* penOf(IMAGE* image, const char* name)
{
    Color* c = image->getColor(name);
    return c ? c : image->firstColor;
}

// Allocates a colour in a scratch image; a blue bumped past 255 stays in
// range by going one step down instead, so the colour still shows as itself.
inline int allocateIn(gdImagePtr scratch, const Color* c, int blueShift)
{
    int blue = c->blue + blueShift;
    if (blue > 255)
        blue = 254;
    return gdImageColorAllocate(scratch, c->red, c->green, blue);
}

#endif
