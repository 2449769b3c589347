// The location parser on one key line (what follows the key), then the
// glyph of the feature it gives, drawn on a map of ten lines.
#include <sstream>
#include <vector>

#include "CDS.h"
#include "Image.h"
#include "SequenceGB.h"
#include "SequenceGraph.h"
#include "Xaxe.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Quiet quiet;
    std::istringstream in(fuzz::text(data, size));
    SequenceGB gb;
    int strand = 1, lastExon = 0;
    std::vector<int> starts, stops;
    int r = -1;
    try {
        r = gb.readStartStop(in, strand, lastExon, starts, stops);
    } catch (const fuzz::RunEnded& e) {
        if (e.status != 1 || !quiet.explains())
            std::abort();   // a fatal end says why
        return 0;
    }
    if (r != 0)
        return 0;
    if (lastExon < 0 || starts.size() != stops.size() ||
        static_cast<int>(starts.size()) != lastExon + 1)
        std::abort();

    // Drawn as the driver would: the window 1..100000 in 10 lines.
    const int first = 1, last = 100000, bpl = 10000;
    IMAGE image;
    IMAGE* img = &image;
    char title[] = "t";
    char title2[] = "";
    SequenceGraph graph(30, 10, 400, bpl, 0, 0, 1000, 150, title, title2);
    SequenceGraph* g = &graph;
    Xaxe axe(30, 50, 400, first, last, 9, bpl, 1000, 150);
    axe.Draw(img, 1);
    CDS cds("gene", starts.data(), stops.data(), lastExon, strand, 1);
    // The driver clips every feature to the window and skips those outside.
    if (cds.start >= last || cds.stop <= first)
        return 0;
    if (cds.stop > last)
        cds.stop = last;
    if (cds.start < first)
        cds.start = first;
    cds.Draw(img, g, first, last, &axe);
    fuzz::render(image);
    return 0;
}
