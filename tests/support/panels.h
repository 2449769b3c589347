// The geometry that the panels over a map (range bars, probability
// curves) are placed by, and the units they draw as the tests compare them.
//
//   support::MapLines map(1, 25000, 10000);   // lines of 10000 bases
//   plage.Draw1Plage(map.image, map.graph, 1, 25000, &map.axe, ...);
//   support::drawn(*map.image)                // describe lines, no extent
#ifndef TESTS_SUPPORT_PANELS_H
#define TESTS_SUPPORT_PANELS_H

#include <memory>
#include <string>
#include <vector>

#include "Image.h"
#include "SequenceGraph.h"
#include "Xaxe.h"
#include "shapes.h"

namespace support {

// A map of the bases start..stop, bpl a line: margin 30, first axis at
// y 100, lines `width` pixels wide and lineHeight apart, the axis scale
// set as Xaxe::Draw sets it (no axis is drawn). The image is owned.
struct MapLines {
    static const int Margin = 30;
    static const int FirstAxis = 100;

    std::unique_ptr<IMAGE> owner{new IMAGE()};
    IMAGE* image = owner.get();
    std::unique_ptr<SequenceGraph> graphOwner;
    SequenceGraph* graph;
    Xaxe axe;

    MapLines(int start, int stop, int bpl, int width = 400, int lineHeight = 200)
        : graphOwner(new SequenceGraph(Margin, FirstAxis, width, bpl, 0, 0, bpl / 10, lineHeight,
                                       nullptr, nullptr)),
          graph(graphOwner.get()), axe(Margin, FirstAxis, width, start, stop,
                                       lastLineOf(start, stop, bpl), bpl, bpl / 10, lineHeight)
    {
        axe.scale = static_cast<float>(bpl) / static_cast<float>(width);
    }

    // The last line drawn: stop - start a multiple of bpl leaves base stop
    // at the end of the line before.
    static int lastLineOf(int start, int stop, int bpl)
    {
        const int l = (stop - start) / bpl;
        return (stop - start) % bpl == 0 ? l - 1 : l;
    }
};

// A describe line without its extent (" ext=..."): the extent is the
// image library's arithmetic, not the panel's.
inline std::string withoutExtent(const std::string& line)
{
    const std::string::size_type at = line.find(" ext=");
    if (at == std::string::npos)
        return line;
    const std::string::size_type end = line.find(' ', at + 1);
    return line.substr(0, at) + (end == std::string::npos ? "" : line.substr(end));
}

// Every unit of the picture, in order, as describe writes it less the extent.
inline std::vector<std::string> drawn(IMAGE& image)
{
    std::vector<std::string> lines;
    image.forEachUnit([&](GraphicUnit& u) { lines.push_back(withoutExtent(describe(u))); });
    return lines;
}

// The lines that hold `part` (" pen=Red ", " tag=Range/2"...).
inline std::vector<std::string> having(const std::vector<std::string>& lines,
                                       const std::string& part)
{
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos)
            out.push_back(l);
    return out;
}

}   // namespace support

#endif
