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

#include "CairoRenderer.h"
#include "Color.h"
#include "EndRun.h"
#include "GifRenderer.h"
#include "GraphicUnit.h"
#include "Renderer.h"
#include "ReplacingFile.h"
#include "SvgRenderer.h"

int DefaultSize = 1;
const char* DefaultPenColor = "Black";
short DefaultFilled = 0;

namespace {

const int UnitsBeforeQuestion = 100000;
// Wrong answers to the size question before it is taken as unanswered.
const int WrongAnswersLimit = 100;

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Asks whether to rasterise a very large image. Returns true on 'y';
// false on 'n' or when standard input has no answer left. Input that never
// answers (/dev/zero, a file of anything else) counts as no answer: at its
// first NUL byte, or after WrongAnswersLimit wrong answers.
bool askToGoOn(int units, std::istream& in, std::ostream& out)
{
    out << "Warning !" << std::endl;
    out << "La cr\351ation de l'image n\351cessite une place m\351moire importante"
        << "(de l'ordre de " << (static_cast<long long>(units) * 5 / 1000)
        << " Mo. Voir le fichier ReadMe)." << std::endl;
    const char* question = "Cr\351er l'image ? (y ou n)";
    out << question << std::flush;
    char c = 0;
    int wrong = 0;
    while (in >> c && c != '\0') {
        if (c == 'y') {
            out << "*** Cr\351ation de l'image ***" << std::endl;
            return true;
        }
        if (c == 'n')
            return false;
        out << "Erreur de frappe." << std::endl;
        if (++wrong == WrongAnswersLimit)
            break;
        out << question << std::flush;
    }
    // No answer on standard input: the same as 'n'. Nobody answered, so the
    // error stream says why the run ends.
    std::cerr << std::endl
              << "Pas de r\xe9ponse \xe0 la question : l'image n'est pas cr\xe9\351e." << std::endl;
    return false;
}

}   // namespace

IMAGE::IMAGE()
    : objectCount(0), width(0), height(0), firstColor(nullptr), colorCount(0),
      units_(budget_, ShapeCodec(this)), held_(budget_, ShapeCodec(this))
{
    Color* last = nullptr;
    for (int i = 0; i < colors::TableSize; ++i) {
        const ColorDef& d = colors::entry(i);
        Color* c = new Color(d.name, d.xfig, d.red, d.green, d.blue);
        if (last)
            last->next = c;
        else
            firstColor = c;
        last = c;
        byId_.push_back(c);
        ++colorCount;
    }
}

IMAGE::~IMAGE()
{
    clearUnits();
    Color* c = firstColor;
    while (c) {
        Color* n = c->next;
        delete c;
        c = n;
    }
}

void IMAGE::addObject(GraphicUnit* unit)
{
    std::unique_ptr<GraphicUnit> owned(unit);
    ++objectCount;
    if (unit->MaxX > width)
        width = unit->MaxX;
    if (unit->MaxY > height)
        height = unit->MaxY;
    unit->tag = tag_;
    unit->image = this;
    keepColour(unit->pen);
    keepColour(unit->fill);
    try {
        (holding_ ? held_ : units_).add(std::move(owned));
    } catch (...) {
        // Called from the unit's constructor: the unit is not the picture's
        // if its constructor does not end.
        owned.release();
        throw;
    }
}

void IMAGE::keepColour(ColorId id)
{
    if (colors::inTable(id) || (id < byId_.size() && byId_[id]))
        return;
    int red, green, blue;
    const char* name = colors::nameOf(id);
    if (!colors::hexRgb(name, red, green, blue))
        return;   // drawn in black, as any other name outside the table
    keptNames_.emplace_back(name);
    Color* c = new Color(keptNames_.back().c_str(), -1, red, green, blue);
    Color* last = firstColor;
    while (last->next)
        last = last->next;
    last->next = c;
    if (byId_.size() <= id)
        byId_.resize(static_cast<std::size_t>(id) + 1, nullptr);
    byId_[id] = c;
    ++colorCount;
}

void IMAGE::storeUnreadable()
{
    std::cerr << std::endl << "Relecture du fichier temporaire de l'image impossible" << std::endl;
    endRun(1);
}

void IMAGE::releaseHeld()
{
    if (!units_.append(held_))
        storeUnreadable();
}

void IMAGE::render(Renderer& renderer)
{
    forEachUnit([&](GraphicUnit& u) { u.render(renderer); });
}

void IMAGE::clearUnits()
{
    held_.clear();
    units_.clear();
}

void IMAGE::Gif(const char* fileName) { Gif(fileName, std::cin, std::cout); }

void IMAGE::Gif(const char* fileName, std::istream& answers, std::ostream& questions)
{
    ReplacingFile file(fileName);
    GifInto(file.path().c_str(), fileName, answers, questions);
    if (!file.commit())
        writeFailed(fileName);
}

void IMAGE::writeFailed(const char* fileName)
{
    std::cerr << std::endl
              << "\311criture du fichier image " << fileName << " impossible" << std::endl;
    endRun(1);
}

void IMAGE::askIfLarge(std::istream& answers, std::ostream& questions)
{
    if (objectCount > UnitsBeforeQuestion && !askToGoOn(objectCount, answers, questions))
        endRun(1);
}

gdImagePtr IMAGE::rasterise(const char* fileName, bool interlace)
{
    // gd cannot make an image with no pixel: an empty picture (or one whose
    // units all lie on row 0 or column 0) is written as at least 1 x 1.
    int w = width > 0 ? width : 1;
    int h = height > 0 ? height : 1;
    gdImagePtr raster = gdImageCreate(w, h);
    if (!raster) {
        std::cerr << std::endl
                  << "Cr\351ation de l'image " << fileName << " impossible (" << w << " x " << h
                  << " pixels)" << std::endl;
        endRun(1);
    }
    // Entry 0: the white background. It is made transparent only once every
    // unit has drawn: gd never maps a brush or copied colour onto the
    // transparent entry, and white lines and fills must come out transparent.
    gdImageColorAllocate(raster, 255, 255, 255);
    // gd writes the rows of a 2 to 4 row interlaced GIF out of order; so few
    // rows gain nothing from interlacing.
    gdImageInterlace(raster, (interlace && !(h >= 2 && h <= 4)) ? 1 : 0);
    for (Color* c = firstColor; c; c = c->next) {
        c->gifIndex = gdImageColorAllocate(raster, c->red, c->green, c->blue);
        if (c->gifIndex < 0)   // a full palette: its nearest colour
            c->gifIndex = gdImageColorClosest(raster, c->red, c->green, c->blue);
    }
    return raster;
}

namespace {

// The file an image is written into, open; a file that cannot be opened
// ends the run.
std::unique_ptr<FILE, FileCloser> openImageFile(const char* path, const char* fileName)
{
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path, "wb"));
    if (!file) {
        std::cerr << std::endl
                  << "Ouverture du fichier image " << fileName << " impossible" << std::endl;
        endRun(1);
    }
    return file;
}

}   // namespace

void IMAGE::writeRaster(gdImagePtr raster, OutputFormat format, bool transparent, FILE* f,
                        const char* fileName)
{
    if (transparent)
        gdImageColorTransparent(raster, 0);
    // The encoder writes into memory, so that one that fails (memory that
    // runs out) is seen; gd does not report write errors (a full disk, say):
    // look at the stream, and at the close, which flushes what is still
    // buffered.
    int size = 0;
    std::unique_ptr<void, void (*)(void*)> bytes(
        format == OutputFormat::Png ? gdImagePngPtr(raster, &size) : gdImageGifPtr(raster, &size),
        gdFree);
    const bool encoded = bytes && size > 0;
    const bool written =
        encoded &&
        std::fwrite(bytes.get(), 1, static_cast<size_t>(size), f) == static_cast<size_t>(size) &&
        std::fflush(f) == 0 && !std::ferror(f);
    if (std::fclose(f) != 0 || !written)
        writeFailed(fileName);
}

void IMAGE::GifInto(const char* path, const char* fileName, std::istream& answers,
                    std::ostream& questions)
{
    holding_ = false;
    releaseHeld();
    std::unique_ptr<FILE, FileCloser> file = openImageFile(path, fileName);
    std::unique_ptr<gdImage, void (*)(gdImagePtr)> raster(rasterise(fileName, true),
                                                          gdImageDestroy);
    askIfLarge(answers, questions);
    GifRenderer renderer(raster.get(), *this);
    render(renderer);
    clearUnits();
    writeRaster(raster.get(), OutputFormat::Gif, true, file.release(), fileName);
}

void IMAGE::writeFiles(const std::vector<OutputFile>& files, const DrawingOptions& options,
                       std::istream& answers, std::ostream& questions)
{
    holding_ = false;
    releaseHeld();
    askIfLarge(answers, questions);
    for (const OutputFile& out : files) {
        const char* name = out.name.c_str();
        bool written = true;
        switch (out.format) {
        case OutputFormat::Gif:
        case OutputFormat::Png:
            if (out.format == OutputFormat::Gif || options.scale == 1) {
                std::unique_ptr<FILE, FileCloser> file = openImageFile(out.path.c_str(), name);
                std::unique_ptr<gdImage, void (*)(gdImagePtr)> raster(
                    rasterise(name, out.format == OutputFormat::Gif), gdImageDestroy);
                GifRenderer renderer(raster.get(), *this);
                render(renderer);
                writeRaster(raster.get(), out.format,
                            out.format == OutputFormat::Gif || options.transparent, file.release(),
                            name);
            } else {
                // cairo draws no image wider or higher than CairoMaxSide.
                long long w = 0, h = 0;
                scaledPngSize(*this, options.scale, w, h);
                if (w > CairoMaxSide || h > CairoMaxSide) {
                    std::cerr << std::endl
                              << "Cr\351ation de l'image " << name << " impossible (" << w << " x "
                              << h << " pixels)" << std::endl;
                    endRun(1);
                }
                written = writeCairo(*this, out.format, out.path, options);
            }
            break;
        case OutputFormat::Pdf: written = writeCairo(*this, out.format, out.path, options); break;
        case OutputFormat::Svg: written = writeSvg(*this, out.path, options); break;
        }
        if (!written)
            writeFailed(name);
    }
}

Color* IMAGE::colorOf(ColorId id) const
{
    return id < byId_.size() && byId_[id] ? byId_[id] : firstColor;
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
