#include "Image.h"

#include <gdfontl.h>
#include <gdfonts.h>
#include <gdfontt.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "Color.h"
#include "GraphicUnit.h"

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
    releaseHeld();
    GraphicUnit* u = firstObject;
    while (u) {
        GraphicUnit* n = u->next;
        delete u;
        u = n;
    }
    Color* c = firstColor;
    while (c) {
        Color* n = c->next;
        delete c;
        c = n;
    }
}

void IMAGE::addObject(GraphicUnit* unit)
{
    GraphicUnit*& first = holding_ ? firstHeld_ : firstObject;
    GraphicUnit*& last = holding_ ? lastHeld_ : lastObject;
    if (first)
        last->next = unit;
    else
        first = unit;
    last = unit;
    ++objectCount;
    if (unit->MaxX > width)
        width = unit->MaxX;
    if (unit->MaxY > height)
        height = unit->MaxY;
}

void IMAGE::releaseHeld()
{
    if (!firstHeld_)
        return;
    if (firstObject)
        lastObject->next = firstHeld_;
    else
        firstObject = firstHeld_;
    lastObject = lastHeld_;
    firstHeld_ = lastHeld_ = nullptr;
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
