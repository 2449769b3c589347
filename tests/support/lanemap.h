// A map drawn by the driver as a run draws it, with what it draws beyond
// its default (extras) and the lines' lanes and labels as it laid them out,
// for the tests of lanes and labels:
//
//   support::LaneMap map;                  // 2 lines of 10000 bases on 400 pixels
//   map.seq.addFeature(new CDS(...));
//   map.extras.lanes = true;
//   map.draw();                            // map.lines: the picture; map.laidOut
#ifndef TESTS_SUPPORT_LANEMAP_H
#define TESTS_SUPPORT_LANEMAP_H

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LanePlan.h"
#include "MapExtras.h"
#include "SequenceGFX.h"
#include "SequenceGraph.h"
#include "capture.h"
#include "image.h"
#include "shapes.h"

namespace support {

struct LaneMap {
    Canvas canvas;
    IMAGE*& image = canvas.image;
    SequenceGFX seq;
    char title[40] = "LOCUS1 Physical Map.";
    char second[40] = "Annotations GENBANK.";
    std::unique_ptr<SequenceGraph> graph;
    // The annotation band and no panel, as the run lays them out.
    int layout[12] = {50, 30, 0, 50, 20, 0, 0, 0, 0, 100, 50, 0};
    MapExtras extras;
    std::vector<lanes::LineLayout> laidOut;
    std::vector<std::string> lines;   // the picture, once drawn

    LaneMap()
    {
        seq.setAttributes(1, 20000);
        graph.reset(new SequenceGraph(30, 10, 400, 10000, 0, 0, 1000, 80, title, second));
        seq.onLineLaidOut = [this](const lanes::LineLayout& l) { laidOut.push_back(l); };
    }
    // Every feature drawn; extras given to the driver, or none.
    void draw(bool withExtras = true)
    {
        seq.extras = withExtras ? &extras : nullptr;
        std::istringstream results;
        std::ostringstream ranges;
        results.setstate(std::ios::failbit);
        ranges.setstate(std::ios::failbit);
        SequenceGraph* g = graph.get();
        StreamCapture o(std::cout), e(std::cerr);
        seq.Draw(image, g, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0.0, results, ranges,
                 layout, 0, 0, 0);
        lines = dump(*image);
    }
    // The lines of the shapes of feature `number` (its place from 1).
    std::vector<std::string> feature(int number) const
    {
        std::vector<std::string> out;
        const std::string tag = " tag=Feature/" + std::to_string(number);
        for (const std::string& l : lines)
            if (l.size() >= tag.size() && l.compare(l.size() - tag.size(), tag.size(), tag) == 0)
                out.push_back(l);
        return out;
    }
};

}   // namespace support

#endif
