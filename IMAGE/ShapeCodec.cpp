/*
 * Turns a graphic unit into a byte record and back: a fixed Head, then the points as int32 pairs,
 * then a circle's radius and angles or a text's bytes without terminator, then the URL. decode
 * reads them from a RecordFile in that same order. The Head is copied as raw bytes, so a record
 * holds native layout and byte order and is read back by the same program. The kind comes from the
 * exact dynamic type, so a class derived from a known shape gets no record.
 */
#include "ShapeCodec.h"

#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "Box.h"
#include "Circle.h"
#include "Line.h"
#include "Point.h"
#include "PolyLine.h"
#include "RecordFile.h"
#include "Text.h"

namespace {

// Numbered from 1 so that 0 can mean a unit of no known kind.
enum Kind : std::uint8_t { LineKind = 1, PolyLineKind, BoxKind, CircleKind, TextKind };

struct Head {
    std::uint8_t kind, layer;
    std::uint16_t pen, fill;
    std::int16_t filled, nPoints;
    std::int32_t maxX, maxY, minX, minY, size, dash, item;
    std::uint32_t points, textLength, urlLength;
};

// Far beyond any real unit; a record claiming more is damaged.
const std::uint32_t MaxPoints = 1u << 24;
const std::uint32_t MaxUrl = 1u << 20;

void add(std::vector<unsigned char>& out, const void* p, std::size_t n)
{
    const unsigned char* b = static_cast<const unsigned char*>(p);
    out.insert(out.end(), b, b + n);
}

// Exact typeid comparison keeps a Box apart from its PolyLine base.
Kind kindOf(const GraphicUnit& u)
{
    const std::type_info& t = typeid(u);
    if (t == typeid(Line))
        return LineKind;
    if (t == typeid(PolyLine))
        return PolyLineKind;
    if (t == typeid(Box))
        return BoxKind;
    if (t == typeid(Circle))
        return CircleKind;
    if (t == typeid(Text))
        return TextKind;
    return Kind(0);
}

}   // namespace

bool ShapeCodec::encode(const GraphicUnit& u, std::vector<unsigned char>& out)
{
    const Kind kind = kindOf(u);
    if (kind == 0)
        return false;
    Head h;
    std::memset(&h, 0, sizeof h);   // no stray bytes in the file
    h.kind = kind;
    // The layer is narrowed to 8 bits; decode casts it back.
    h.layer = static_cast<std::uint8_t>(u.tag.layer);
    h.item = u.tag.item;
    h.pen = u.pen;
    h.fill = u.fill;
    h.filled = u.filled;
    h.maxX = u.MaxX;
    h.maxY = u.MaxY;
    h.minX = u.MinX;
    h.minY = u.MinY;
    h.size = u.size;
    h.dash = u.dash;
    // Points are counted from the chain, so Head.points may differ from a polyline's own nPoints,
    // which is stored separately.
    for (const Point* p = u.firstPoint; p; p = p->next)
        ++h.points;
    if (h.points > MaxPoints || u.URL.size() > MaxUrl)
        return false;
    h.urlLength = static_cast<std::uint32_t>(u.URL.size());
    const Text* text = kind == TextKind ? static_cast<const Text*>(&u) : nullptr;
    if (text) {
        // Text with no terminator inside its array is refused rather than read past its end.
        const std::size_t n = strnlen(text->text, sizeof text->text);
        if (n == sizeof text->text)
            return false;   // no end to the text
        h.textLength = static_cast<std::uint32_t>(n);
    }
    if (kind == PolyLineKind || kind == BoxKind)
        h.nPoints = static_cast<const PolyLine&>(u).nPoints;
    add(out, &h, sizeof h);
    for (const Point* p = u.firstPoint; p; p = p->next) {
        const std::int32_t xy[2] = {p->x, p->y};
        add(out, xy, sizeof xy);
    }
    if (kind == CircleKind) {
        const Circle& c = static_cast<const Circle&>(u);
        // A circle's extra data follows the points: radius, then start angle, then end angle.
        const std::int32_t r[3] = {c.radius, c.startAngle, c.endAngle};
        add(out, r, sizeof r);
    }
    if (text)
        add(out, text->text, h.textLength);
    add(out, u.URL.data(), u.URL.size());
    return true;
}

std::unique_ptr<GraphicUnit> ShapeCodec::decode(RecordFile& in)
{
    Head h;
    // The bounds are checked before the point vector is allocated, so a damaged count cannot ask
    // for an enormous allocation.
    if (!in.get(&h, sizeof h) || h.points > MaxPoints || h.urlLength > MaxUrl)
        return nullptr;
    std::vector<std::int32_t> xy(2 * static_cast<std::size_t>(h.points));
    if (!xy.empty() && !in.get(xy.data(), xy.size() * sizeof(std::int32_t)))
        return nullptr;
    std::unique_ptr<GraphicUnit> u;
    switch (h.kind) {
    case LineKind: u.reset(new Line()); break;
    case PolyLineKind:
    case BoxKind: {
        // Boxes share PolyLine's record layout; only the class created differs.
        PolyLine* p = h.kind == BoxKind ? new Box() : new PolyLine();
        p->nPoints = h.nPoints;
        u.reset(p);
        break;
    }
    case CircleKind: {
        Circle* c = new Circle();
        u.reset(c);
        std::int32_t r[3];
        if (!in.get(r, sizeof r))
            return nullptr;
        c->radius = r[0];
        c->startAngle = r[1];
        c->endAngle = r[2];
        break;
    }
    case TextKind: {
        Text* t = new Text();
        u.reset(t);
        // The length is checked against Text::MaxLength before anything is read into the fixed
        // array.
        if (h.textLength > static_cast<std::uint32_t>(Text::MaxLength) ||
            (h.textLength > 0 && !in.get(t->text, h.textLength)))
            return nullptr;
        t->text[h.textLength] = '\0';
        break;
    }
    // An unknown kind byte gives null, which the reading list treats as records that cannot be
    // read.
    default: return nullptr;
    }
    if (h.urlLength > 0) {
        u->URL.resize(h.urlLength);
        if (!in.get(&u->URL[0], h.urlLength))
            return nullptr;
    }
    // The unit is rebuilt as it was: its points, then every attribute,
    // the extent last (adding a point moves it).
    u->size = 0;   // no extent to work out: the record's is set below
    for (std::uint32_t i = 0; i < h.points; ++i)
        u->addPoint(xy[2 * i], xy[2 * i + 1]);
    u->size = h.size;
    u->pen = h.pen;
    u->fill = h.fill;
    u->filled = h.filled;
    u->dash = h.dash;
    u->tag.layer = static_cast<Layer>(h.layer);
    u->tag.item = h.item;
    u->MaxX = h.maxX;
    u->MaxY = h.maxY;
    u->MinX = h.minX;
    u->MinY = h.minY;
    // Rebuilt units point at the codec's image, not at the one the unit was encoded from.
    u->image = image_;
    return u;
}
