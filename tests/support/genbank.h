// Helpers shared by the tests of the GenBank reader.
#ifndef TESTS_GENBANK_H
#define TESTS_GENBANK_H

#include <istream>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "CDS.h"
#include "Feature.h"
#include "Promoter.h"
#include "Sequence.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "Terminator.h"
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

namespace support {

// Every field a feature of any kind holds, its class included, as one
// line of text: two features with the same state are the same feature.
inline std::string featureState(const Feature& f)
{
    std::ostringstream s;
    s << typeid(f).name() << '|' << f.height << '|' << f.pos << '|' << f.name << '|' << f.start
      << '|' << f.stop << '|' << f.strand << '|' << f.lastExon << '|' << f.kind << '|' << f.length
      << '|' << f.kindRow << '|';
    for (int v : f.exonStarts)
        s << v << ',';
    s << '|';
    for (int v : f.exonStops)
        s << v << ',';
    if (!f.partStrands.empty()) {
        s << "|pieces " << f.joined << ' ';
        for (signed char v : f.partStrands)
            s << int(v) << ',';
    }
    if (const CDS* c = dynamic_cast<const CDS*>(&f))
        s << "|cds " << c->function << ' ' << c->arrowLength << ' ' << c->arrowOverhang << ' '
          << c->penColor << ' ' << c->fillColor;
    if (const Promoter* p = dynamic_cast<const Promoter*>(&f))
        s << "|promoter " << p->color;
    if (const Terminator* t = dynamic_cast<const Terminator*>(&f))
        s << "|terminator " << t->circleSize << ' ' << t->color;
    return s.str();
}

// A feature as a walk of its sequence saw it. A feature rebuilt from its
// record lives only until the next step of the walk, so what a test looks
// at afterwards is a copy.
struct SeenFeature {
    const std::type_info* type = nullptr;
    std::string kind, name;
    int kindRow = -1;
    short height = 0, pos = 0;
    int start = 0, stop = 0, strand = 0, lastExon = 0, length = 0;
    std::vector<int> exonStarts, exonStops;
    std::vector<signed char> partStrands;   // a feature in pieces
    bool joined = true;
    int function = -1;     // the gene-like kinds' flag; -1 for the others
    std::string printed;   // its listing line (print())
    std::string state;     // featureState()
};

inline SeenFeature seeFeature(Feature& f)
{
    SeenFeature s;
    s.type = &typeid(f);
    s.kind = f.kind;
    s.name = f.name;
    s.kindRow = f.kindRow;
    s.height = f.height;
    s.pos = f.pos;
    s.start = f.start;
    s.stop = f.stop;
    s.strand = f.strand;
    s.lastExon = f.lastExon;
    s.length = f.length;
    s.exonStarts = f.exonStarts;
    s.exonStops = f.exonStops;
    s.partStrands = f.partStrands;
    s.joined = f.joined;
    if (const CDS* c = dynamic_cast<const CDS*>(&f))
        s.function = c->function;
    std::ostringstream out;
    f.print(out);
    s.printed = out.str();
    s.state = featureState(f);
    return s;
}

// Every feature of the sequence, in file order, as one walk
// (firstFeature, nextFeature) sees it: kept as objects or not.
inline std::vector<SeenFeature> walkFeatures(Sequence& seq)
{
    std::vector<SeenFeature> seen;
    for (Feature* f = seq.firstFeature(); f; f = seq.nextFeature())
        seen.push_back(seeFeature(*f));
    return seen;
}

}   // namespace support

#endif
