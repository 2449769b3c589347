// The location reader on a key line (what follows the key) and the lines
// it goes on to, on a molecule of 100000 bases, circular for inputs of an
// odd length; then the glyph of the feature it gives, drawn on a map of
// ten lines.
#include <sstream>
#include <vector>

#include "CDS.h"
#include "Image.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "SequenceGraph.h"
#include "Xaxe.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Quiet quiet;
    std::istringstream in(fuzz::text(data, size));
    SequenceGB gb;
    SequenceGFX seq;
    seq.setSize(100000);
    seq.circular = size % 2 == 1;
    gb.setSequence(&seq);
    SequenceGB::FoundLocation loc;
    int r = -1;
    try {
        r = gb.readLocation(in, loc);
    } catch (const fuzz::RunEnded& e) {
        if (e.status != 1 || !quiet.explains())
            std::abort();   // a fatal end says why
        return 0;
    }
    if (r != 0)
        return 0;
    const int lastExon = static_cast<int>(loc.starts.size()) - 1;
    if (lastExon < 0 || loc.starts.size() != loc.stops.size() ||
        (!loc.strands.empty() && loc.strands.size() != loc.starts.size()))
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
    CDS cds("gene", loc.starts.data(), loc.stops.data(), lastExon, loc.strand, 1);
    if (!loc.strands.empty())
        cds.setPieces(loc.starts, loc.stops, loc.strands, loc.first, loc.last, loc.joined);
    // The driver skips features outside the window and clips the others,
    // but for those in pieces, whose parts are cut as they are drawn.
    if (!cds.meets(first, last))
        return 0;
    if (!cds.inPieces()) {
        if (cds.stop > last)
            cds.stop = last;
        if (cds.start < first)
            cds.start = first;
    }
    cds.Draw(img, g, first, last, &axe);
    fuzz::render(image);
    return 0;
}
