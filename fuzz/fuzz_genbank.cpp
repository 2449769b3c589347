// The GenBank reader on a whole file: locus, length and feature table.
#include <sstream>

#include "Feature.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Quiet quiet;
    std::istringstream in(fuzz::text(data, size));
    SequenceGFX seq;
    seq.setMemoryFeatures(4);   // most features of an input go through the store
    SequenceGB gb;
    gb.setSequence(&seq);
    try {
        if (gb.readSequence(in) != 0 && !quiet.explains())
            std::abort();
    } catch (const fuzz::RunEnded& e) {
        if (e.status != 1 || !quiet.explains())
            std::abort();   // a fatal end says why
    }
    // Every feature read is whole: its exon lists match its last exon, and
    // its listing line can be written.
    std::ostringstream listing;
    for (Feature* f = seq.firstFeature(); f; f = seq.nextFeature()) {
        if (!f->exonStarts.empty() && (f->exonStarts.size() != f->exonStops.size() ||
                                       static_cast<int>(f->exonStarts.size()) != f->lastExon + 1))
            std::abort();
        f->print(listing);
    }
    return 0;
}
