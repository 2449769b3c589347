// What draws a picture: the image walks its units in order and hands each
// to the operation for its kind. The gd raster (GifRenderer) is one; a
// vector format is another file of the same shape.
#ifndef IMAGE_RENDERER_H
#define IMAGE_RENDERER_H

class Circle;
class Line;
class PolyLine;
class Text;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void line(Line& unit) = 0;
    // Boxes too: a box is a four-point outline.
    virtual void polyLine(PolyLine& unit) = 0;
    virtual void circle(Circle& unit) = 0;
    virtual void text(Text& unit) = 0;
};

#endif
