#include "CairoRenderer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Circle.h"
#include "Color.h"
#include "Image.h"
#include "Line.h"
#include "Point.h"
#include "PolyLine.h"
#include "Renderer.h"
#include "Text.h"
#include "TextEncoding.h"
#include "VectorStyle.h"

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct FontOptionsDeleter {
    void operator()(cairo_font_options_t* o) const { cairo_font_options_destroy(o); }
};
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using FontOptions = std::unique_ptr<cairo_font_options_t, FontOptionsDeleter>;
using File = std::unique_ptr<FILE, FileCloser>;

using vectorstyle::centre;

const double Pi = 3.14159265358979323846;

// Solid lines of one pen and width are gathered and stroked as one path:
// a curve of a map is drawn as thousands of lines, each starting where the
// one before it ended. At most this many styles are gathered at a time
// (the curves of a panel's regimes come in turn), and this many points in
// all before they are stroked.
const std::size_t MaxRuns = 8;
const std::size_t MaxGathered = 1 << 16;

// Corners of outlines are mitred up to this ratio of the width (right
// angles are), sharper ones cut: a long spike would reach pixels the GIF
// leaves white.
const double MiterLimit = 2;

class CairoRenderer : public Renderer {
public:
    CairoRenderer(cairo_t* cr, IMAGE& image) : cr_(cr), image_(image)
    {
        cairo_select_font_face(cr_, vectorstyle::FontFamily, CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_miter_limit(cr_, MiterLimit);
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    }

    void line(Line& unit) override;
    void polyLine(PolyLine& unit) override;
    void circle(Circle& unit) override;
    void text(Text& unit) override;

    // Strokes the lines still gathered: called once the walk has ended.
    void finish() { strokeRuns(); }

private:
    struct Vertex {
        int x, y;
        bool moveTo;
    };
    struct Run {
        ColorId pen;
        double width;
        std::vector<Vertex> vertices;
    };

    cairo_t* cr_;
    IMAGE& image_;
    std::vector<Run> runs_;
    std::size_t gathered_ = 0;
    // What the context is set to, so that it changes only when a unit
    // needs another (-1: not set yet).
    long source_ = -1;
    double lineWidth_ = -1;
    int cap_ = -1, join_ = -1;
    double fontSize_ = -1;

    void setSource(ColorId id);
    void setStroke(double width, cairo_line_cap_t cap, cairo_line_join_t join);
    void strokeRuns();
    void gather(ColorId pen, double width, const Point& from, const Point& to);
    void dot(int x, int y, double width, ColorId colour);
    int dashedSegment(int x1, int y1, int x2, int y2, int dash, int stylePos);
    void strokeDashed(double width, ColorId pen);
};

void CairoRenderer::setSource(ColorId id)
{
    if (source_ == static_cast<long>(id))
        return;
    const Color* c = image_.colorOf(id);
    cairo_set_source_rgb(cr_, c->red / 255.0, c->green / 255.0, c->blue / 255.0);
    source_ = static_cast<long>(id);
}

void CairoRenderer::setStroke(double width, cairo_line_cap_t cap, cairo_line_join_t join)
{
    if (width != lineWidth_) {
        cairo_set_line_width(cr_, width);
        lineWidth_ = width;
    }
    if (cap != cap_) {
        cairo_set_line_cap(cr_, cap);
        cap_ = cap;
    }
    if (join != join_) {
        cairo_set_line_join(cr_, join);
        join_ = join;
    }
}

// Square caps reach half the width past each end, so that a line covers
// both of its end pixels as gd's does; round joins keep the sharp turns of
// a curve within the pixels it passes through.
void CairoRenderer::strokeRuns()
{
    for (const Run& run : runs_) {
        setSource(run.pen);
        setStroke(run.width, CAIRO_LINE_CAP_SQUARE, CAIRO_LINE_JOIN_ROUND);
        for (const Vertex& v : run.vertices)
            if (v.moveTo)
                cairo_move_to(cr_, centre(v.x), centre(v.y));
            else
                cairo_line_to(cr_, centre(v.x), centre(v.y));
        cairo_stroke(cr_);
    }
    runs_.clear();
    gathered_ = 0;
}

void CairoRenderer::gather(ColorId pen, double width, const Point& from, const Point& to)
{
    Run* run = nullptr;
    for (Run& r : runs_)
        if (r.pen == pen && r.width == width) {
            run = &r;
            break;
        }
    if (!run) {
        if (runs_.size() >= MaxRuns)
            strokeRuns();
        runs_.push_back(Run{pen, width, {}});
        run = &runs_.back();
    }
    const bool joined = !run->vertices.empty() && run->vertices.back().x == from.x &&
                        run->vertices.back().y == from.y;
    if (!joined) {
        run->vertices.push_back(Vertex{from.x, from.y, true});
        ++gathered_;
    }
    run->vertices.push_back(Vertex{to.x, to.y, false});
    if (++gathered_ >= MaxGathered)
        strokeRuns();
}

// One pixel of gd's brush where a stroke has no length to give a cap its
// direction: a square of the stroke's width.
void CairoRenderer::dot(int x, int y, double width, ColorId colour)
{
    setSource(colour);
    cairo_rectangle(cr_, centre(x) - width / 2, centre(y) - width / 2, width, width);
    cairo_fill(cr_);
}

// Adds to the path the dashes of a line as gd draws it: from the end with
// the smaller coordinate along the longer axis, one pixel a step along
// that axis, each step taking the next entry of the dash (from stylePos),
// the first dash / 2 of every dash drawn. Each run of drawn pixels becomes
// a piece reaching half a step past its end pixels (butt caps). Returns
// where the dash stands after the line.
int CairoRenderer::dashedSegment(int x1, int y1, int x2, int y2, int dash, int stylePos)
{
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const bool alongX = dx >= dy;
    if (alongX ? x1 > x2 : y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int steps = std::max(dx, dy);
    const int on = dash / 2;
    const double ux = steps ? double(x2 - x1) / steps : 1.0;
    const double uy = steps ? double(y2 - y1) / steps : 0.0;
    const auto at = [&](double t, double& x, double& y) {
        x = centre(x1) + t * ux;
        y = centre(y1) + t * uy;
    };
    int i = 0;
    while (i <= steps) {
        if ((stylePos + i) % dash >= on) {
            ++i;
            continue;
        }
        int last = i;
        while (last < steps && (stylePos + last + 1) % dash < on)
            ++last;
        double x, y;
        at(i - 0.5, x, y);
        cairo_move_to(cr_, x, y);
        at(last + 0.5, x, y);
        cairo_line_to(cr_, x, y);
        i = last + 1;
    }
    return (stylePos + steps + 1) % dash;
}

void CairoRenderer::strokeDashed(double width, ColorId pen)
{
    setSource(pen);
    setStroke(width, CAIRO_LINE_CAP_BUTT, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr_);
}

void CairoRenderer::line(Line& u)
{
    if (!u.firstPoint || !u.firstPoint->next)
        return;
    const Point& a = *u.firstPoint;
    const Point& b = *u.firstPoint->next;
    const double width = vectorstyle::strokeWidth(u.size);
    double on, off;
    if (vectorstyle::dashPattern(u.dash, on, off)) {
        strokeRuns();
        dashedSegment(a.x, a.y, b.x, b.y, u.dash, 0);
        strokeDashed(width, u.pen);
    } else if (vectorstyle::dashHidesAll(u.dash)) {
        return;   // gd's dash of one pixel draws none
    } else if (a.x == b.x && a.y == b.y) {
        strokeRuns();
        dot(a.x, a.y, width, u.pen);
    } else {
        gather(u.pen, width, a, b);
    }
}

void CairoRenderer::polyLine(PolyLine& u)
{
    if (!u.firstPoint)
        return;
    strokeRuns();
    std::vector<const Point*> pts;
    bool oneSpot = true;
    for (const Point* p = u.firstPoint; p; p = p->next) {
        pts.push_back(p);
        oneSpot = oneSpot && p->x == u.firstPoint->x && p->y == u.firstPoint->y;
    }
    const auto outline = [&] {
        for (const Point* p : pts)
            if (p == pts.front())
                cairo_move_to(cr_, centre(p->x), centre(p->y));
            else
                cairo_line_to(cr_, centre(p->x), centre(p->y));
        cairo_close_path(cr_);
    };
    const Point& first = *pts.front();

    if (!u.filled) {
        const double width = vectorstyle::strokeWidth(u.size);
        double on, off;
        if (vectorstyle::dashPattern(u.dash, on, off)) {
            // gd's polygon: the closing line first (the closed outline's
            // last point is its first, so a single pixel), then each side,
            // the dash going on from one line to the next.
            int pos = dashedSegment(first.x, first.y, first.x, first.y, u.dash, 0);
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const Point& from = *pts[i];
                const Point& to = i + 1 < pts.size() ? *pts[i + 1] : first;
                pos = dashedSegment(from.x, from.y, to.x, to.y, u.dash, pos);
            }
            strokeDashed(width, u.pen);
        } else if (vectorstyle::dashHidesAll(u.dash)) {
            return;
        } else if (oneSpot) {
            dot(first.x, first.y, width, u.pen);
        } else {
            outline();
            setSource(u.pen);
            setStroke(width, CAIRO_LINE_CAP_SQUARE, CAIRO_LINE_JOIN_MITER);
            cairo_stroke(cr_);
        }
        return;
    }

    // Filled: the fill, then the outline one pixel wide in the pen; size
    // and dash play no part. gd paints nothing for an empty extent.
    if (u.MaxX - u.MinX <= 0 || u.MaxY - u.MinY <= 0)
        return;
    if (oneSpot) {
        dot(first.x, first.y, 1, u.pen);
        return;
    }
    outline();
    setSource(u.fill);
    cairo_fill_preserve(cr_);
    setSource(u.pen);
    setStroke(1, CAIRO_LINE_CAP_SQUARE, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr_);
}

void CairoRenderer::circle(Circle& u)
{
    if (!u.firstPoint)
        return;
    strokeRuns();
    const double cx = centre(u.firstPoint->x), cy = centre(u.firstPoint->y);
    const int r = u.radius;
    if (r < 0)
        return;
    // gd's angles are degrees, clockwise on the screen from 3 o'clock, as
    // cairo's are with y downwards; the GIF draws from 360 - end to
    // 360 - start, and the whole circle when they meet.
    const int from = ((360 - u.endAngle) % 360 + 360) % 360;
    const int to = ((360 - u.startAngle) % 360 + 360) % 360;
    const bool whole = from == to;
    const auto path = [&] {
        if (whole)
            cairo_arc(cr_, cx, cy, r, 0, 2 * Pi);
        else
            cairo_arc(cr_, cx, cy, r, from * Pi / 180, to * Pi / 180);
    };

    if (u.filled && whole) {
        const int w = u.MaxX - u.MinX, h = u.MaxY - u.MinY;
        if (w <= 0 || h <= 0)
            return;
        if (r == 0) {
            dot(u.firstPoint->x, u.firstPoint->y, 1, u.pen);
            return;
        }
        cairo_new_path(cr_);
        path();
        cairo_close_path(cr_);
        setSource(u.fill);
        cairo_fill_preserve(cr_);
        setSource(u.pen);
        setStroke(1, CAIRO_LINE_CAP_SQUARE, CAIRO_LINE_JOIN_MITER);
        cairo_stroke(cr_);
        return;
    }
    // An outline; a filled arc too: gd floods its scratch picture from the
    // outside, which reaches the inside through the arc's opening, so that
    // only the arc is left, one pixel wide in the pen.
    const double width = u.filled ? 1.0 : vectorstyle::strokeWidth(u.size);
    double on = 0, off = 0;
    const bool dashed = !u.filled && vectorstyle::dashPattern(u.dash, on, off);
    if (!u.filled && vectorstyle::dashHidesAll(u.dash))
        return;
    if (r == 0) {
        dot(u.firstPoint->x, u.firstPoint->y, width, u.pen);
        return;
    }
    cairo_new_path(cr_);
    path();
    setSource(u.pen);
    if (dashed) {
        const double dashes[2] = {on, off};
        cairo_set_dash(cr_, dashes, 2, 0);
        setStroke(width, CAIRO_LINE_CAP_BUTT, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr_);
        cairo_set_dash(cr_, nullptr, 0, 0);
    } else {
        // An arc ends at its end points: gd's last points fall short of
        // the true arc (it truncates them towards the centre).
        setStroke(width, whole ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT,
                  CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr_);
    }
}

void CairoRenderer::text(Text& u)
{
    if (!u.firstPoint)
        return;
    const std::string utf8 = toUtf8(u.text);
    if (utf8.empty())
        return;
    strokeRuns();
    const double size = vectorstyle::fontSize(u.size);
    if (size != fontSize_) {
        cairo_set_font_size(cr_, size);
        fontSize_ = size;
    }
    setSource(u.pen);
    cairo_move_to(cr_, u.firstPoint->x, vectorstyle::baseline(u.firstPoint->y, u.size));
    cairo_show_text(cr_, utf8.c_str());
    cairo_new_path(cr_);
}

// The whole picture drawn into a surface: the background, then every unit
// at the scale; the page ended for a paged surface. False when cairo failed
// on the way.
bool drawInto(cairo_surface_t* surface, IMAGE& image, const DrawingOptions& options, bool paged)
{
    Context cr(cairo_create(surface));
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    // Glyphs keep their advance at every scale: a text is as wide as the
    // GIF's.
    FontOptions fonts(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(fonts.get(), CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr.get(), fonts.get());
    if (!options.transparent) {
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
    }
    cairo_scale(cr.get(), options.scale, options.scale);
    CairoRenderer renderer(cr.get(), image);
    image.render(renderer);
    renderer.finish();
    if (paged)
        cairo_show_page(cr.get());
    return cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
}

cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length)
{
    return std::fwrite(data, 1, length, static_cast<FILE*>(closure)) == length
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

bool writePdf(IMAGE& image, int width, int height, const DrawingOptions& options, FILE* file)
{
    Surface surface(cairo_pdf_surface_create_for_stream(writeToFile, file, width * options.scale,
                                                        height * options.scale));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    if (!options.title.empty())
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                       toUtf8(options.title).c_str());
    // A fixed date instead of the time of the run: the same map gives the
    // same bytes.
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, "");
    if (!drawInto(surface.get(), image, options, true))
        return false;
    cairo_surface_finish(surface.get());
    return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
}

// One row of cairo's pixels (alpha premultiplied, native-endian ARGB) as
// PNG's RGB, or RGBA when the background is transparent.
void pngRow(const std::uint32_t* row, int w, bool alpha, unsigned char* out)
{
    for (int x = 0; x < w; ++x) {
        const std::uint32_t p = row[x];
        const unsigned a = p >> 24;
        unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (alpha && a > 0 && a < 255) {
            r = std::min(255u, (r * 255 + a / 2) / a);
            g = std::min(255u, (g * 255 + a / 2) / a);
            b = std::min(255u, (b * 255 + a / 2) / a);
        }
        *out++ = static_cast<unsigned char>(r);
        *out++ = static_cast<unsigned char>(g);
        *out++ = static_cast<unsigned char>(b);
        if (alpha)
            *out++ = static_cast<unsigned char>(a);
    }
}

// libpng reports its errors by a long jump: the writing that may jump
// holds nothing that needs its destructor.
bool writePngRows(png_structp png, png_infop info, cairo_surface_t* surface, bool alpha,
                  unsigned char* row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The filter of the row before, and a quick deflate: a map is mostly
    // flat colour, which these keep small, and the adaptive filters of the
    // default would take as long as the drawing.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        pngRow(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) *
                                                                 static_cast<std::size_t>(stride)),
               w, alpha, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

void pngWrite(png_structp png, png_bytep bytes, png_size_t n)
{
    FILE* file = static_cast<FILE*>(png_get_io_ptr(png));
    if (std::fwrite(bytes, 1, n, file) != n)
        png_error(png, "write");
}

void pngFlush(png_structp png) { std::fflush(static_cast<FILE*>(png_get_io_ptr(png))); }

void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarning(png_structp, png_const_charp) {}

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriter() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// The picture drawn on an image surface of cairo, then written a row at a
// time by libpng: no second copy of the picture is made.
bool writePng(IMAGE& image, int width, int height, const DrawingOptions& options, FILE* file)
{
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    if (!drawInto(surface.get(), image, options, false))
        return false;
    cairo_surface_flush(surface.get());
    if (!cairo_image_surface_get_data(surface.get()))
        return false;
    const bool alpha = options.transparent;
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * (alpha ? 4 : 3));
    PngWriter w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!w.png)
        return false;
    w.info = png_create_info_struct(w.png);
    if (!w.info)
        return false;
    png_set_write_fn(w.png, file, pngWrite, pngFlush);
    return writePngRows(w.png, w.info, surface.get(), alpha, row.data());
}

// cairo keeps the fonts it has opened, and fontconfig (through which cairo
// finds them) its configuration, for the life of the process; both are
// released when it ends, so that a leak checker finds nothing left behind.
// Not while a drawing is under way: a run that ends from within one leaves
// its cairo objects alive, and cairo must not be reset under them.
int drawingsUnderway = 0;

void releaseFontCaches()
{
    if (drawingsUnderway > 0)
        return;
    cairo_debug_reset_static_data();
    FcFini();
}

class Drawing {
public:
    Drawing()
    {
        static const bool registered = std::atexit(releaseFontCaches) == 0;
        (void)registered;
        ++drawingsUnderway;
    }
    ~Drawing() { --drawingsUnderway; }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
};

}   // namespace

void scaledPngSize(const IMAGE& image, double scale, long long& width, long long& height)
{
    width = static_cast<long long>(std::ceil(std::max(image.width, 1) * scale - 1e-9));
    height = static_cast<long long>(std::ceil(std::max(image.height, 1) * scale - 1e-9));
}

bool writeCairo(IMAGE& image, OutputFormat format, const std::string& path,
                const DrawingOptions& options)
{
    if (format != OutputFormat::Pdf && format != OutputFormat::Png)
        return false;
    const double scale = options.scale;
    if (!(scale > 0) || !std::isfinite(scale))
        return false;
    const int width = std::max(image.width, 1);
    const int height = std::max(image.height, 1);
    long long pngWidth = 0, pngHeight = 0;
    scaledPngSize(image, scale, pngWidth, pngHeight);
    if (format == OutputFormat::Png && (pngWidth > CairoMaxSide || pngHeight > CairoMaxSide))
        return false;

    File file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    Drawing drawing;
    const bool drawn = format == OutputFormat::Pdf
                           ? writePdf(image, width, height, options, file.get())
                           : writePng(image, static_cast<int>(pngWidth),
                                      static_cast<int>(pngHeight), options, file.get());
    // Write errors (a full disk) show at the flush and the close.
    FILE* f = file.release();
    const bool flushed = std::fflush(f) == 0 && !std::ferror(f);
    return std::fclose(f) == 0 && flushed && drawn;
}
