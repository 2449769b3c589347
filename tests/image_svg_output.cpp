// The picture written as SVG: a well-formed document of the GIF's size in
// its pixel coordinates, scaled, with or without its white background;
// texts escaped and in UTF-8; a group per part of the map with its tooltip
// and link; curves as polylines; write errors reported. Rasterised, the
// SVG of a real map inks the pixels its GIF inks, and no others.
#include <gtest/gtest.h>

#include <gd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Box.h"
#include "Circle.h"
#include "Image.h"
#include "Line.h"
#include "PolyLine.h"
#include "SvgRenderer.h"
#include "Text.h"
#include "cli.h"
#include "gif.h"
#include "image.h"
#include "redraw.h"
#include "shapes.h"

namespace {

// The full name of a program found on PATH; empty when there is none.
std::string tool(const std::string& name)
{
    // Reads PATH, or "/usr/bin:/bin" when PATH is unset, and tries each directory in turn. With
    // PATH "/opt/x:/usr/bin" and name "xmllint", it first tries "/opt/x/xmllint", then
    // "/usr/bin/xmllint", and returns the first one that access() reports as executable.
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::string::size_type from = 0;
    // The test is <= and not < so that the last directory, which has no ':' after it, is still
    // tried; when PATH ends in ':', the final pass sees an empty piece and sets from to size + 1,
    // which ends the loop.
    while (from <= dirs.size()) {
        std::string::size_type to = dirs.find(':', from);
        if (to == std::string::npos)
            to = dirs.size();
        const std::string full = dirs.substr(from, to - from) + "/" + name;
        // The to > from test skips empty pieces, as in "a::b", so that an empty directory is never
        // turned into the path "/name".
        if (to > from && access(full.c_str(), X_OK) == 0)
            return full;
        // This steps past the ':' just found, to where the next directory starts.
        from = to + 1;
    }
    // An empty string means no executable was found; callers test for this with empty().
    return "";
}

// Declares var in the caller's scope and, when it is empty, skips the test; GTEST_SKIP returns
// from the test body, so the lines after the macro run only when the tool exists. The caller's
// semicolon ends the statement.
#define NEED_TOOL(var, name)                                                                       \
    const std::string var = tool(name);                                                            \
    if (var.empty())                                                                               \
    GTEST_SKIP() << name << " is not installed"

// The SVG of a picture, as text, written through a file.
std::string svgOf(IMAGE& image, const DrawingOptions& options = DrawingOptions())
{
    // The document goes through a real file, so the write path is tested as it is used. EXPECT
    // rather than ASSERT records a failed write but still returns whatever text the file holds.
    ScratchDir dir;
    const std::string path = dir.file("map.svg");
    EXPECT_TRUE(writeSvg(image, path, options));
    return readFile(path);
}

// xmllint's complaints about the document; empty when it is well-formed.
std::string xmlErrors(const std::string& xmllint, const std::string& svg)
{
    // Writes the text to a scratch file and runs xmllint --noout on it. Exit status 0 gives "", so
    // EXPECT_EQ against "" prints the status and xmllint's stderr when the document is not
    // well-formed.
    ScratchDir dir;
    const RunResult r = runProgram(xmllint, {"--noout", dir.put("map.svg", svg)});
    return r.status == 0 ? "" : "status " + std::to_string(r.status) + ": " + r.err;
}

// Fails unless xmllint, when installed, reads the document without a
// complaint.
void expectWellFormed(const std::string& svg)
{
    // When xmllint is not installed, the check is left out silently and the calling test is not
    // skipped.
    const std::string xmllint = tool("xmllint");
    if (!xmllint.empty()) {
        EXPECT_EQ("", xmlErrors(xmllint, svg)) << svg;
    }
}

size_t countOf(const std::string& text, const std::string& part)
{
    // The search resumes one past each match, so overlapping matches are counted: "aa" occurs 3
    // times in "aaaa".
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The value of the first attribute name="..." after position from.
std::string attribute(const std::string& svg, const std::string& name, size_t from = 0)
{
    // The leading space keeps "width" from matching inside "stroke-width", where a '-' comes
    // before the name. The value starts name.size() + 3 characters later, past the space, the '='
    // and the quote: for ' width="200"' found at p, it starts at p + 8.
    const size_t at = svg.find(" " + name + "=\"", from);
    if (at == std::string::npos)
        return "";
    const size_t start = at + name.size() + 3;
    return svg.substr(start, svg.find('"', start) - start);
}

// The drawing's elements in order, the background left out: "g(class)",
// "title(text)", "a(link)", "/g", "/a", and the shapes' names.
std::string outline(const std::string& svg)
{
    std::string out;
    // Scanning begins after the style sheet, so the <svg> element, the style and any document
    // <title> before it are left out of the outline.
    size_t at = svg.find("</style>");
    // The search for the name's end starts at at + 2, so a closing slash stays in the name: for
    // "</a>", end is the '>' at at + 3 and the name is "/a". A self-closing "<line .../>" gives
    // "line".
    while ((at = svg.find('<', at + 1)) != std::string::npos) {
        const size_t end = svg.find_first_of(" >/", at + 2);
        const std::string name = svg.substr(at + 1, end - at - 1);
        std::string item = name;
        // attribute() is searched from this tag's position, so it finds this element's own class
        // or href, not an earlier one.
        if (name == "g")
            item = "g(" + attribute(svg, "class", at) + ")";
        else if (name == "a")
            item = "a(" + attribute(svg, "href", at) + ")";
        else if (name == "title")
            item = "title(" + svg.substr(end + 1, svg.find('<', end) - end - 1) + ")";
        else if (name == "/title" || name == "/text" || name == "/svg" ||
                 svg.compare(at, 12, "<rect width=") == 0)   // the background
            continue;
        // Items are joined with single spaces and no space before the first.
        out += (out.empty() ? "" : " ") + item;
    }
    return out;
}

// ---- the document --------------------------------------------------------------

struct HeadCase {
    // The expected width and height are the picture's 200 x 80 extent times this factor: 2.5 gives
    // 500 x 200, and 1.25 gives 250 x 100.
    double scale;
    bool transparent;
    std::string title;   // as the options give it
    // These are compared as exact text, so a whole size must be written without a decimal part,
    // such as "250".
    const char* width;
    const char* height;
    // An empty string means the document must contain no <title> element at all.
    const char* titleElement;   // what the document says of it
};

// Each HeadCase in the instantiation below runs as a separate test of this fixture.
class SvgDocument : public ::testing::TestWithParam<HeadCase> {};

TEST_P(SvgDocument, SizeViewBoxTitleAndBackground)
{
    const HeadCase& c = GetParam();
    support::Canvas canvas;
    new Box(canvas.image, 10, 10, 199, 79, "Red");   // extent 200 x 80
    DrawingOptions options;
    options.scale = c.scale;
    options.transparent = c.transparent;
    options.title = c.title;
    const std::string svg = svgOf(*canvas.image, options);

    // The XML declaration must open the document at offset 0, followed by a newline and the <svg>
    // element.
    EXPECT_EQ(0u, svg.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    EXPECT_NE(std::string::npos, svg.find(" xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_NE(std::string::npos, svg.find(" xmlns:xlink=\"http://www.w3.org/1999/xlink\""));
    EXPECT_EQ(c.width, attribute(svg, "width"));
    EXPECT_EQ(c.height, attribute(svg, "height"));
    // The viewBox keeps the picture's own pixel units whatever the scale; only width and height
    // change with it.
    EXPECT_EQ("0 0 200 80", attribute(svg, "viewBox"));
    // A white rect the size of the picture is written exactly once when the picture is not
    // transparent, and never when it is.
    EXPECT_EQ(c.transparent ? 0u : 1u,
              countOf(svg, "<rect width=\"200\" height=\"80\" fill=\"#fff\"/>"));
    // titleElement[0] is zero only for the empty string, and then no <title> may appear.
    EXPECT_EQ(c.titleElement[0] ? 1u : 0u, countOf(svg, "<title>"));
    if (c.titleElement[0]) {
        EXPECT_EQ(1u, countOf(svg, c.titleElement));
    }
    // The box is the only element that outline() reports here, since the background and the
    // document title are left out.
    EXPECT_EQ("polygon", outline(svg));
    // The last 7 characters must be the closing tag followed by a newline.
    EXPECT_EQ("</svg>\n", svg.substr(svg.size() - 7));
    expectWellFormed(svg);
}

// These cases cover whole and fractional scales, both background settings, and a title that holds
// XML special characters and bytes above 127, which must come out escaped and converted.
INSTANTIATE_TEST_SUITE_P(
    Svg, SvgDocument,
    ::testing::Values(
        HeadCase{1, false, "", "200", "80", ""},
        HeadCase{1, true, "NC_005816 Physical Map.", "200", "80",
                 "<title>NC_005816 Physical Map.</title>"},
        HeadCase{2.5, false, "Carte <g\xe9n\xe9tique> & \"plages\"", "500", "200",
                 "<title>Carte &lt;g\xc3\xa9n\xc3\xa9tique&gt; &amp; &quot;plages&quot;</title>"},
        HeadCase{8, true, "", "1600", "640", ""},
        HeadCase{1.25, false, "x", "250", "100", "<title>x</title>"}));

// A picture with no units still gets a size of 1 x 1 and never 0 x 0.
TEST(SvgDocumentEmpty, AnEmptyPictureIsOnePixel)
{
    support::Canvas canvas;
    const std::string svg = svgOf(*canvas.image);
    EXPECT_EQ("0 0 1 1", attribute(svg, "viewBox"));
    EXPECT_EQ("1", attribute(svg, "width"));
    // Apart from the skipped background, nothing is written.
    EXPECT_EQ("", outline(svg));
}

// ---- texts ---------------------------------------------------------------------

struct TextCase {
    const char* text;   // bytes as the picture holds them
    // This chooses the gd font: 9 gives class "tiny", 12 gives "large", and the other sizes in
    // these cases, 10 and 7, give "small".
    int size;
    // The expected y is the baseline, which is the given y plus an offset per font: tiny 20 + 0,
    // small 20 + 4 = 24, large 20 + 6 = 26.
    const char* element;   // the <text> element written for it at (10, 20)
};

class SvgText : public ::testing::TestWithParam<TextCase> {};

TEST_P(SvgText, EscapedInUtf8AtGdsBaseline)
{
    const TextCase& c = GetParam();
    support::Canvas canvas;
    new Text(canvas.image, 10, 20, c.text, "Red", c.size);
    const std::string svg = svgOf(*canvas.image);
    // The whole element must appear exactly once, and no other <text> element may be written next
    // to it.
    EXPECT_EQ(1u, countOf(svg, c.element)) << svg;
    EXPECT_EQ(1u, countOf(svg, "<text "));
    expectWellFormed(svg);
}

INSTANTIATE_TEST_SUITE_P(
    Svg, SvgText,
    ::testing::Values(
        // The five characters of XML, and a font size per gd font.
        TextCase{
            "a<b>&\"c'", 10,
            "<text x=\"10\" y=\"24\" class=\"small\" fill=\"#f00\">a&lt;b&gt;&amp;&quot;c&apos;"
            "</text>"},
        TextCase{"tiny", 9, "<text x=\"10\" y=\"20\" class=\"tiny\" fill=\"#f00\">tiny</text>"},
        TextCase{"large", 12, "<text x=\"10\" y=\"26\" class=\"large\" fill=\"#f00\">large</text>"},
        TextCase{"other", 7, "<text x=\"10\" y=\"24\" class=\"small\" fill=\"#f00\">other</text>"},
        // Latin-1 bytes become UTF-8; UTF-8 is kept; controls become '?'.
        TextCase{
            "g\xe8ne \xe9t\xe9", 10,
            "<text x=\"10\" y=\"24\" class=\"small\" fill=\"#f00\">g\xc3\xa8ne \xc3\xa9t\xc3\xa9"
            "</text>"},
        TextCase{"g\xc3\xa8ne \xe2\x86\x92", 10,
                 "<text x=\"10\" y=\"24\" class=\"small\" fill=\"#f00\">g\xc3\xa8ne \xe2\x86\x92"
                 "</text>"},
        TextCase{"a\x01z", 10, "<text x=\"10\" y=\"24\" class=\"small\" fill=\"#f00\">a?z</text>"},
        // Blanks that a reader would fold are kept.
        TextCase{"1 2  3", 10,
                 "<text x=\"10\" y=\"24\" class=\"small\" fill=\"#f00\" xml:space=\"preserve\">"
                 "1 2  3</text>"},
        TextCase{" lead", 10,
                 "<text x=\"10\" y=\"24\" class=\"small\" fill=\"#f00\" xml:space=\"preserve\">"
                 " lead</text>"},
        TextCase{"trail ", 10,
                 "<text x=\"10\" y=\"24\" class=\"small\" fill=\"#f00\" xml:space=\"preserve\">"
                 "trail </text>"}));

// An empty string produces no <text> element, and each font rule appears once in the shared style
// sheet rather than once for each element.
TEST(SvgTextStyle, FontsInOneStyleSheetAndEmptyTextsLeftOut)
{
    support::Canvas canvas;
    new Text(canvas.image, 10, 20, "", "Black", 10);
    new Text(canvas.image, 10, 40, "x", "Black", 10);
    const std::string svg = svgOf(*canvas.image);
    EXPECT_EQ(1u, countOf(svg, "<text "));
    EXPECT_EQ(1u, countOf(svg, "text{font-family:'DejaVu Sans Mono', 'Bitstream Vera Sans Mono', "
                               "monospace}"));
    // gd's 5, 6 and 8 pixels a character.
    EXPECT_EQ(1u, countOf(svg, ".tiny{font-size:8.304px}"));
    // Each font size is gd's character width times about 1.6608: 5 gives 8.304, 6 gives 9.965, and
    // 8 gives 13.287.
    EXPECT_EQ(1u, countOf(svg, ".small{font-size:9.965px}"));
    EXPECT_EQ(1u, countOf(svg, ".large{font-size:13.287px}"));
}

// ---- groups, tooltips and links --------------------------------------------------------

TEST(SvgGroups, OneGroupPerRunOfATagWithTooltipAndLink)
{
    support::Canvas canvas;
    // setTag applies to the units created after it, so each unit below takes the tag set most
    // recently before it.
    IMAGE*& img = canvas.image;
    img->setTag({Layer::Title, 1});
    new Text(img, 10, 10, "Titre", "Black", 10);
    img->setTag({Layer::Feature, 1});
    new Box(img, 10, 30, 50, 40, "Red", 1, "Blue");
    new Text(img, 10, 50, "geneA", "Black", 10);
    img->setTag({Layer::Feature, 2});
    new Line(img, 60, 30, 60, 40, "Red");
    // Groups follow runs of consecutive units with the same tag, so this second run of feature 1
    // gets a group of its own.
    img->setTag({Layer::Feature, 1});   // the same feature again, later
    new Circle(img, 80, 30, 4, "Red");
    // Units tagged Layer::None are written outside any group and appear as a bare "line" in the
    // outline.
    img->setTag({Layer::None, 0});
    new Line(img, 0, 90, 10, 90, "Black");
    img->setTag({Layer::Axis, 0});
    new Line(img, 0, 100, 100, 100, "Black");
    img->setTag({Layer::FeatureLegend, 3});
    new Text(img, 10, 120, "CDS", "Black", 10);
    img->setTag({Layer::RegimeLegend, 1});
    new Text(img, 10, 140, "1", "Black", 10);
    img->setTag({Layer::Range, 2});
    new Box(img, 10, 150, 20, 160, "Red", 0, "Red");
    img->setTag({Layer::Curve, 1});
    new Line(img, 10, 170, 20, 175, "Red");
    img->setTag({Layer::ScaleBar, 0});
    new Line(img, 10, 180, 20, 180, "Black");

    DrawingOptions options;
    // The describer fills info and returns true for the units it knows. The Axis case returns true
    // with empty info and gets a group with no title or link; a false return also leaves the group
    // bare.
    options.describe = [](const UnitTag& tag, ItemInfo& info) {
        if (tag.layer == Layer::Feature && tag.item == 1) {
            info.title = "g\xe8ne <A> & \"co\"";
            info.link = "https://example.org/f?start=1&stop=20";
            return true;
        }
        if (tag.layer == Layer::Feature && tag.item == 2) {
            info.title = "geneB";
            return true;
        }
        if (tag.layer == Layer::Axis) {   // described, but with nothing to say
            return true;
        }
        return false;
    };
    const std::string svg = svgOf(*img, options);
    // A link wraps its whole group, and the group's <title> comes before its shapes. The '&' in
    // the link is escaped. The layers map to classes such as "legend feature-legend" and "scale".
    EXPECT_EQ("g(title) text /g "
              "a(https://example.org/f?start=1&amp;stop=20) "
              "g(feature) title(g\xc3\xa8ne &lt;A&gt; &amp; &quot;co&quot;) polygon text /g /a "
              "g(feature) title(geneB) line /g "
              "a(https://example.org/f?start=1&amp;stop=20) "
              "g(feature) title(g\xc3\xa8ne &lt;A&gt; &amp; &quot;co&quot;) circle /g /a "
              "line g(axis) line /g g(legend feature-legend) text /g "
              "g(legend regime-legend) text /g g(range) polygon /g g(curve) line /g "
              "g(scale) line /g",
              outline(svg));
    // Both xlink:href and href are written, and the pair appears twice because feature 1 has two
    // separate runs.
    EXPECT_EQ(2u, countOf(svg, "<a xlink:href=\"https://example.org/f?start=1&amp;stop=20\" "
                               "href=\"https://example.org/f?start=1&amp;stop=20\">"));
    expectWellFormed(svg);

    // Without a describer: the same groups, bare.
    const std::string bare = svgOf(*img);
    // With no describer, no <title> or <a> is written anywhere.
    EXPECT_EQ(0u, countOf(bare, "<title>"));
    EXPECT_EQ(0u, countOf(bare, "<a "));
    // There are 10 tagged runs: title, feature 1, feature 2, feature 1 again, axis, the two
    // legends, range, curve and scale bar. The None line has no group.
    EXPECT_EQ(10u, countOf(bare, "<g class="));
}

TEST(SvgGroups, AUnitsOwnLinkIsAroundItsElement)
{
    support::Canvas canvas;
    // The final argument is this unit's own link, which wraps only this line; the line after it
    // has none and stays bare.
    new Line(canvas.image, 0, 0, 10, 0, "Black", 1, 0, "https://example.org/?a=1&b=2");
    new Line(canvas.image, 10, 0, 20, 0, "Black");
    const std::string svg = svgOf(*canvas.image);
    EXPECT_EQ("a(https://example.org/?a=1&amp;b=2) line /a line", outline(svg));
}

// ---- lines, curves and shapes ------------------------------------------------------------

TEST(SvgLines, JoinedLinesAreOnePolylineAndABreakStartsAnother)
{
    support::Canvas canvas;
    IMAGE*& img = canvas.image;
    img->setTag({Layer::Curve, 1});
    new Line(img, 0, 10, 5, 12, "Red");
    new Line(img, 5, 12, 10, 8, "Red");
    new Line(img, 10, 8, 15, 8, "Red");
    // This line does not start where the last one ended, so a second polyline begins.
    new Line(img, 20, 8, 25, 9, "Red");   // a gap
    new Line(img, 25, 9, 30, 9, "Red");
    // A change of colour, and then of width, ends the join, and each of these lines is written as
    // a plain <line>.
    new Line(img, 30, 9, 35, 9, "Blue");         // another colour
    new Line(img, 35, 9, 40, 9, "Blue", 2);      // another width
    new Line(img, 40, 9, 45, 9, "Blue", 2, 4);   // dashed: gd restarts the dash on each line
    new Line(img, 45, 9, 50, 9, "Blue", 2, 4);
    new Line(img, 50, 9, 55, 9, "Blue", 2);
    // A new tag item starts a new group, so the run is broken even though this line continues the
    // last one.
    img->setTag({Layer::Curve, 2});   // another curve
    new Line(img, 55, 9, 60, 9, "Blue", 2);
    new Line(img, 60, 9, 65, 9, "Blue", 2);
    const std::string svg = svgOf(*img);

    // Lines joined end to end become a polyline; a line that cannot join becomes a <line>. The
    // width-2 line from 50 to 55 stays alone because the next line has a different tag.
    EXPECT_EQ("g(curve) polyline polyline line line line line line /g g(curve) polyline /g",
              outline(svg));
    // Each pixel coordinate gains 0.5 to reach the pixel's centre: (0,10) becomes 0.5,10.5. A
    // width of 1 is left out of the element.
    EXPECT_EQ(1u, countOf(svg, "<polyline stroke=\"#f00\" stroke-linejoin=\"round\" "
                               "points=\"0.5,10.5 5.5,12.5 10.5,8.5 15.5,8.5\"/>"));
    EXPECT_EQ(1u, countOf(svg, "points=\"20.5,8.5 25.5,9.5 30.5,9.5\"/>"));
    EXPECT_EQ(1u, countOf(svg, "<line x1=\"30.5\" y1=\"9.5\" x2=\"35.5\" y2=\"9.5\" "
                               "stroke=\"#00f\"/>"));
    EXPECT_EQ(1u, countOf(svg, "<line x1=\"35.5\" y1=\"9.5\" x2=\"40.5\" y2=\"9.5\" "
                               "stroke=\"#00f\" stroke-width=\"2\"/>"));
    // A dash of 4: two pixels drawn, two not, from the first pixel's edge.
    EXPECT_EQ(1u, countOf(svg, "<line x1=\"40\" y1=\"9.5\" x2=\"46\" y2=\"9.5\" stroke=\"#00f\" "
                               "stroke-width=\"2\" stroke-dasharray=\"2,2\" "
                               "stroke-linecap=\"butt\"/>"));
    // The second curve's polyline carries its width of 2 along with the round join.
    EXPECT_EQ(1u, countOf(svg, "stroke=\"#00f\" stroke-width=\"2\" stroke-linejoin=\"round\" "
                               "points=\"55.5,9.5 60.5,9.5 65.5,9.5\"/>"));
}

// A panel draws its curves a step at a time, one regime after another.
TEST(SvgLines, InterleavedCurvesAreOnePolylineEach)
{
    // The two curves alternate line by line, as the comment above describes, and each must still
    // come out as one polyline.
    support::Canvas canvas;
    IMAGE*& img = canvas.image;
    img->setTag({Layer::Curve, 0});
    // A zero-length line marks each curve's first point, and the curve's next line joins onto it.
    new Line(img, 10, 50, 10, 50, "Red");   // each curve's first point, alone
    new Line(img, 10, 60, 10, 60, "Blue2");
    for (int x = 10; x < 50; x += 10) {
        // The red y values zigzag: for x = 10 the line goes from 50 + (2%2)*5 = 50 to 50 + (1%2)*5
        // = 55, and for x = 20 from 55 back to 50. The polyline is 50, 55, 50, 55, 50.
        new Line(img, x, 50 + (x / 10 + 1) % 2 * 5, x + 10, 50 + x / 10 % 2 * 5, "Red");
        new Line(img, x, 60, x + 10, 60, "Blue2");
    }
    new Text(img, 10, 80, "1.0", "Black", 10);
    // This line continues the red curve's end at (50,50), but it comes after the text unit and so
    // is written as a separate <line>.
    new Line(img, 50, 50, 60, 50, "Red");   // after another unit: another element
    const std::string svg = svgOf(*img);
    // Each colour joins its own earlier end even though the other curve's lines come between them.
    EXPECT_EQ("g(curve) polyline polyline text line /g", outline(svg));
    EXPECT_EQ(1u, countOf(svg, "<polyline stroke=\"#f00\" stroke-linejoin=\"round\" "
                               "points=\"10.5,50.5 20.5,55.5 30.5,50.5 40.5,55.5 50.5,50.5\"/>"));
    EXPECT_EQ(1u, countOf(svg, "<polyline stroke=\"#0000f0\" stroke-linejoin=\"round\" "
                               "points=\"10.5,60.5 20.5,60.5 30.5,60.5 40.5,60.5 50.5,60.5\"/>"));
}

TEST(SvgLines, ShapesInPixelCentres)
{
    support::Canvas canvas;
    IMAGE*& img = canvas.image;
    new Box(img, 10, 20, 30, 40, "Green4");
    new Box(img, 10, 20, 30, 40, "Black", 1, "Yellow");
    // The array holds x,y pairs ended by -1, which gives the five points of the polygon expected
    // below.
    const int arrow[] = {0, 0, 9, 0, 12, 3, 9, 6, 0, 6, -1};
    // A width of 3 and a dash of 6 give stroke-dasharray "3,3"; the closed outline is written as a
    // polygon.
    new PolyLine(img, arrow, "Red", 3, nullptr, 6);
    new Circle(img, 50, 50, 4, "Blue");
    new Circle(img, 60, 50, 5, "Blue", 1, "Pink");
    Circle* arc = new Circle(img, 70, 50, 10, "Blue", 2);
    arc->startAngle = 0;   // a quarter, counterclockwise on the screen from 3 o'clock
    arc->endAngle = 90;
    // Units at negative coordinates are still written; the small font's baseline turns y -1 into
    // 3.
    new Text(img, -3, -1, "off", "Black", 10);   // before the picture
    new Line(img, -1, -2, 3, -2, "Black");
    // A zero-length line with width 3 becomes a rect 3 wide and 1 high, centred on x 90: from 89
    // to 92.
    new Line(img, 90, 60, 90, 60, "Red", 3);      // no length: gd's brush, once
    // Although this line is given from right to left, it is written from left to right, from 10 to
    // the right edge of pixel 20 at 21, with butt caps.
    new Line(img, 20, 70, 10, 70, "Red", 1, 4);   // gd dashes from the left
    // A dash of one pixel, none drawn: gd draws nothing of these.
    new Line(img, 5, 80, 25, 80, "Gold", 1, 1);
    new PolyLine(img, arrow, "Gold", 1, nullptr, 1);
    new Circle(img, 40, 80, 5, "Gold", 1, nullptr, 1);
    const std::string svg = svgOf(*img);
    // None of the three dash-1 units writes anything, so their colour does not appear in the
    // document at all.
    EXPECT_EQ(0u, countOf(svg, "#ffd600"));

    // A box with no fill is written with a stroke only; a filled one lists its fill before its
    // stroke.
    EXPECT_EQ(1u, countOf(svg, "<polygon points=\"10.5,20.5 30.5,20.5 30.5,40.5 10.5,40.5\" "
                               "stroke=\"#008900\"/>"));
    EXPECT_EQ(1u, countOf(svg, "<polygon points=\"10.5,20.5 30.5,20.5 30.5,40.5 10.5,40.5\" "
                               "fill=\"#ff0\" stroke=\"#000\"/>"));
    EXPECT_EQ(1u, countOf(svg, "<polygon points=\"0.5,0.5 9.5,0.5 12.5,3.5 9.5,6.5 0.5,6.5\" "
                               "stroke=\"#f00\" stroke-width=\"3\" stroke-dasharray=\"3,3\"/>"));
    EXPECT_EQ(1u, countOf(svg, "<circle cx=\"50.5\" cy=\"50.5\" r=\"4\" stroke=\"#00f\"/>"));
    EXPECT_EQ(1u, countOf(svg, "<circle cx=\"60.5\" cy=\"50.5\" r=\"5\" fill=\"#ffbfc9\" "
                               "stroke=\"#00f\"/>"));
    // The centre is 70.5,50.5 and the radius is 10, so the quarter arc runs from the top point
    // 70.5,40.5 to the right point 80.5,50.5 in a single arc command.
    EXPECT_EQ(1u, countOf(svg, "<path d=\"M70.5 40.5A10 10 0 0 1 80.5 50.5\" stroke=\"#00f\" "
                               "stroke-width=\"2\"/>"));
    EXPECT_EQ(1u, countOf(svg, "<text x=\"-3\" y=\"3\" "));
    // The off-picture line keeps its negative coordinates, shifted to pixel centres: -1 becomes
    // -0.5.
    EXPECT_EQ(1u, countOf(svg, "<line x1=\"-0.5\" y1=\"-1.5\" x2=\"3.5\" y2=\"-1.5\""));
    EXPECT_EQ(1u, countOf(svg, "<rect x=\"89\" y=\"60\" width=\"3\" height=\"1\" fill=\"#f00\"/>"));
    EXPECT_EQ(1u, countOf(svg, "<line x1=\"10\" y1=\"70.5\" x2=\"21\" y2=\"70.5\" stroke=\"#f00\" "
                               "stroke-dasharray=\"2,2\" stroke-linecap=\"butt\"/>"));
    expectWellFormed(svg);
}

// Units written out of memory come back in order: the same document.
TEST(SvgLines, SpilledUnitsWriteTheSameDocument)
{
    // The same golden picture is drawn twice, once with its units held in memory and once with all
    // of them spilled, and both documents must be identical.
    std::string svg[2];
    for (int spilled = 0; spilled < 2; ++spilled) {
        support::Canvas canvas;
        if (spilled)
            canvas.image->setMemoryUnits(0);
        support::redrawAll(
            canvas.image, readFile(std::string(GOLDEN_DIR) + "/overlay_curves_three_lines.shapes"));
        svg[spilled] = svgOf(*canvas.image);
        EXPECT_EQ(spilled ? canvas.image->objectCount : 0, canvas.image->spilledUnits());
    }
    EXPECT_EQ(svg[0], svg[1]);
    // The document must contain polylines, so that joining lines across spilled units is part of
    // what gets compared.
    EXPECT_LT(0u, countOf(svg[0], "<polyline "));
}

// ---- size --------------------------------------------------------------------------------

// A map of 75 000 units: lines apart from one another, then a curve of as
// many points. A line takes less than 80 bytes, a curve's point 16.
TEST(SvgSize, LargeMapsStaySmall)
{
    const int units = 75000;
    support::Canvas lines, curve;
    for (int i = 0; i < units; ++i) {
        // x cycles through 800 columns and y moves down 20 for each row: i = 801 gives x 31 and y
        // 120.
        const int x = 30 + i % 800, y = 100 + 20 * (i / 800);
        new Line(lines.image, x, y, x, y + 5, "Black");
        // Each line's end is the next line's start, since both use i + 1, so all 75 000 lines join
        // into a single polyline; x advances by 1 every 50 steps.
        new Line(curve.image, 30 + i / 50, 200 + (i * 7919) % 100, 30 + (i + 1) / 50,
                 200 + ((i + 1) * 7919) % 100, "Red");
    }
    const std::string a = svgOf(*lines.image);
    const std::string b = svgOf(*curve.image);
    EXPECT_EQ(static_cast<size_t>(units), countOf(a, "<line "));
    // The average must stay under 80 bytes for each separate line.
    EXPECT_LT(a.size(), 80u * units);
    EXPECT_EQ(1u, countOf(b, "<polyline "));
    // The average must stay under 16 bytes for each point of the joined curve.
    EXPECT_LT(b.size(), 16u * units);
}

// ---- errors ---------------------------------------------------------------------------------

TEST(SvgErrors, FileThatCannotBeOpenedOrWrittenIsFalse)
{
    support::Canvas canvas;
    for (int i = 0; i < 5000; ++i)   // more than one buffer's worth
        new Text(canvas.image, 10, 10 + i, "a text of some length", "Black", 10);
    ScratchDir dir;
    // A path whose directory does not exist must make writeSvg return false.
    EXPECT_FALSE(writeSvg(*canvas.image, dir.file("no/such/dir.svg"), DrawingOptions()));
    // A directory given as the output path must also give false.
    EXPECT_FALSE(writeSvg(*canvas.image, dir.path(), DrawingOptions()));   // a directory
    // /dev/full accepts the open but fails the writes, so the failure must be reported. The check
    // is left out where that device is not writable.
    if (access("/dev/full", W_OK) == 0) {
        EXPECT_FALSE(writeSvg(*canvas.image, "/dev/full", DrawingOptions()));
    }
    // The small picture makes sure a write failure is also reported when the whole document fits
    // in less than one buffer.
    support::Canvas small;
    new Line(small.image, 0, 0, 5, 5, "Black");
    if (access("/dev/full", W_OK) == 0) {
        EXPECT_FALSE(writeSvg(*small.image, "/dev/full", DrawingOptions()));
    }
    // The picture is kept: it can still be written.
    EXPECT_TRUE(writeSvg(*canvas.image, dir.file("map.svg"), DrawingOptions()));
    // After the failed writes, every one of the 5000 texts is still written.
    EXPECT_EQ(5000u, countOf(readFile(dir.file("map.svg")), "<text "));
}

// ---- against the GIF ---------------------------------------------------------------------------

// A picture of every kind of unit and gd's ways with them: widths, dashes,
// filled outlines and circles, arcs, thin boxes, single points. (A dashed
// outline is left out: gd dashes it pixel by pixel along each side in the
// side's own drawing direction, which a dash along the outline does not
// follow.)
const char* const Sampler =
    R"(Line pts=(10,10)(100,10) pen=Black fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Axis/0
Line pts=(10,20)(100,40) pen=Red fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Axis/0
Line pts=(10,50)(30,110) pen=Blue fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Axis/0
Line pts=(40,50)(40,110) pen=Blue fill=Black filled=0 size=3 dash=0 ext=0,0-0,0 tag=Axis/0
Line pts=(50,50)(90,50) pen=Green4 fill=Black filled=0 size=2 dash=0 ext=0,0-0,0 tag=Axis/0
Line pts=(50,60)(90,60) pen=Green4 fill=Black filled=0 size=1 dash=2 ext=0,0-0,0 tag=Axis/0
Line pts=(50,70)(90,70) pen=Green4 fill=Black filled=0 size=1 dash=7 ext=0,0-0,0 tag=Axis/0
Line pts=(90,75)(50,75) pen=Green4 fill=Black filled=0 size=1 dash=7 ext=0,0-0,0 tag=Axis/0
Line pts=(99,100)(97,50) pen=Green4 fill=Black filled=0 size=1 dash=5 ext=0,0-0,0 tag=Axis/0
Line pts=(50,80)(90,100) pen=Green4 fill=Black filled=0 size=1 dash=6 ext=0,0-0,0 tag=Axis/0
Line pts=(95,50)(95,100) pen=Green4 fill=Black filled=0 size=1 dash=4 ext=0,0-0,0 tag=Axis/0
Line pts=(100,110)(100,110) pen=Black fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Axis/0
Box n=4 pts=(120,10)(160,10)(160,30)(120,30) pen=Black fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Feature/1
Box n=4 pts=(170,10)(210,10)(210,30)(170,30) pen=Red fill=Yellow filled=1 size=1 dash=0 ext=0,0-0,0 tag=Feature/2
Box n=4 pts=(220,10)(221,10)(221,30)(220,30) pen=Red fill=Yellow filled=1 size=1 dash=0 ext=0,0-0,0 tag=Feature/3
Box n=4 pts=(230,10)(260,10)(260,30)(230,30) pen=Red fill=Red filled=1 size=0 dash=0 ext=0,0-0,0 tag=Range/1
PolyLine n=7 pts=(120,50)(160,50)(160,47)(166,53)(160,59)(160,56)(120,56) pen=Magenta3 fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Feature/5
PolyLine n=7 pts=(180,50)(220,50)(220,47)(226,53)(220,59)(220,56)(180,56) pen=Magenta3 fill=Cyan filled=1 size=1 dash=0 ext=0,0-0,0 tag=Feature/6
PolyLine n=3 pts=(240,50)(280,70)(250,90) pen=Brown3 fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Feature/7
PolyLine n=4 pts=(120,70)(170,75)(150,100)(130,95) pen=Brown3 fill=LightBlue filled=1 size=1 dash=0 ext=0,0-0,0 tag=Feature/8
PolyLine n=1 pts=(200,80) pen=Black fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Feature/9
PolyLine n=2 pts=(200,90)(230,100) pen=Black fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Feature/9
PolyLine n=2 pts=(200,110)(230,120) pen=Black fill=Red filled=1 size=1 dash=0 ext=0,0-0,0 tag=Feature/9
Circle r=4 a=0-360 pts=(20,130) pen=Black fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Feature/10
Circle r=10 a=0-360 pts=(50,140) pen=Red fill=Yellow filled=1 size=1 dash=0 ext=0,0-0,0 tag=Feature/11
Circle r=15 a=0-90 pts=(90,140) pen=Blue fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Feature/12
Circle r=15 a=45-300 pts=(130,140) pen=Blue fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Feature/13
Circle r=12 a=90-270 pts=(170,140) pen=Blue fill=Yellow filled=1 size=1 dash=0 ext=0,0-0,0 tag=Feature/14
Circle r=20 a=0-360 pts=(220,140) pen=Green4 fill=Black filled=0 size=1 dash=6 ext=0,0-0,0 tag=Feature/15
Circle r=0 a=0-360 pts=(260,140) pen=Black fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Feature/16
Text "Tiny 9" pts=(10,180) pen=Black fill=Black filled=0 size=9 dash=0 ext=0,0-0,0 tag=Title/1
Text "Small 10" pts=(60,180) pen=Red fill=Black filled=0 size=10 dash=0 ext=0,0-0,0 tag=Title/1
Text "Large 12" pts=(130,180) pen=Blue fill=Black filled=0 size=12 dash=0 ext=0,0-0,0 tag=Title/1
Line pts=(10,200)(20,195) pen=Red fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Curve/1
Line pts=(20,195)(30,210) pen=Red fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Curve/1
Line pts=(30,210)(40,190) pen=Red fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Curve/1
Line pts=(40,190)(41,210) pen=Red fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Curve/1
Line pts=(41,210)(43,190) pen=Red fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Curve/1
Line pts=(43,190)(80,200) pen=Red fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Curve/1
Line pts=(80,200)(300,200) pen=Red fill=Black filled=0 size=1 dash=0 ext=0,0-0,0 tag=Curve/1
)";

struct MapCase {
    const char* name;
    // The dump is in the same text format as the Sampler's unit lines, and redrawAll rebuilds the
    // picture from it.
    std::string dump;   // the picture's units
};

// This loads the named .shapes file from GOLDEN_DIR.
std::string golden(const char* name)
{
    return readFile(std::string(GOLDEN_DIR) + "/" + name + ".shapes");
}

class SvgAgainstGif : public ::testing::TestWithParam<MapCase> {};

TEST_P(SvgAgainstGif, InksThePixelsTheGifInks)
{
    // The test is skipped when rsvg-convert is not on PATH, since it is needed to rasterise the
    // SVG.
    NEED_TOOL(rsvg, "rsvg-convert");
    const MapCase& c = GetParam();
    ASSERT_FALSE(c.dump.empty()) << c.name;
    support::Canvas canvas;
    // redrawAll must return 0 for the picture to count as rebuilt.
    ASSERT_EQ(0, support::redrawAll(canvas.image, c.dump));
    // The map drawn again is the one the list describes.
    if (std::string(c.name).rfind("map_", 0) == 0) {
        ASSERT_EQ(c.dump, support::dumpText(*canvas.image));
    }

    ScratchDir dir;
    DrawingOptions options;
    options.title = c.name;
    ASSERT_TRUE(writeSvg(*canvas.image, dir.file("map.svg"), options));
    expectWellFormed(readFile(dir.file("map.svg")));
    // rsvg-convert rasterises the SVG to a PNG, which gd then loads for the comparison.
    const RunResult r = runProgram(rsvg, {"-o", dir.file("map.png"), dir.file("map.svg")});
    ASSERT_EQ(0, r.status) << r.err;
    FILE* f = std::fopen(dir.file("map.png").c_str(), "rb");
    ASSERT_TRUE(f);
    // The file is closed once gd has read it; the GdImage wrapper holds the decoded image from
    // then on.
    GdImage png(gdImageCreateFromPng(f));
    std::fclose(f);
    ASSERT_TRUE(png);

    GdImage gif = support::gifRaster(*canvas.image);
    ASSERT_TRUE(gif);
    // The two rasters must have the same size, or the pixel comparison below would compare
    // unrelated positions.
    ASSERT_EQ(gdImageSX(gif.get()), gdImageSX(png.get()));
    ASSERT_EQ(gdImageSY(gif.get()), gdImageSY(png.get()));
    // compareInk counts the pixels inked in one raster that have no ink near them in the other, in
    // each direction, and reports where they are.
    const support::Ink ink =
        support::compareInk(gif.get(), png.get(), support::textBoxes(*canvas.image, 2));
    EXPECT_EQ(0, ink.onlyFirst) << "pixels of the GIF with no ink near them in the SVG:"
                                << ink.where;
    EXPECT_EQ(0, ink.onlySecond) << "pixels of the SVG with no ink near them in the GIF:"
                                 << ink.where;
}

// The name generator uses each case's name as the test's suffix, such as "sampler".
INSTANTIATE_TEST_SUITE_P(
    Svg, SvgAgainstGif,
    ::testing::Values(MapCase{"map_plasmid_default", golden("map_plasmid_default")},
                      MapCase{"map_plasmid_ranges_curves_two_lines",
                              golden("map_plasmid_ranges_curves_two_lines")},
                      MapCase{"sampler", Sampler}),
    [](const ::testing::TestParamInfo<MapCase>& i) { return std::string(i.param.name); });

}   // namespace
