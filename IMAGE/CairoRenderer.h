// The picture drawn through cairo: a PDF page, or an anti-aliased PNG at
// any scale. Every unit is drawn as vectors in the GIF's pixels (see
// VectorStyle.h), so that at scale 1 the result covers the pixels the GIF
// sets; the PNG is then written through gd.
#ifndef IMAGE_CAIRORENDERER_H
#define IMAGE_CAIRORENDERER_H

#include <string>

#include "OutputFormat.h"

class IMAGE;

// The largest side of a PNG, in pixels (cairo draws nothing larger).
constexpr int CairoMaxSide = 32767;

// The pixels of the picture's PNG at the scale: its size scaled, a part of
// a pixel counting whole.
void scaledPngSize(const IMAGE& image, double scale, long long& width, long long& height);

// Writes the picture as PDF (format Pdf) or as an anti-aliased PNG drawn
// at options.scale (format Png) into the file at path (created or
// emptied); false when it cannot be opened, drawn or written completely.
// The PDF's page is the picture's size times the scale, in points. The
// units are walked once and kept (several outputs are drawn from one
// picture).
bool writeCairo(IMAGE& image, OutputFormat format, const std::string& path,
                const DrawingOptions& options);

#endif
