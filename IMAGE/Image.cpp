#include "Image.h"

#include <gdfontl.h>
#include <gdfonts.h>
#include <gdfontt.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <typeinfo>

#include "Box.h"
#include "Circle.h"
#include "Color.h"
#include "GraphicUnit.h"
#include "Line.h"
#include "Point.h"
#include "PolyLine.h"
#include "ShapeStore.h"
#include "Text.h"

int DefaultSize = 1;
const char* DefaultPenColor = "Black";
short DefaultFilled = 0;

namespace {

struct ColorDef {
    const char* name;
    int xfig, red, green, blue;
};

const ColorDef colorTable[] = {
    {"Black", -1, 0, 0, 0},
    {"Red", 1, 255, 0, 0},
    {"Blue", 2, 0, 0, 255},
    {"Green", 3, 0, 255, 0},
    {"Cyan", 4, 0, 255, 255},
    {"Magenta", 5, 255, 0, 255},
    {"Yellow", 6, 255, 255, 0},
    {"White", 7, 255, 255, 255},
    {"Blue4", 8, 0, 0, 137},
    {"Blue3", 9, 0, 0, 204},
    {"Blue2", 10, 0, 0, 240},
    {"LightBlue", 11, 173, 214, 230},
    {"Green4", 12, 0, 137, 0},
    {"Green3", 13, 0, 204, 0},
    {"Green2", 14, 0, 240, 0},
    {"DarkSlateGrey", 15, 47, 79, 79},
    {"DimGrey", 16, 105, 105, 105},
    {"SlateGrey", 17, 112, 128, 144},
    {"LightSlateGrey", 18, 119, 136, 153},
    {"Grey", 19, 192, 192, 192},
    {"LightGrey", 20, 211, 211, 211},
    {"Magenta4", 21, 137, 0, 137},
    {"Magenta3", 22, 204, 0, 204},
    {"Magenta2", 23, 240, 0, 240},
    {"Brown4", 24, 137, 33, 33},
    {"Brown3", 25, 204, 51, 51},
    {"Brown2", 26, 240, 58, 58},
    {"Pink4", 27, 137, 96, 107},
    {"Pink3", 28, 204, 142, 155},
    {"Pink2", 29, 240, 168, 183},
    {"Pink", 30, 255, 191, 201},
    {"Gold", 31, 255, 214, 0},
};

const int UnitsBeforeQuestion = 100000;

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Asks whether to rasterise a very large image. Returns true on 'y';
// false on 'n' or when standard input has no answer left.
bool askToGoOn(int units, std::istream& in, std::ostream& out)
{
    out << "Warning !" << std::endl;
    out << "La cr\xe9" "ation de l'image n\xe9" "cessite une place m\xe9" "moire importante"
        << "(de l'ordre de " << (static_cast<long long>(units) * 5 / 1000)
        << " Mo. Voir le fichier ReadMe)." << std::endl;
    const char* question = "Cr\xe9" "er l'image ? (y ou n)";
    out << question << std::flush;
    char c = 0;
    while (in >> c) {
        if (c == 'y') {
            out << "*** Cr\xe9" "ation de l'image ***" << std::endl;
            return true;
        }
        if (c == 'n')
            return false;
        out << "Erreur de frappe." << std::endl;
        out << question << std::flush;
    }
    // No answer left on standard input: the same as 'n'. Nobody answered,
    // so the error stream says why the run ends.
    std::cerr << std::endl
              << "Pas de r\xe9ponse \xe0 la question : l'image n'est pas cr\xe9\xe9" "e." << std::endl;
    return false;
}

} // namespace

// The record of a unit written out of memory, and the unit rebuilt from it
// for drawing. A record holds what drawing reads: the kind of shape, its
// extent, its colours as positions in the colour table (a name outside the
// table, or none, draws in black: it is recorded as such, with whether the
// pen and fill names were the same text, which a filled outline looks at),
// filled, size, dash, its points, a circle's radius and angles, a text's
// characters. The URL, never drawn, is not kept. A unit of another kind
// (or not made for this image) stays an object, set aside, its record
// pointing to it.
class ShapeCodec {
public:
    enum Kind : std::uint8_t { KeptAside = 0, LineKind, PolyLineKind, CircleKind, TextKind };

    struct Head {
        std::uint8_t kind, pen, fill, sameName;
        std::int16_t filled, nPoints;
        std::int32_t maxX, maxY, minX, minY, size, dash;
        std::uint32_t points, extra;
    };

    static const std::uint8_t NoColour = 255;

    static void encode(IMAGE& image, GraphicUnit* u, std::vector<unsigned char>& out);
    // Null at the end of the records or when they cannot be read; sets
    // kept when the unit is one set aside (still owned by the image).
    static GraphicUnit* decode(IMAGE& image, ShapeStore& store, bool& ok, bool& kept);

private:
    static std::uint8_t colourIndex(IMAGE& image, const char* name);
    static const char* colourName(IMAGE& image, std::uint8_t index, const char* unknown);
    static void add(std::vector<unsigned char>& out, const void* p, std::size_t n)
    {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        out.insert(out.end(), b, b + n);
    }
};

namespace {
// Two names outside the colour table: they draw in black and differ.
const char UnknownPen[] = "\x01";
const char UnknownFill[] = "\x02";
}

std::uint8_t ShapeCodec::colourIndex(IMAGE& image, const char* name)
{
    Color* c = image.getColor(name);
    if (!c)
        return NoColour;
    int i = 0;
    for (Color* t = image.firstColor; t && t != c; t = t->next)
        ++i;
    return i < NoColour ? static_cast<std::uint8_t>(i) : NoColour;
}

const char* ShapeCodec::colourName(IMAGE& image, std::uint8_t index, const char* unknown)
{
    if (index == NoColour)
        return unknown;
    Color* c = image.firstColor;
    for (int i = 0; c && i < index; ++i)
        c = c->next;
    return c ? c->name : unknown;
}

void ShapeCodec::encode(IMAGE& image, GraphicUnit* u, std::vector<unsigned char>& out)
{
    out.clear();
    Head h{};
    const std::type_info& t = typeid(*u);
    IMAGE* owner = nullptr;
    if (t == typeid(Line)) {
        h.kind = LineKind;
        owner = static_cast<Line*>(u)->image;
    } else if (t == typeid(PolyLine) || t == typeid(Box)) {
        h.kind = PolyLineKind;
        owner = static_cast<PolyLine*>(u)->image;
        h.nPoints = static_cast<PolyLine*>(u)->nPoints;
    } else if (t == typeid(Circle)) {
        h.kind = CircleKind;
        owner = static_cast<Circle*>(u)->image;
    } else if (t == typeid(Text)) {
        h.kind = TextKind;
        Text* x = static_cast<Text*>(u);
        owner = x->image;
        const std::size_t n = strnlen(x->text, sizeof x->text);
        if (n == sizeof x->text)
            owner = nullptr;   // no end to the text: keep the object
        h.extra = static_cast<std::uint32_t>(n);
    }
    if (owner != &image) {
        h = Head{};
        h.kind = KeptAside;
        add(out, &h, sizeof h);
        add(out, &u, sizeof u);
        image.keptAside_.push_back(u);
        return;
    }
    h.pen = colourIndex(image, u->penColor);
    h.fill = colourIndex(image, u->fillColor);
    h.sameName = u->fillColor && u->penColor && std::strcmp(u->fillColor, u->penColor) == 0;
    h.filled = u->filled;
    h.maxX = u->MaxX;
    h.maxY = u->MaxY;
    h.minX = u->MinX;
    h.minY = u->MinY;
    h.size = u->size;
    h.dash = u->dash;
    for (Point* p = u->firstPoint; p; p = p->next)
        ++h.points;
    add(out, &h, sizeof h);
    for (Point* p = u->firstPoint; p; p = p->next) {
        const std::int32_t xy[2] = {p->x, p->y};
        add(out, xy, sizeof xy);
    }
    if (h.kind == CircleKind) {
        Circle* c = static_cast<Circle*>(u);
        const std::int32_t r[3] = {c->radius, c->startAngle, c->endAngle};
        add(out, r, sizeof r);
    } else if (h.kind == TextKind) {
        add(out, static_cast<Text*>(u)->text, h.extra);
    }
}

GraphicUnit* ShapeCodec::decode(IMAGE& image, ShapeStore& store, bool& ok, bool& kept)
{
    kept = false;
    Head h;
    if (!store.get(&h, sizeof h)) {
        ok = false;
        return nullptr;
    }
    if (h.kind == KeptAside) {
        GraphicUnit* u = nullptr;
        ok = store.get(&u, sizeof u);
        kept = true;
        return ok ? u : nullptr;
    }
    const char* pen = colourName(image, h.pen, UnknownPen);
    const char* fill = h.sameName ? pen : colourName(image, h.fill, UnknownFill);

    IMAGE* self = &image;
    GraphicUnit* u = nullptr;
    std::vector<std::int32_t> xy(2 * static_cast<std::size_t>(h.points));
    if (!xy.empty() && !store.get(xy.data(), xy.size() * sizeof(std::int32_t))) {
        ok = false;
        return nullptr;
    }
    switch (h.kind) {
    case LineKind: {
        if (h.points < 2) {
            ok = false;
            return nullptr;
        }
        image.restoring_ = true;   // not added to the picture again
        Line* l = new Line(self, xy[0], xy[1], xy[2], xy[3], pen);
        image.restoring_ = false;
        // A line made by its constructor has exactly its two points.
        u = l;
        break;
    }
    case PolyLineKind: {
        PolyLine* p = new PolyLine();
        p->image = self;
        p->nPoints = h.nPoints;
        u = p;
        break;
    }
    case CircleKind: {
        Circle* c = new Circle();
        std::int32_t r[3];
        if (!store.get(r, sizeof r)) {
            delete c;
            ok = false;
            return nullptr;
        }
        c->image = self;
        c->radius = r[0];
        c->startAngle = r[1];
        c->endAngle = r[2];
        u = c;
        break;
    }
    case TextKind: {
        Text* t = new Text();
        if (h.extra > static_cast<std::uint32_t>(Text::MaxLength) + 1 ||
            (h.extra > 0 && !store.get(t->text, h.extra))) {
            delete t;
            ok = false;
            return nullptr;
        }
        t->text[h.extra < sizeof t->text ? h.extra : sizeof t->text - 1] = '\0';
        t->image = self;
        u = t;
        break;
    }
    default:
        ok = false;
        return nullptr;
    }
    if (h.kind != LineKind)
        for (std::uint32_t i = 0; i < h.points; ++i)
            u->addPoint(xy[2 * i], xy[2 * i + 1]);
    u->penColor = pen;
    u->fillColor = fill;
    u->filled = h.filled;
    u->size = h.size;
    u->dash = h.dash;
    u->MaxX = h.maxX;
    u->MaxY = h.maxY;
    u->MinX = h.minX;
    u->MinY = h.minY;
    ok = true;
    return u;
}

IMAGE::IMAGE()
    : objectCount(0), width(0), height(0), firstObject(nullptr),
      lastObject(nullptr), firstColor(nullptr), colorCount(0)
{
    Color* last = nullptr;
    for (const ColorDef& d : colorTable) {
        Color* c = new Color(d.name, d.xfig, d.red, d.green, d.blue);
        if (last)
            last->next = c;
        else
            firstColor = c;
        last = c;
        ++colorCount;
    }
}

IMAGE::~IMAGE()
{
    delete pending_;
    pending_ = nullptr;
    for (GraphicUnit** list : {&firstObject, &firstHeld_}) {
        GraphicUnit* u = *list;
        while (u) {
            GraphicUnit* n = u->next;
            delete u;
            u = n;
        }
    }
    for (GraphicUnit* u : keptAside_)
        delete u;
    Color* c = firstColor;
    while (c) {
        Color* n = c->next;
        delete c;
        c = n;
    }
}

void IMAGE::addObject(GraphicUnit* unit)
{
    if (restoring_)   // a unit rebuilt from its record to be drawn
        return;
    // The unit added before is complete now: write it out if it must go.
    settlePending();
    ++objectCount;
    if (unit->MaxX > width)
        width = unit->MaxX;
    if (unit->MaxY > height)
        height = unit->MaxY;
    // Once a list has units in the file, the units after them go there too.
    const std::unique_ptr<ShapeStore>& store = holding_ ? heldStore_ : store_;
    if ((store && !store->empty()) || unitsInMemory_ >= memoryUnits_) {
        // Still being built (this is called from its constructor): written
        // when the next unit comes, or when the units are released or drawn.
        pending_ = unit;
        pendingHeld_ = holding_;
        return;
    }
    GraphicUnit*& first = holding_ ? firstHeld_ : firstObject;
    GraphicUnit*& last = holding_ ? lastHeld_ : lastObject;
    if (first)
        last->next = unit;
    else
        first = unit;
    last = unit;
    ++unitsInMemory_;
}

void IMAGE::writeOut(GraphicUnit* unit, ShapeStore& store)
{
    std::vector<unsigned char> record;
    ShapeCodec::encode(*this, unit, record);
    store.putRecord(record.data(), record.size());
    if (keptAside_.empty() || keptAside_.back() != unit)
        delete unit;
}

void IMAGE::settlePending()
{
    if (!pending_)
        return;
    GraphicUnit* unit = pending_;
    pending_ = nullptr;
    std::unique_ptr<ShapeStore>& store = pendingHeld_ ? heldStore_ : store_;
    if (!store)
        store.reset(new ShapeStore);
    writeOut(unit, *store);
}

long long IMAGE::spilledUnits() const
{
    return (store_ ? store_->records() : 0) + (heldStore_ ? heldStore_->records() : 0) +
           (pending_ ? 1 : 0);
}

namespace {
[[noreturn]] void storeUnreadable()
{
    std::cerr << std::endl
              << "Relecture du fichier temporaire de l'image impossible" << std::endl;
    std::exit(1);
}
} // namespace

void IMAGE::releaseHeld()
{
    settlePending();
    const bool heldInFile = heldStore_ && !heldStore_->empty();
    if (!firstHeld_ && !heldInFile)
        return;
    if (!store_ || store_->empty()) {
        // Nothing of the picture in the file: the held objects follow its
        // objects, and the held records become the picture's.
        if (firstHeld_) {
            if (firstObject)
                lastObject->next = firstHeld_;
            else
                firstObject = firstHeld_;
            lastObject = lastHeld_;
        }
        store_.swap(heldStore_);
    } else {
        // The picture goes on in the file: the held objects are written
        // after its records, then the held records.
        GraphicUnit* u = firstHeld_;
        while (u) {
            GraphicUnit* n = u->next;
            u->next = nullptr;
            writeOut(u, *store_);
            --unitsInMemory_;
            u = n;
        }
        if (heldInFile && !store_->take(*heldStore_))
            storeUnreadable();
    }
    heldStore_.reset();
    firstHeld_ = lastHeld_ = nullptr;
}

void IMAGE::drawStored(gdImagePtr raster)
{
    if (!store_ || store_->empty())
        return;
    if (!store_->startReading())
        storeUnreadable();
    for (long long i = 0, n = store_->records(); i < n; ++i) {
        bool ok = false, kept = false;
        GraphicUnit* u = ShapeCodec::decode(*this, *store_, ok, kept);
        if (!ok)
            storeUnreadable();
        u->Gif(raster);
        if (!kept)
            delete u;
    }
    store_.reset();
    for (GraphicUnit* u : keptAside_)
        delete u;
    keptAside_.clear();
}

void IMAGE::Gif(const char* fileName) { Gif(fileName, std::cin, std::cout); }

void IMAGE::Gif(const char* fileName, std::istream& answers, std::ostream& questions)
{
    holding_ = false;
    releaseHeld();
    std::unique_ptr<FILE, FileCloser> file(std::fopen(fileName, "wb"));
    if (!file) {
        std::cerr << std::endl
                  << "Ouverture du fichier image " << fileName << " impossible"
                  << std::endl;
        std::exit(1);
    }

    // gd cannot make an image with no pixel: an empty picture (or one whose
    // units all lie on row 0 or column 0) is written as at least 1 x 1.
    int w = width > 0 ? width : 1;
    int h = height > 0 ? height : 1;
    gdImagePtr raster = gdImageCreate(w, h);
    if (!raster) {
        std::cerr << std::endl
                  << "Cr\xe9" "ation de l'image " << fileName << " impossible ("
                  << w << " x " << h << " pixels)" << std::endl;
        std::exit(1);
    }
    std::unique_ptr<gdImage, void (*)(gdImagePtr)> guard(raster, gdImageDestroy);

    // Entry 0: the white background. It is made transparent only once every
    // unit has drawn: gd never maps a brush or copied colour onto the
    // transparent entry, and white lines and fills must come out transparent.
    gdImageColorAllocate(raster, 255, 255, 255);
    // gd writes the rows of a 2 to 4 row interlaced GIF out of order; so few
    // rows gain nothing from interlacing.
    gdImageInterlace(raster, (h >= 2 && h <= 4) ? 0 : 1);
    for (Color* c = firstColor; c; c = c->next)
        c->gifIndex = gdImageColorAllocate(raster, c->red, c->green, c->blue);

    if (objectCount > UnitsBeforeQuestion && !askToGoOn(objectCount, answers, questions))
        std::exit(1);

    GraphicUnit* u = firstObject;
    while (u) {
        GraphicUnit* n = u->next;
        u->Gif(raster);
        delete u;
        u = n;
    }
    firstObject = lastObject = nullptr;
    unitsInMemory_ = 0;
    drawStored(raster);

    gdImageColorTransparent(raster, 0);
    gdImageGif(raster, file.get());
    // gd does not report write errors (a full disk, say): look at the
    // stream, and at the close, which flushes what is still buffered.
    FILE* f = file.release();
    const bool written = !std::ferror(f);
    if (std::fclose(f) != 0 || !written) {
        std::cerr << std::endl
                  << "\xc9" "criture du fichier image " << fileName << " impossible"
                  << std::endl;
        std::exit(1);
    }
}

Color* IMAGE::getColor(const char* name)
{
    if (!name)
        return nullptr;
    for (Color* c = firstColor; c; c = c->next)
        if (std::strcmp(c->name, name) == 0)
            return c;
    return nullptr;
}

int IMAGE::gifColor(const char* name)
{
    Color* c = getColor(name);
    return c ? c->gifIndex : -1;
}

gdFontPtr IMAGE::GifTextSize(int size)
{
    switch (size) {
    case 9: return gdFontGetTiny();
    case 10: return gdFontGetSmall();
    case 12: return gdFontGetLarge();
    default: return nullptr;
    }
}

int IMAGE::GifTextWidth(int size)
{
    switch (size) {
    case 9: return 5;
    case 10: return 6;
    case 12: return 8;
    default: return -1;
    }
}

int IMAGE::GifTextHeight(int size)
{
    switch (size) {
    case 9: return 8;
    case 10: return 12;
    case 12: return 16;
    default: return -1;
    }
}

int IMAGE::getTextWidth(const char* text, int size)
{
    if (!text)
        return 0;
    return static_cast<int>(std::strlen(text)) * GifTextWidth(size);
}
