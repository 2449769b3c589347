// An annotated sequence: locus, length, the stretch to draw and its
// features in file order. The sequence owns its features. The first ones
// (memoryFeatures(), DefaultMemoryFeatures unless set) are kept as objects;
// those that follow wait out of memory, as records, until the map walks
// them (SpillList): the memory of a run does not grow with the number of
// features, and a walk always sees them all.
#ifndef SEQGFX_SEQUENCE_H
#define SEQGFX_SEQUENCE_H

#include <string>

#include "Feature.h"
#include "FeatureCodec.h"
#include "SpillList.h"

class Sequence {
public:
    static const int LocusLength = 91;
    char locus[LocusLength + 1] = {0};
    int size = -1;
    int start = 0;
    int stop = 0;
    int featureCount = 0;   // all of them, kept in memory or not
    // The LOCUS line says the molecule is circular: a feature may then run
    // across the origin, from the end of the sequence on to its first bases.
    bool circular = false;
    // The first accession of the ACCESSION line; empty when there is none.
    std::string accession;

    static constexpr int DefaultMemoryFeatures = 2048;

    Sequence();
    virtual ~Sequence();
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    void setLocus(const char* name);
    char* getLocus();
    void setSize(int size);
    int getSize();
    // Takes ownership of f and appends it to the features. Past the number
    // kept as objects, f is written out at once and freed when the next
    // feature comes.
    void addFeature(Feature* f);

    // Walking the features in file order: the first, then each next one;
    // nullptr past the last, or when no walk was begun or a feature was
    // added since. A feature that waited out of memory is rebuilt for the
    // walk and lives until the next step; changes made to it are not kept.
    // A store that cannot be read back ends the run.
    Feature* firstFeature();
    Feature* nextFeature();

    // How many features are kept as objects. Once one waits out of memory,
    // all later ones do, whatever is set, so the file order holds.
    void setMemoryFeatures(int n) { budget_.limit = n < 0 ? 0 : n; }
    int memoryFeatures() const { return budget_.limit; }
    // Features written out of memory so far.
    long long storedFeatures() const { return features_.records(); }

private:
    SpillBudget budget_{DefaultMemoryFeatures};
    SpillList<Feature, FeatureCodec> features_;

    Feature* checked(Feature* f);
};

#endif
