// The gd raster as a renderer: each unit is drawn into a palette image
// whose colours the picture has allocated (Color::gifIndex), with gd's
// brushes, styles, polygons, arcs, fills and built-in fonts.
#ifndef IMAGE_GIFRENDERER_H
#define IMAGE_GIFRENDERER_H

#include <gd.h>

#include "Renderer.h"

class Color;
class GraphicUnit;
class IMAGE;

class GifRenderer : public Renderer {
public:
    GifRenderer(gdImagePtr raster, IMAGE& image) : raster_(raster), image_(image) {}

    void line(Line& unit) override;
    void polyLine(PolyLine& unit) override;
    void circle(Circle& unit) override;
    void text(Text& unit) override;

private:
    gdImagePtr raster_;
    IMAGE& image_;

    Color* colour(unsigned id) const;
};

#endif
