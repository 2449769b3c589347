// The one way the tests write the units of a picture: a line per unit,
//   Kind [n=N | r=R a=S-E | "text"] pts=(x,y)... pen=P fill=F filled=0|1
//   size=S dash=D ext=MinX,MinY-MaxX,MaxY tag=Layer/item [url=U]
// so that a map, a glyph or a panel is compared with a golden list kept as
// a file under tests/golden (expectGolden), or searched line by line.
#ifndef TESTS_SUPPORT_SHAPES_H
#define TESTS_SUPPORT_SHAPES_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Box.h"
#include "Circle.h"
#include "GraphicUnit.h"
#include "Image.h"
#include "Line.h"
#include "Point.h"
#include "PolyLine.h"
#include "Text.h"

namespace support {

inline const char* layerName(Layer l)
{
    switch (l) {
    case Layer::None: return "None";
    case Layer::Title: return "Title";
    case Layer::Axis: return "Axis";
    case Layer::Feature: return "Feature";
    case Layer::Range: return "Range";
    case Layer::Curve: return "Curve";
    case Layer::FeatureLegend: return "FeatureLegend";
    case Layer::RegimeLegend: return "RegimeLegend";
    case Layer::ScaleBar: return "ScaleBar";
    }
    return "?";
}

// The class of a unit as the dump names it.
inline std::string kindOf(const GraphicUnit& u)
{
    if (dynamic_cast<const Box*>(&u))
        return "Box";
    if (dynamic_cast<const PolyLine*>(&u))
        return "PolyLine";
    if (dynamic_cast<const Line*>(&u))
        return "Line";
    if (dynamic_cast<const Circle*>(&u))
        return "Circle";
    if (dynamic_cast<const Text*>(&u))
        return "Text";
    return "Unit";
}

inline std::string describe(const GraphicUnit& u)
{
    std::ostringstream o;
    o << kindOf(u);
    if (auto* p = dynamic_cast<const PolyLine*>(&u))
        o << " n=" << p->nPoints;
    else if (auto* c = dynamic_cast<const Circle*>(&u))
        o << " r=" << c->radius << " a=" << c->startAngle << "-" << c->endAngle;
    else if (auto* t = dynamic_cast<const Text*>(&u))
        o << " \"" << t->text << "\"";
    o << " pts=";
    for (const Point* p = u.firstPoint; p; p = p->next)
        o << "(" << p->x << "," << p->y << ")";
    o << " pen=" << u.penColor() << " fill=" << u.fillColor() << " filled=" << u.filled
      << " size=" << u.size << " dash=" << u.dash << " ext=" << u.MinX << "," << u.MinY << "-"
      << u.MaxX << "," << u.MaxY << " tag=" << layerName(u.tag.layer) << "/" << u.tag.item;
    if (!u.URL.empty())
        o << " url=" << u.URL;
    return o.str();
}

// Every unit of the picture, in order (the spilled ones too).
inline std::vector<std::string> dump(IMAGE& image)
{
    std::vector<std::string> lines;
    image.forEachUnit([&](GraphicUnit& u) { lines.push_back(describe(u)); });
    return lines;
}

// The same, one string with a line end after each unit.
inline std::string dumpText(IMAGE& image)
{
    std::string s;
    for (const std::string& l : dump(image))
        s += l + "\n";
    return s;
}

// The lines of a dump that begin with prefix ("Text", "Box n=4"...).
inline std::vector<std::string> only(const std::vector<std::string>& lines,
                                     const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.compare(0, prefix.size(), prefix) == 0)
            out.push_back(l);
    return out;
}

// Compares a dump with tests/golden/<name>.shapes. With the environment
// variable VARNEL_UPDATE_GOLDEN=1 the file is written instead: review the
// difference with git before committing it.
inline void expectGolden(const std::string& name, const std::string& text)
{
    const std::string path = std::string(GOLDEN_DIR) + "/" + name + ".shapes";
    const char* update = std::getenv("VARNEL_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no golden list " << path << " (make it with VARNEL_UPDATE_GOLDEN=1)";
    const std::string want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(want, text) << "golden list " << path;
}

}   // namespace support

#endif
