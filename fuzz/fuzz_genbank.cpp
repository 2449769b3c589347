// The GenBank reader on a whole file: locus, length and feature table,
// read through the input layer (gzip, byte-order mark, CR-only line ends)
// in blocks of a size taken from the input's length, so that block edges
// fall everywhere.
#include <sstream>

#include "Feature.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "TextInput.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Quiet quiet;
    static const std::size_t Blocks[] = {1, 3, 64, 4093, TextInput::DefaultBlockSize};
    TextInput input(Blocks[size % (sizeof Blocks / sizeof Blocks[0])]);
    input.openBytes(fuzz::text(data, size));
    SequenceGFX seq;
    seq.setMemoryFeatures(4);   // most features of an input go through the store
    SequenceGB gb;
    gb.setSequence(&seq);
    try {
        if (gb.readSequence(input.stream()) != 0 && !quiet.explains())
            std::abort();
        input.readRest();
    } catch (const fuzz::RunEnded& e) {
        if (e.status != 1 || !quiet.explains())
            std::abort();   // a fatal end says why
    } catch (const CompressedDataError&) {
        if (input.error().empty())
            std::abort();   // damaged data is recorded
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
