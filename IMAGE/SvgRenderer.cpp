#include "SvgRenderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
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

// ---- text of numbers, colours and escaped strings ------------------------

void appendInt(std::string& out, long long v)
{
    char b[24];
    const std::to_chars_result r = std::to_chars(b, b + sizeof b, v);
    out.append(b, r.ptr);
}

// The centre of pixel v: v + 0.5, written without the arithmetic.
void appendCentre(std::string& out, int v)
{
    if (v >= 0) {
        appendInt(out, v);
    } else {
        out += '-';
        appendInt(out, -(static_cast<long long>(v) + 1));
    }
    out += ".5";
}

// A number as an integer when it is one, else with at most three decimals
// and no trailing zero.
void appendNumber(std::string& out, double v)
{
    const double r = std::round(v);
    if (std::fabs(v - r) < 0.0005 && std::fabs(r) < 1e15) {
        appendInt(out, static_cast<long long>(r));
        return;
    }
    char b[64];
    int n = std::snprintf(b, sizeof b, "%.3f", v);
    if (n <= 0 || n >= static_cast<int>(sizeof b)) {
        out += '0';
        return;
    }
    while (b[n - 1] == '0')
        --n;
    if (b[n - 1] == '.')
        --n;
    out.append(b, static_cast<size_t>(n));
}

// #rgb when each component's two hex digits are the same, #rrggbb else.
void appendColour(std::string& out, const Color& c)
{
    static const char hex[] = "0123456789abcdef";
    const unsigned v[3] = {c.red & 0xFFu, c.green & 0xFFu, c.blue & 0xFFu};
    out += '#';
    const bool shortForm = v[0] % 17 == 0 && v[1] % 17 == 0 && v[2] % 17 == 0;
    for (unsigned x : v) {
        if (shortForm) {
            out += hex[x / 17];
        } else {
            out += hex[x >> 4];
            out += hex[x & 15];
        }
    }
}

// Text or an attribute's value, its bytes made UTF-8 (toUtf8), the five
// characters XML gives a meaning written as references.
void appendEscaped(std::string& out, const std::string& bytes)
{
    for (char c : toUtf8(bytes)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
}

// Blanks a reader of the XML would fold: at either end, or two in a row.
bool blanksMatter(const char* text)
{
    if (*text == ' ' || *text == '\t')
        return true;
    char before = 0;
    for (const char* p = text; *p; ++p) {
        const bool blank = *p == ' ' || *p == '\t';
        if (blank && (before == ' ' || before == '\t' || p[1] == '\0'))
            return true;
        before = *p;
    }
    return false;
}

const char* layerClass(Layer layer)
{
    switch (layer) {
    case Layer::None: return "";
    case Layer::Title: return "title";
    case Layer::Axis: return "axis";
    case Layer::Feature: return "feature";
    case Layer::Range: return "range";
    case Layer::Curve: return "curve";
    case Layer::FeatureLegend: return "legend feature-legend";
    case Layer::RegimeLegend: return "legend regime-legend";
    case Layer::ScaleBar: return "scale";
    }
    return "";
}

// The text class of a size, for gd's font it selects (any other size draws
// in the small one).
const char* fontClass(int size) { return size == 9 ? "tiny" : size == 12 ? "large" : "small"; }

// gd's arc of a circle whose angles run counterclockwise on the screen: it
// draws from 360 - end to 360 - start, clockwise. Sets s and e (s in 0 to
// 359, e after s by less than a turn); false when the arc is the whole
// circle.
bool arcOf(int startAngle, int endAngle, long long& s, long long& e)
{
    s = 360LL - endAngle;
    e = 360LL - startAngle;
    if (s % 360 == e % 360)
        return false;
    if (s > 360)
        s %= 360;
    if (e > 360)
        e %= 360;
    if (s < 0)
        s = (s % 360 + 360) % 360;
    if (e < s)
        e += (s - e + 359) / 360 * 360;
    return s != e;
}

struct FileCloser {
    void operator()(FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};

// ---- the writer ------------------------------------------------------------

class SvgWriter : public Renderer {
public:
    SvgWriter(FILE* file, IMAGE& image, const DrawingOptions& options)
        : file_(file), image_(image), options_(options)
    {
    }

    void begin();
    // Ends the document and sends what is left; false when anything could
    // not be written.
    bool end();

    void line(Line& unit) override;
    void polyLine(PolyLine& unit) override;
    void circle(Circle& unit) override;
    void text(Text& unit) override;

private:
    // Written out once this much is waiting.
    static const size_t Chunk = 1 << 16;

    FILE* file_;
    IMAGE& image_;
    const DrawingOptions& options_;
    std::string out_;
    bool failed_ = false;

    // The group open, if any: its tag, and whether a link is around it.
    bool grouped_ = false;
    bool linked_ = false;
    UnitTag group_;

    // Runs of solid lines, each line starting where the one before ended,
    // each written as one element once it ends (when the group ends or
    // another kind of unit comes). A panel draws its curves a step at a
    // time, one regime after another: a few runs are followed at once.
    struct Run {
        ColorId pen;
        int size;
        std::vector<int> xy;   // x0, y0, x1, y1...
    };
    static const size_t MaxRuns = 8;
    std::vector<Run> runs_;   // oldest first

    void send();
    void enter(const UnitTag& tag);
    void closeGroup();
    void writeRun(const Run& run);
    void endRuns();

    void appendLinkStart(const std::string& link);
    void openLink(const GraphicUnit& u);
    void closeLink(const GraphicUnit& u);
    void appendPoint(int x, int y);
    void appendLine(int x1, int y1, int x2, int y2);
    void appendDot(int x, int y, ColorId pen, int size);
    void appendStroke(ColorId pen, int size);
    void appendFill(ColorId fill);
    void appendDash(double on, double off);
    void appendArc(int cx, int cy, int r, long long s, long long e);
};

void SvgWriter::send()
{
    if (out_.empty())
        return;
    if (!failed_ && std::fwrite(out_.data(), 1, out_.size(), file_) != out_.size())
        failed_ = true;
    out_.clear();
}

void SvgWriter::begin()
{
    const int w = image_.width > 0 ? image_.width : 1;
    const int h = image_.height > 0 ? image_.height : 1;
    const double scale = options_.scale > 0 ? options_.scale : 1;
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" "
            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" width=\"";
    appendNumber(out_, w * scale);
    out_ += "\" height=\"";
    appendNumber(out_, h * scale);
    out_ += "\" viewBox=\"0 0 ";
    appendInt(out_, w);
    out_ += ' ';
    appendInt(out_, h);
    // Lines cover their end pixels, as gd's do; shapes are filled only
    // when they say so.
    out_ += "\" fill=\"none\" stroke-linecap=\"square\">\n";
    if (!options_.title.empty()) {
        out_ += "<title>";
        appendEscaped(out_, options_.title);
        out_ += "</title>\n";
    }
    out_ += "<style>\ntext{font-family:";
    out_ += vectorstyle::FontFamilyList;
    out_ += "}\n";
    for (int size : {9, 10, 12}) {
        out_ += '.';
        out_ += fontClass(size);
        out_ += "{font-size:";
        appendNumber(out_, vectorstyle::fontSize(size));
        out_ += "px}\n";
    }
    out_ += "</style>\n";
    if (!options_.transparent) {
        out_ += "<rect width=\"";
        appendInt(out_, w);
        out_ += "\" height=\"";
        appendInt(out_, h);
        out_ += "\" fill=\"#fff\"/>\n";
    }
}

bool SvgWriter::end()
{
    endRuns();
    closeGroup();
    out_ += "</svg>\n";
    send();
    return !failed_;
}

// ---- groups ------------------------------------------------------------------

void SvgWriter::enter(const UnitTag& tag)
{
    const bool same =
        grouped_ ? tag.layer == group_.layer && tag.item == group_.item : tag.layer == Layer::None;
    if (same)
        return;
    endRuns();
    closeGroup();
    if (tag.layer == Layer::None)
        return;
    ItemInfo info;
    const bool described = options_.describe && options_.describe(tag, info);
    if (described && !info.link.empty()) {
        appendLinkStart(info.link);
        out_ += '\n';
        linked_ = true;
    }
    out_ += "<g class=\"";
    out_ += layerClass(tag.layer);
    out_ += "\">\n";
    if (described && !info.title.empty()) {
        out_ += "<title>";
        appendEscaped(out_, info.title);
        out_ += "</title>\n";
    }
    grouped_ = true;
    group_ = tag;
}

void SvgWriter::closeGroup()
{
    if (grouped_)
        out_ += "</g>\n";
    if (linked_)
        out_ += "</a>\n";
    grouped_ = linked_ = false;
}

// A link for SVG 1.1 readers (xlink:href) and SVG 2 ones (href).
void SvgWriter::appendLinkStart(const std::string& link)
{
    out_ += "<a xlink:href=\"";
    appendEscaped(out_, link);
    out_ += "\" href=\"";
    appendEscaped(out_, link);
    out_ += "\">";
}

// A unit's own link, around its element.
void SvgWriter::openLink(const GraphicUnit& u)
{
    if (!u.URL.empty())
        appendLinkStart(u.URL);
}

void SvgWriter::closeLink(const GraphicUnit& u)
{
    if (!u.URL.empty())
        out_ += "</a>";
    out_ += '\n';
    if (out_.size() >= Chunk)
        send();
}

// ---- attributes ----------------------------------------------------------------

void SvgWriter::appendPoint(int x, int y)
{
    appendCentre(out_, x);
    out_ += ',';
    appendCentre(out_, y);
}

// The start of a <line> element, its points in pixel centres.
void SvgWriter::appendLine(int x1, int y1, int x2, int y2)
{
    out_ += "<line x1=\"";
    appendCentre(out_, x1);
    out_ += "\" y1=\"";
    appendCentre(out_, y1);
    out_ += "\" x2=\"";
    appendCentre(out_, x2);
    out_ += "\" y2=\"";
    appendCentre(out_, y2);
    out_ += '"';
}

// A line of no length: gd's brush set once, size pixels wide and one high
// from x - size / 2. (A stroke of no length shows in some readers only.)
void SvgWriter::appendDot(int x, int y, ColorId pen, int size)
{
    const int w = size < 1 ? 1 : size;
    out_ += "<rect x=\"";
    appendInt(out_, x - w / 2);
    out_ += "\" y=\"";
    appendInt(out_, y);
    out_ += "\" width=\"";
    appendInt(out_, w);
    out_ += "\" height=\"1\"";
    appendFill(pen);
    out_ += "/>";
}

void SvgWriter::appendStroke(ColorId pen, int size)
{
    out_ += " stroke=\"";
    appendColour(out_, *image_.colorOf(pen));
    out_ += '"';
    const double width = vectorstyle::strokeWidth(size);
    if (width != 1) {
        out_ += " stroke-width=\"";
        appendNumber(out_, width);
        out_ += '"';
    }
}

void SvgWriter::appendFill(ColorId fill)
{
    out_ += " fill=\"";
    appendColour(out_, *image_.colorOf(fill));
    out_ += '"';
}

void SvgWriter::appendDash(double on, double off)
{
    out_ += " stroke-dasharray=\"";
    appendNumber(out_, on);
    out_ += ',';
    appendNumber(out_, off);
    out_ += '"';
}

// The path data of gd's arc from s to e degrees (clockwise on the screen).
void SvgWriter::appendArc(int cx, int cy, int r, long long s, long long e)
{
    const double pi = 3.14159265358979323846;
    const double x0 = vectorstyle::centre(cx), y0 = vectorstyle::centre(cy);
    const double a = static_cast<double>(s) * pi / 180, b = static_cast<double>(e) * pi / 180;
    out_ += " d=\"M";
    appendNumber(out_, x0 + r * std::cos(a));
    out_ += ' ';
    appendNumber(out_, y0 + r * std::sin(a));
    out_ += 'A';
    appendInt(out_, r);
    out_ += ' ';
    appendInt(out_, r);
    out_ += e - s > 180 ? " 0 1 1 " : " 0 0 1 ";
    appendNumber(out_, x0 + r * std::cos(b));
    out_ += ' ';
    appendNumber(out_, y0 + r * std::sin(b));
    out_ += '"';
}

// ---- lines -----------------------------------------------------------------------

void SvgWriter::writeRun(const Run& run)
{
    // Points repeated in a row (lines of no length) are written once.
    const std::vector<int>& xy = run.xy;
    size_t points = 1;
    for (size_t i = 2; i < xy.size(); i += 2)
        points += xy[i] != xy[i - 2] || xy[i + 1] != xy[i - 1];
    if (points == 1) {
        appendDot(xy[0], xy[1], run.pen, run.size);
        out_ += '\n';
        return;
    }
    if (points == 2) {
        appendLine(xy[0], xy[1], xy[xy.size() - 2], xy[xy.size() - 1]);
        appendStroke(run.pen, run.size);
        out_ += "/>\n";
        return;
    }
    out_ += "<polyline";
    appendStroke(run.pen, run.size);
    out_ += " stroke-linejoin=\"round\" points=\"";
    appendPoint(xy[0], xy[1]);
    for (size_t i = 2; i < xy.size(); i += 2) {
        if (xy[i] == xy[i - 2] && xy[i + 1] == xy[i - 1])
            continue;
        out_ += ' ';
        appendPoint(xy[i], xy[i + 1]);
        if (out_.size() >= Chunk)
            send();
    }
    out_ += "\"/>\n";
}

void SvgWriter::endRuns()
{
    for (const Run& run : runs_)
        writeRun(run);
    runs_.clear();
    if (out_.size() >= Chunk)
        send();
}

void SvgWriter::line(Line& u)
{
    if (failed_ || !u.firstPoint || !u.firstPoint->next || vectorstyle::dashHidesAll(u.dash))
        return;
    enter(u.tag);
    const Point& a = *u.firstPoint;
    const Point& b = *u.firstPoint->next;
    double on = 0, off = 0;
    const bool dashed = vectorstyle::dashPattern(u.dash, on, off);

    // Solid lines without a link of their own join into polylines. gd
    // starts a dash afresh on each line, so dashed ones stay lines.
    if (!dashed && u.URL.empty()) {
        const double width = vectorstyle::strokeWidth(u.size);
        for (auto r = runs_.rbegin(); r != runs_.rend(); ++r) {
            const size_t n = r->xy.size();
            if (r->pen == u.pen && vectorstyle::strokeWidth(r->size) == width &&
                r->xy[n - 2] == a.x && r->xy[n - 1] == a.y) {
                r->xy.push_back(b.x);
                r->xy.push_back(b.y);
                return;
            }
        }
        if (runs_.size() >= MaxRuns) {
            writeRun(runs_.front());
            runs_.erase(runs_.begin());
        }
        runs_.push_back(Run{u.pen, u.size, {a.x, a.y, b.x, b.y}});
        return;
    }

    endRuns();
    openLink(u);
    if (a.x == b.x && a.y == b.y) {
        appendDot(a.x, a.y, u.pen, u.size);
    } else if (dashed) {
        // gd counts its dash in pixels along the line's longer axis, from
        // the end with the smaller coordinate on it, the first pixel drawn
        // whole: the line runs from half a pixel before the first centre to
        // half a pixel after the last, without caps, and a pixel of the dash
        // is a step along the longer axis.
        const bool xMajor = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
        const bool swap = xMajor ? a.x > b.x : a.y > b.y;
        const Point& p = swap ? b : a;
        const Point& q = swap ? a : b;
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double steps = std::max(std::fabs(dx), std::fabs(dy));
        const double hx = dx / steps / 2, hy = dy / steps / 2;
        const double pixel = std::sqrt(dx * dx + dy * dy) / steps;
        out_ += "<line x1=\"";
        appendNumber(out_, vectorstyle::centre(p.x) - hx);
        out_ += "\" y1=\"";
        appendNumber(out_, vectorstyle::centre(p.y) - hy);
        out_ += "\" x2=\"";
        appendNumber(out_, vectorstyle::centre(q.x) + hx);
        out_ += "\" y2=\"";
        appendNumber(out_, vectorstyle::centre(q.y) + hy);
        out_ += '"';
        appendStroke(u.pen, u.size);
        appendDash(on * pixel, off * pixel);
        out_ += " stroke-linecap=\"butt\"/>";
    } else {
        appendLine(a.x, a.y, b.x, b.y);
        appendStroke(u.pen, u.size);
        out_ += "/>";
    }
    closeLink(u);
}

// ---- outlines and filled shapes ------------------------------------------------------

void SvgWriter::polyLine(PolyLine& u)
{
    if (failed_ || !u.firstPoint || (!u.filled && vectorstyle::dashHidesAll(u.dash)))
        return;
    // gd copies a filled outline's area only when it has one.
    if (u.filled && (u.MaxX - u.MinX <= 0 || u.MaxY - u.MinY <= 0))
        return;
    enter(u.tag);
    endRuns();
    openLink(u);
    bool single = true;   // every point the same: gd sets one pixel
    for (const Point* p = u.firstPoint->next; p; p = p->next)
        single = single && p->x == u.firstPoint->x && p->y == u.firstPoint->y;
    if (single) {
        appendDot(u.firstPoint->x, u.firstPoint->y, u.pen, u.filled ? 1 : u.size);
        closeLink(u);
        return;
    }
    out_ += "<polygon points=\"";
    for (const Point* p = u.firstPoint; p; p = p->next) {
        if (p != u.firstPoint)
            out_ += ' ';
        appendPoint(p->x, p->y);
    }
    out_ += '"';
    if (u.filled) {
        // The fill inside a solid outline one pixel wide, as gd paints it.
        appendFill(u.fill);
        appendStroke(u.pen, 1);
    } else {
        appendStroke(u.pen, u.size);
        double on = 0, off = 0;
        if (vectorstyle::dashPattern(u.dash, on, off))
            appendDash(on, off);
    }
    out_ += "/>";
    closeLink(u);
}

void SvgWriter::circle(Circle& u)
{
    if (failed_ || !u.firstPoint || (!u.filled && vectorstyle::dashHidesAll(u.dash)))
        return;
    // gd copies a filled circle's area only when it has one; a circle of no
    // radius is gd's single pixel.
    if (u.radius < 0 || (u.filled && (u.MaxX - u.MinX <= 0 || u.MaxY - u.MinY <= 0)))
        return;
    enter(u.tag);
    endRuns();
    openLink(u);
    const int cx = u.firstPoint->x, cy = u.firstPoint->y;
    // Filled, the outline is gd's solid one pixel wide; a partial arc does
    // not enclose its fill, which gd then floods away with the outside.
    const int size = u.filled ? 1 : u.size;
    double on = 0, off = 0;
    const bool dashed = !u.filled && vectorstyle::dashPattern(u.dash, on, off);
    long long s = 0, e = 360;
    if (u.radius == 0) {
        appendDot(cx, cy, u.pen, size);
        closeLink(u);
        return;
    }
    if (arcOf(u.startAngle, u.endAngle, s, e)) {
        out_ += "<path";
        appendArc(cx, cy, u.radius, s, e);
        appendStroke(u.pen, size);
        if (dashed)
            appendDash(on, off);
    } else {
        out_ += "<circle cx=\"";
        appendCentre(out_, cx);
        out_ += "\" cy=\"";
        appendCentre(out_, cy);
        out_ += "\" r=\"";
        appendInt(out_, u.radius);
        out_ += '"';
        if (u.filled)
            appendFill(u.fill);
        appendStroke(u.pen, size);
        if (dashed)
            appendDash(on, off);
    }
    out_ += "/>";
    closeLink(u);
}

// ---- texts ---------------------------------------------------------------------------

void SvgWriter::text(Text& u)
{
    if (failed_ || !u.firstPoint || !u.text[0])
        return;
    enter(u.tag);
    endRuns();
    openLink(u);
    out_ += "<text x=\"";
    appendInt(out_, u.firstPoint->x);
    out_ += "\" y=\"";
    appendNumber(out_, vectorstyle::baseline(u.firstPoint->y, u.size));
    out_ += "\" class=\"";
    out_ += fontClass(u.size);
    out_ += '"';
    appendFill(u.pen);
    if (blanksMatter(u.text))
        out_ += " xml:space=\"preserve\"";
    out_ += '>';
    appendEscaped(out_, u.text);
    out_ += "</text>";
    closeLink(u);
}

}   // namespace

bool writeSvg(IMAGE& image, const std::string& path, const DrawingOptions& options)
{
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    SvgWriter writer(file.get(), image, options);
    writer.begin();
    image.render(writer);
    bool written = writer.end();
    FILE* f = file.release();
    written = std::fflush(f) == 0 && !std::ferror(f) && written;
    return std::fclose(f) == 0 && written;
}
