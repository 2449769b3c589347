#include "GifRenderer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Circle.h"
#include "Color.h"
#include "Image.h"
#include "Line.h"
#include "Point.h"
#include "PolyLine.h"
#include "Text.h"

namespace {

using Scratch = std::unique_ptr<gdImage, void (*)(gdImagePtr)>;

// Allocates a colour in a scratch image; a blue bumped past 255 stays in
// range by going one step down instead, so the colour still shows as itself.
int allocateIn(gdImagePtr scratch, const Color* c, int blueShift)
{
    int blue = c->blue + blueShift;
    if (blue > 255)
        blue = 254;
    return gdImageColorAllocate(scratch, c->red, c->green, blue);
}

// Four corners (the closing point after them) of an upright rectangle, in
// the order of a Box: (x1, y1), (x2, y1), (x2, y2), (x1, y2).
bool isRectangle(const std::vector<gdPoint>& pts)
{
    return pts.size() == 5 && pts[0].y == pts[1].y && pts[1].x == pts[2].x &&
           pts[2].y == pts[3].y && pts[3].x == pts[0].x;
}

// A filled upright rectangle of w x h pixels from (left, top), painted as
// the scratch-image way paints it: the copy meets the outline first (its
// corner), then the inside, and takes an entry of the picture's palette
// for each in that order (an existing one of the same colour, or a new
// one); the outline one pixel wide in the pen, the inside in the fill. A
// rectangle two pixels wide or high or less is all outline.
void paintRectangle(gdImagePtr raster, int left, int top, int w, int h, const Color* pen,
                    const Color* fill, int blueShift)
{
    const int penIndex = gdImageColorResolveAlpha(raster, pen->red, pen->green, pen->blue, 0);
    const bool inside = w >= 3 && h >= 3;
    int fillIndex = penIndex;
    if (inside) {
        int blue = fill->blue + blueShift;
        if (blue > 255)
            blue = 254;
        fillIndex = gdImageColorResolveAlpha(raster, fill->red, fill->green, blue, 0);
    }
    for (int y = 0; y < h; ++y) {
        const bool edgeRow = y == 0 || y == h - 1;
        for (int x = 0; x < w; ++x) {
            const bool edge = edgeRow || x == 0 || x == w - 1;
            gdImageSetPixel(raster, left + x, top + y, edge ? penIndex : fillIndex);
        }
    }
}

}   // namespace

Color* GifRenderer::colour(unsigned id) const { return image_.colorOf(static_cast<ColorId>(id)); }

void GifRenderer::line(Line& u)
{
    if (!u.firstPoint || !u.firstPoint->next)
        return;
    u.GifDash(raster_, colour(u.pen));
    gdImageLine(raster_, u.firstPoint->x, u.firstPoint->y, u.firstPoint->next->x,
                u.firstPoint->next->y, gdStyledBrushed);
}

void GifRenderer::polyLine(PolyLine& u)
{
    if (!u.firstPoint)
        return;
    // The outline is closed: the points, then the first one again.
    std::vector<gdPoint> pts;
    for (Point* p = u.firstPoint; p; p = p->next)
        pts.push_back(gdPoint{p->x, p->y});
    pts.push_back(pts.front());
    const int n = static_cast<int>(pts.size());

    Color* pen = colour(u.pen);
    if (!u.filled) {
        u.GifDash(raster_, pen);
        gdImagePolygon(raster_, pts.data(), n, gdStyledBrushed);
        return;
    }

    // Filled: outline and fill are drawn on a scratch image whose outside is
    // flooded with transparent white, then copied over the picture.
    const int w = u.MaxX - u.MinX;
    const int h = u.MaxY - u.MinY;
    if (w <= 0 || h <= 0)
        return;
    Color* fill = colour(u.fill);
    // The same colour name for pen and fill: gd would merge the two in the
    // scratch palette, so the fill's blue moves by one.
    const int blueShift = u.fill == u.pen ? 1 : 0;
    // An upright rectangle that fills the copied area exactly is painted
    // straight into the picture, pixel for pixel as the copy would.
    if (isRectangle(pts) && std::min(pts[0].x, pts[1].x) == u.MinX &&
        std::max(pts[0].x, pts[1].x) + 1 == u.MaxX && std::min(pts[0].y, pts[2].y) == u.MinY &&
        std::max(pts[0].y, pts[2].y) + 1 == u.MaxY) {
        paintRectangle(raster_, u.MinX, u.MinY, w, h, pen, fill, blueShift);
        return;
    }
    for (gdPoint& p : pts) {
        p.x += 5 - u.MinX;
        p.y += 5 - u.MinY;
    }
    Scratch scratch(gdImageCreate(w + 20, h + 20), gdImageDestroy);
    if (!scratch)
        return;
    allocateIn(scratch.get(), fill, blueShift);
    allocateIn(scratch.get(), pen, 0);
    int white = gdImageColorAllocate(scratch.get(), 255, 255, 255);
    gdImageColorTransparent(scratch.get(), white);
    gdImagePolygon(scratch.get(), pts.data(), n, 1);
    gdImageFill(scratch.get(), w + 19, h + 19, white);
    gdImageCopyResized(raster_, scratch.get(), u.MinX, u.MinY, 5, 5, w, h, w, h);
}

void GifRenderer::circle(Circle& u)
{
    if (!u.firstPoint)
        return;
    Color* pen = colour(u.pen);
    const int cx = u.firstPoint->x;
    const int cy = u.firstPoint->y;
    const int r = u.radius;
    if (!u.filled) {
        u.GifDash(raster_, pen);
        gdImageArc(raster_, cx, cy, 2 * r, 2 * r, 360 - u.endAngle, 360 - u.startAngle,
                   gdStyledBrushed);
        return;
    }
    const int w = u.MaxX - u.MinX;
    const int h = u.MaxY - u.MinY;
    if (w <= 0 || h <= 0)   // a negative radius or size encloses nothing
        return;
    Scratch scratch(gdImageCreate(w + 10, h + 10), gdImageDestroy);
    if (!scratch)
        return;
    allocateIn(scratch.get(), colour(u.fill), 0);
    allocateIn(scratch.get(), pen, 0);
    int white = gdImageColorAllocate(scratch.get(), 255, 255, 255);
    gdImageColorTransparent(scratch.get(), white);
    gdImageArc(scratch.get(), cx - u.MinX, cy - u.MinY, 2 * r, 2 * r, 360 - u.endAngle,
               360 - u.startAngle, 1);
    gdImageFill(scratch.get(), w + 9, h + 9, white);
    gdImageCopyResized(raster_, scratch.get(), u.MinX, u.MinY, 0, 0, w, h, w, h);
}

void GifRenderer::text(Text& u)
{
    if (!u.firstPoint)
        return;
    // A size that selects no font is drawn in the small one.
    gdFontPtr font = IMAGE::GifTextSize(u.size);
    if (!font)
        font = IMAGE::GifTextSize(10);
    gdImageString(raster_, font, u.firstPoint->x, u.firstPoint->y - 7,
                  reinterpret_cast<unsigned char*>(u.text), colour(u.pen)->gifIndex);
}
