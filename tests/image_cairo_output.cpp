// The PDF and the scaled PNG drawn through cairo: the page and picture
// sizes, the background, embedded fonts and extractable texts, a box's
// fill and outline, the same bytes for the same picture, the failures that
// must be reported; and the drawing agrees with the GIF within one pixel,
// both ways, for a picture of every kind of unit and for real maps.
#include <gtest/gtest.h>

#include <gd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Box.h"
#include "CairoRenderer.h"
#include "Circle.h"
#include "Image.h"
#include "Line.h"
#include "OutputFormat.h"
#include "PolyLine.h"
#include "Text.h"
#include "capture.h"
#include "cli.h"
#include "gif.h"
#include "image.h"
#include "redraw.h"
#include "results.h"
#include "shapes.h"

// The whole program without its main(), so that a real map is drawn
// in-process and its picture written in every format from the same units.
#define VARNEL_EMBEDDED
#include "varnel.cpp"

namespace {

// ---- tools -----------------------------------------------------------------

// What a shell command writes on its standard output.
std::string commandOutput(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
        out.append(buffer, n);
    pclose(p);
    return out;
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// The tools of poppler-utils that read a PDF back, all of them installed.
bool havePdfTools()
{
    for (const char* tool : {"pdfinfo", "pdffonts", "pdftotext", "pdftoppm"})
        if (commandOutput(std::string("command -v ") + tool).empty())
            return false;
    return true;
}

#define NEED_PDF_TOOLS()                                                                           \
    if (!havePdfTools())                                                                           \
    GTEST_SKIP() << "poppler-utils is not installed"

// The first page of a PDF rasterised at dpi (72: one pixel a point).
GdImage rasterisePdf(const std::string& pdf, int dpi)
{
    const std::string prefix = pdf + "-page";
    commandOutput("pdftoppm -r " + std::to_string(dpi) + " -png -singlefile " + quoted(pdf) + " " +
                  quoted(prefix));
    return readPng(prefix + ".png");
}

struct Rgba {
    int r, g, b, alpha;   // gd's alpha: 0 opaque, 127 transparent
};

Rgba pixelAt(gdImagePtr im, int x, int y)
{
    const int c = gdImageGetPixel(im, x, y);
    return {gdImageRed(im, c), gdImageGreen(im, c), gdImageBlue(im, c), gdImageAlpha(im, c)};
}

DrawingOptions scaled(double scale, bool transparent = false)
{
    DrawingOptions o;
    o.scale = scale;
    o.transparent = transparent;
    return o;
}

// ---- pictures --------------------------------------------------------------

// A picture of every kind of unit the maps and the library draw.
void drawEveryKind(IMAGE*& image)
{
    // Lines: along the axes, slanted either way, wide brushes, a single
    // point, dashes, and a dash of one pixel (which draws nothing). gd's
    // brush is a row of pixels, the vector stroke as wide across the line:
    // a slanted line wider than 2 reaches past the GIF's.
    new Line(image, 10, 10, 80, 10);
    new Line(image, 10, 14, 10, 60, "Red");
    new Line(image, 20, 20, 80, 45, "Blue2");
    new Line(image, 80, 50, 20, 20, "Green4");
    new Line(image, 30, 60, 40, 15, "Magenta3");
    new Line(image, 90, 10, 150, 10, "Black", 3);
    new Line(image, 90, 16, 150, 30, "Black", 2);
    new Line(image, 155, 10, 155, 60, "Brown2", 3);
    new Line(image, 160, 10, 160, 60, "Brown2", 2);
    new Line(image, 165, 20, 165, 20, "Black");
    new Line(image, 90, 40, 150, 40, "Black", 1, 6);
    new Line(image, 150, 46, 90, 46, "Black", 1, 5);
    new Line(image, 90, 52, 150, 70, "Red", 1, 8);
    new Line(image, 170, 10, 180, 60, "Blue2", 1, 4);
    new Line(image, 185, 10, 250, 60, "Black", 1, 1);
    // Boxes and outlines, filled or not, dashed.
    new Box(image, 10, 80, 60, 100, "Black");
    new Box(image, 70, 80, 120, 100, "Blue2", 1, "Gold");
    new Box(image, 130, 80, 180, 100, "Red", 1, "Red");
    new Box(image, 190, 80, 240, 81, "Green4", 1, "Pink2");
    new Box(image, 10, 110, 60, 130, "Magenta3", 1, nullptr, 4);
    new Box(image, 70, 110, 120, 130, "Black", 2);
    const int arrow[] = {130, 112, 200, 112, 200, 108, 212, 118, 200, 128, 200, 124, 130, 124, -1};
    new PolyLine(image, arrow, "Pink2", 1, "Pink");
    const int open[] = {10, 140, 60, 140, 35, 170, -1};
    new PolyLine(image, open, "Green4", 1);
    const int spot[] = {70, 150, 70, 150, -1};
    new PolyLine(image, spot, "Red", 1);
    // Circles: outlines, filled, an arc, a point. (gd's circles are a
    // little flat at the poles: a wide brush's ring reaches past them.)
    new Circle(image, 100, 160, 4, "Brown2");
    new Circle(image, 120, 160, 4, "Brown2", 1, "Brown2");
    new Circle(image, 150, 160, 12, "Blue2", 1, "LightBlue");
    new Circle(image, 190, 160, 18, "Black");
    Circle* arc = new Circle(image, 230, 160, 15, "Red");
    arc->startAngle = 30;
    arc->endAngle = 200;
    new Circle(image, 260, 160, 0, "Black");
    // Texts of every size.
    new Text(image, 10, 195, "tiny 9", "Black", 9);
    new Text(image, 70, 195, "small 10", "Blue2", 10);
    new Text(image, 150, 195, "large 12", "Red", 12);
    new Text(image, 240, 195, "caf\xe9", "Black", 11);
    // Two curves drawn in turn, point after point, as a panel's regimes.
    for (int k = 0; k < 250; ++k) {
        const int x = 10 + k;
        const auto y = [](int regime, int k) {
            return 240 + static_cast<int>(std::lround(18 * std::sin((k + 40 * regime) / 9.0)));
        };
        new Line(image, x, y(0, k), x + 1, y(0, k + 1), "Red");
        new Line(image, x, y(1, k), x + 1, y(1, k + 1), "Green4");
    }
}

// What is kept of a picture: the GIF's pixels, where its texts are, and
// whether its PDF and its PNG at scale 1 were written (as pdf, png in dir).
struct Drawn {
    GdImage gif;
    std::vector<support::Area> texts;
    bool pdf = false, png = false;
};

void drawAll(IMAGE& image, const std::string& dir, Drawn& d)
{
    d.pdf = writeCairo(image, OutputFormat::Pdf, dir + "/pdf", scaled(1));
    d.png = writeCairo(image, OutputFormat::Png, dir + "/png", scaled(1));
    d.gif = support::gifRaster(image);
    d.texts = support::textBoxes(image, 2);
}

Drawn* drawnNow = nullptr;
std::string dirNow;

void drawAllOfRun(IMAGE& image, const char*) { drawAll(image, dirNow, *drawnNow); }

// A whole run of the program, its picture drawn by drawAll.
Drawn drawRun(const std::string& dir, std::vector<std::string> args)
{
    Drawn d;
    args.insert(args.begin(), {"varnel", "-gif", dir + "/m.gif"});
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    drawnNow = &d;
    dirNow = dir;
    int status;
    std::string err;
    {
        OutErrCapture c;
        status = varnelRun(static_cast<int>(args.size()), argv.data(), drawAllOfRun);
        err = c.err();
    }
    drawnNow = nullptr;
    EXPECT_EQ(status, 0) << err;
    return d;
}

// Results for NC_005816 of three regimes whose probabilities wave along
// the sequence: curves of thousands of slanted lines.
std::string wavingResults()
{
    support::Results r(3);
    r.title("Trois regimes").length(9609);
    for (int i = 0; i < 9609; ++i) {
        const double a = 0.5 + 0.45 * std::sin(i / 97.0);
        const double b = (1 - a) * (0.5 + 0.5 * std::cos(i / 31.0));
        r.record({a, b, 1 - a - b});
    }
    return r.text();
}

struct PictureCase {
    const char* name;
    Drawn (*draw)(const ScratchDir& dir);
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

const PictureCase kPictures[] = {
    {"every_kind",
     [](const ScratchDir& dir) {
         support::Canvas canvas;
         drawEveryKind(canvas.image);
         Drawn d;
         drawAll(*canvas.image, dir.path(), d);
         return d;
     }},
    {"plasmid_map",
     [](const ScratchDir& dir) {
         return drawRun(dir.path(), {"-seq", dataFile("NC_005816.gb")});
     }},
    {"plasmid_curves_and_ranges",
     [](const ScratchDir& dir) {
         const std::string conf = dir.put("conf", "nlig 3\n");
         const std::string zorv = dir.put("res.zorv", wavingResults());
         return drawRun(dir.path(), {"-seq", dataFile("NC_005816.gb"), "-conf", conf, "-zorv", zorv,
                                     "-plage", dir.file("ranges")});
     }},
};

// ---- small pictures ----------------------------------------------------------

// Texts of every size (one in Latin-1), a filled box and a line, nothing
// at the top left corner: 150 x 80 pixels.
void drawSmall(IMAGE*& image)
{
    new Text(image, 10, 15, "tiny 9", "Black", 9);
    new Text(image, 10, 30, "small 10", "Black", 10);
    new Text(image, 70, 30, "large 12", "Red", 12);
    new Text(image, 10, 45, "caf\xe9", "Black", 10);
    new Box(image, 10, 50, 60, 70, "Blue2", 1, "Gold");
    new Line(image, 70, 60, 149, 79, "Green4");
}

struct Small {
    support::Canvas canvas;
    IMAGE& image = *canvas.image;
    ScratchDir dir;
    Small() { drawSmall(canvas.image); }
    bool write(OutputFormat format, const std::string& name, const DrawingOptions& o)
    {
        return writeCairo(image, format, dir.file(name), o);
    }
};

class CairoPdf : public ::testing::TestWithParam<double> {};

TEST_P(CairoPdf, PageFontsTextsAndTitle)
{
    NEED_PDF_TOOLS();
    const double scale = GetParam();
    Small s;
    DrawingOptions o = scaled(scale);
    o.title = "Carte \xe9t\xe9";
    ASSERT_TRUE(s.write(OutputFormat::Pdf, "m.pdf", o));
    const std::string pdf = quoted(s.dir.file("m.pdf"));

    const std::string info = commandOutput("pdfinfo " + pdf);
    double w = 0, h = 0;
    const std::size_t at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos) << info;
    ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf pts", &w, &h), 2) << info;
    EXPECT_DOUBLE_EQ(w, 150 * scale);
    EXPECT_DOUBLE_EQ(h, 80 * scale);
    EXPECT_NE(info.find("Title:           Carte \xc3\xa9t\xc3\xa9\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;

    // The font is embedded: its line says "yes" under emb.
    const std::string fonts = commandOutput("pdffonts " + pdf);
    const std::size_t font = fonts.find("DejaVuSansMono");
    ASSERT_NE(font, std::string::npos) << fonts;
    const std::string fontLine = fonts.substr(font, fonts.find('\n', font) - font);
    EXPECT_NE(fontLine.find(" yes "), std::string::npos) << fonts;

    const std::string text = commandOutput("pdftotext " + pdf + " -");
    for (const char* t : {"tiny 9", "small 10", "large 12", "caf\xc3\xa9"})
        EXPECT_NE(text.find(t), std::string::npos) << t << " in " << text;
}

INSTANTIATE_TEST_SUITE_P(Scales, CairoPdf, ::testing::Values(1.0, 3.0, 2.5));

struct PngCase {
    double scale;
    bool transparent;
    int width, height;
};

void PrintTo(const PngCase& c, std::ostream* os)
{
    *os << "scale " << c.scale << (c.transparent ? " transparent" : " opaque");
}

class CairoPng : public ::testing::TestWithParam<PngCase> {};

TEST_P(CairoPng, SizeAndBackground)
{
    const PngCase& c = GetParam();
    Small s;
    ASSERT_TRUE(s.write(OutputFormat::Png, "m.png", scaled(c.scale, c.transparent)));
    GdImage png = readPng(s.dir.file("m.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(gdImageSX(png.get()), c.width);
    EXPECT_EQ(gdImageSY(png.get()), c.height);
    const Rgba corner = pixelAt(png.get(), 0, 0);
    if (c.transparent) {
        EXPECT_EQ(corner.alpha, gdAlphaTransparent);
    } else {
        EXPECT_EQ(corner.alpha, gdAlphaOpaque);
        EXPECT_EQ(corner.r + corner.g + corner.b, 3 * 255);
    }
    // Inside the box: opaque gold either way.
    const int x = static_cast<int>(35 * c.scale), y = static_cast<int>(60 * c.scale);
    const Rgba inside = pixelAt(png.get(), x, y);
    EXPECT_EQ(inside.alpha, gdAlphaOpaque);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 214);
    EXPECT_EQ(inside.b, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CairoPng,
                         ::testing::Values(PngCase{1, false, 150, 80}, PngCase{4, false, 600, 320},
                                           PngCase{4, true, 600, 320},
                                           PngCase{2.5, false, 375, 200},
                                           PngCase{8, true, 1200, 640}));

// A picture without units: a PNG of one pixel, a PDF of one empty page
// (nothing drawn on it at all when transparent).
TEST(CairoEmpty, OnePixelOrOneEmptyPage)
{
    NEED_PDF_TOOLS();
    support::Canvas canvas;
    ScratchDir dir;
    ASSERT_TRUE(writeCairo(*canvas.image, OutputFormat::Png, dir.file("e.png"), scaled(1)));
    GdImage png = readPng(dir.file("e.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(gdImageSX(png.get()), 1);
    EXPECT_EQ(gdImageSY(png.get()), 1);
    ASSERT_TRUE(writeCairo(*canvas.image, OutputFormat::Pdf, dir.file("e.pdf"), scaled(2, true)));
    const std::string info = commandOutput("pdfinfo " + quoted(dir.file("e.pdf")));
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       2 x 2 pts"), std::string::npos) << info;
}

// A filled box at scale 4, in the PNG and in the PDF rasterised a pixel a
// point: the fill inside, the pen on the one-pixel outline (4 pixels wide),
// white outside. Pixels are taken in the middle of each part.
TEST(CairoFilledBox, FillInsidePenOnTheEdgeAtScale4)
{
    NEED_PDF_TOOLS();
    support::Canvas canvas;
    new Box(canvas.image, 10, 10, 40, 30, "Blue2", 1, "Gold");
    ScratchDir dir;
    ASSERT_TRUE(writeCairo(*canvas.image, OutputFormat::Png, dir.file("b.png"), scaled(4)));
    ASSERT_TRUE(writeCairo(*canvas.image, OutputFormat::Pdf, dir.file("b.pdf"), scaled(4)));
    struct Output {
        const char* name;
        GdImage image;
    } outputs[] = {{"PNG", readPng(dir.file("b.png"))},
                   {"PDF", rasterisePdf(dir.file("b.pdf"), 72)}};
    struct Spot {
        int x, y;   // in the GIF's pixels
        int r, g, b;
    } spots[] = {{25, 20, 255, 214, 0}, {11, 20, 255, 214, 0},  {10, 20, 0, 0, 240},
                 {40, 20, 0, 0, 240},   {25, 10, 0, 0, 240},    {25, 30, 0, 0, 240},
                 {10, 10, 0, 0, 240},   {9, 20, 255, 255, 255}, {25, 5, 255, 255, 255}};
    for (const Output& o : outputs) {
        SCOPED_TRACE(o.name);
        ASSERT_TRUE(o.image);
        ASSERT_EQ(gdImageSX(o.image.get()), 41 * 4);
        for (const Spot& s : spots) {
            const Rgba p = pixelAt(o.image.get(), s.x * 4 + 2, s.y * 4 + 2);
            EXPECT_EQ(p.r, s.r) << s.x << "," << s.y;
            EXPECT_EQ(p.g, s.g) << s.x << "," << s.y;
            EXPECT_EQ(p.b, s.b) << s.x << "," << s.y;
        }
    }
}

// The same picture gives the same bytes: written again (the units are
// kept), and with its units spilled to the temporary file instead of kept
// in memory. No date goes into the PDF.
TEST(CairoSameBytes, AgainAndSpilled)
{
    Small kept;
    support::Canvas spilledCanvas;
    spilledCanvas.image->setMemoryUnits(0);
    drawSmall(spilledCanvas.image);
    ASSERT_GT(spilledCanvas.image->spilledUnits(), 0);
    for (OutputFormat f : {OutputFormat::Pdf, OutputFormat::Png}) {
        SCOPED_TRACE(outputFormatName(f));
        const DrawingOptions o = scaled(2);
        ASSERT_TRUE(kept.write(f, "1", o));
        ASSERT_TRUE(kept.write(f, "2", o));
        ASSERT_TRUE(writeCairo(*spilledCanvas.image, f, kept.dir.file("3"), o));
        const std::string first = readFile(kept.dir.file("1"));
        EXPECT_GT(first.size(), 1000u);
        EXPECT_EQ(readFile(kept.dir.file("2")), first);
        EXPECT_EQ(readFile(kept.dir.file("3")), first);
        if (f == OutputFormat::Pdf) {
            EXPECT_EQ(first.find("CreationDate"), std::string::npos);
        }
    }
    EXPECT_EQ(support::dump(kept.image).size(), 6u);
}

// The widest picture a PNG takes at scale 1.
TEST(CairoPngLimit, TheWidestPictureIsDrawn)
{
    support::Canvas canvas;
    new Line(canvas.image, 0, 0, CairoMaxSide - 1, 3);
    ScratchDir dir;
    ASSERT_TRUE(writeCairo(*canvas.image, OutputFormat::Png, dir.file("w.png"), scaled(1)));
    GdImage png = readPng(dir.file("w.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(gdImageSX(png.get()), CairoMaxSide);
}

struct FailureCase {
    const char* name;
    OutputFormat format;
    const char* path;   // empty: a file of the scratch directory
    int lineEnd;        // the picture: a line from (0, 0) to (lineEnd, 10)
    double scale;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class CairoFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CairoFailure, IsReported)
{
    const FailureCase& c = GetParam();
    support::Canvas canvas;
    new Line(canvas.image, 0, 0, c.lineEnd, 10);
    ScratchDir dir;
    const std::string path = *c.path ? c.path : dir.file("out");
    EXPECT_FALSE(writeCairo(*canvas.image, c.format, path, scaled(c.scale)));
    if (!*c.path) {   // refused before the file is made
        EXPECT_FALSE(std::ifstream(path).good());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CairoFailure,
    ::testing::Values(
        FailureCase{"pdf_unopenable", OutputFormat::Pdf, "/nonexistent-dir/m.pdf", 100, 1},
        FailureCase{"png_unopenable", OutputFormat::Png, "/nonexistent-dir/m.png", 100, 1},
        FailureCase{"pdf_full_disk", OutputFormat::Pdf, "/dev/full", 100, 1},
        FailureCase{"png_full_disk", OutputFormat::Png, "/dev/full", 100, 1},
        FailureCase{"png_wider_than_cairo_draws", OutputFormat::Png, "", 5000, 8},
        FailureCase{"png_just_too_wide", OutputFormat::Png, "", CairoMaxSide, 1},
        FailureCase{"no_scale", OutputFormat::Png, "", 100, 0},
        FailureCase{"gif_is_not_drawn_here", OutputFormat::Gif, "", 100, 1}),
    [](const ::testing::TestParamInfo<FailureCase>& i) { return std::string(i.param.name); });

// ---- agreement with the GIF ------------------------------------------------

class CairoAgreesWithGif : public ::testing::TestWithParam<PictureCase> {};

TEST_P(CairoAgreesWithGif, WithinOnePixelBothWays)
{
    NEED_PDF_TOOLS();
    ScratchDir dir;
    const Drawn d = GetParam().draw(dir);
    ASSERT_TRUE(d.pdf);
    ASSERT_TRUE(d.png);
    ASSERT_TRUE(d.gif);
    struct Output {
        const char* name;
        GdImage image;
    } outputs[] = {{"PDF", rasterisePdf(dir.file("pdf"), 72)}, {"PNG", readPng(dir.file("png"))}};
    for (const Output& o : outputs) {
        SCOPED_TRACE(o.name);
        ASSERT_TRUE(o.image);
        ASSERT_EQ(gdImageSX(o.image.get()), gdImageSX(d.gif.get()));
        ASSERT_EQ(gdImageSY(o.image.get()), gdImageSY(d.gif.get()));
        const support::Ink ink = support::compareInk(d.gif.get(), o.image.get(), d.texts);
        EXPECT_EQ(0, ink.onlyFirst) << "pixels of the GIF with no ink near them:" << ink.where;
        EXPECT_EQ(0, ink.onlySecond) << "pixels with no ink near them in the GIF:" << ink.where;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, CairoAgreesWithGif, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<PictureCase>& i) {
                             return std::string(i.param.name);
                         });

}   // namespace
