// Helpers shared by the tests of the GenBank reader.
#ifndef TESTS_GENBANK_H
#define TESTS_GENBANK_H

#include <istream>
#include <string>

#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "capture.h"

// Reads a GenBank stream into seq with gb, what the reader writes caught in
// out and err; returns the reader's result.
inline int readGenBank(SequenceGB& gb, SequenceGFX& seq, std::istream& in, std::string& out,
                       std::string& err)
{
    gb.setSequence(&seq);
    OutErrCapture c;
    int result = gb.readSequence(in);
    out = c.out();
    err = c.err();
    return result;
}

#endif
