// The formats a picture is written in, told by the output file's extension,
// and what every format but the GIF is drawn with.
#ifndef IMAGE_OUTPUTFORMAT_H
#define IMAGE_OUTPUTFORMAT_H

#include <functional>
#include <string>

#include "GraphicUnit.h"

enum class OutputFormat { Gif, Png, Svg, Pdf };

// The format a file name's extension names (.gif, .png, .svg, .pdf, in any
// case); false for any other name.
bool outputFormatOf(const std::string& fileName, OutputFormat& format);
const char* outputFormatName(OutputFormat format);   // "GIF", "PNG", "SVG", "PDF"

// What a vector output says of a part of the map: a tooltip and a link.
struct ItemInfo {
    std::string title;   // may be Latin-1 or UTF-8 (see toUtf8)
    std::string link;    // empty: not a link
};
// Fills in what is known of a tag's item; false when nothing is.
using ItemDescriber = std::function<bool(const UnitTag& tag, ItemInfo& info)>;

struct DrawingOptions {
    // Size of PNG, SVG and PDF output against the GIF's pixels (1 to 8).
    double scale = 1;
    // PNG, SVG and PDF on a transparent background instead of opaque white.
    bool transparent = false;
    // The picture's title, for the document's own title (SVG, PDF).
    std::string title;
    ItemDescriber describe;
};

#endif
