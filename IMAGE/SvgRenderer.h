// The picture as SVG, written as text: the drawing in the GIF's pixel
// coordinates (the viewBox), its size the GIF's times the scale. Texts are
// <text> elements in a monospaced font that keeps gd's character widths;
// lines and outlines are stroked through the pixels' centres (VectorStyle).
// The units of one part of the map (one tag) are grouped in a <g> whose
// class names the layer, with the part's tooltip as its <title> and its
// link as an <a> around it; a run of solid lines each starting where the
// one before of its colour ended (a curve, drawn a step at a time with the
// other curves of its panel) is one <polyline>. The file is streamed: only
// the points of the curves not yet ended are kept, however many units the
// picture has.
#ifndef IMAGE_SVGRENDERER_H
#define IMAGE_SVGRENDERER_H

#include <string>

#include "OutputFormat.h"

class IMAGE;

// Writes the picture as SVG into the file at path (created or emptied);
// false when the file cannot be opened or written completely.
bool writeSvg(IMAGE& image, const std::string& path, const DrawingOptions& options);

#endif
